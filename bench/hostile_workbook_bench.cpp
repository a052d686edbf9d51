// Hostile workbooks. One of about 300 KB: a real table of 900 rows, then hundreds of thousands of
// empty cells and 600,000 empty shared strings, which unpack to nearly 8 MB each, as much as the
// reader takes of one part; its import (refused: a row past the table holds a value) stays under
// 100 ms and 64 MB of peak memory, the whole process included. One of a few KB whose 1000 merged
// ranges lie over each other, read within the same bounds. The peak is the process's own
// high-water mark, reset before each import.
#include "bench_project.h"

#include "format/snmp_csv.h"
#include "format/snmp_workbook.h"
#include "workspace/ui_text_table.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>
#include <zip.h>

namespace {

template <size_t N>
QByteArray Zip_Of(const std::pair<const char*, QByteArray> (&parts)[N])
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("hostile.xlsx")));
    int error = 0;
    zip_t* zip = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return {};
    for (const auto& [name, bytes] : parts) {
        zip_source_t* source = zip_source_buffer(zip, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
        const zip_int64_t index = zip_file_add(zip, name, source, ZIP_FL_OVERWRITE);
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
    }
    zip_close(zip);
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Hostile_Workbook()
{
    QByteArray strings = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    strings += QByteArray("<si><t>IP_Address</t></si><si><t>OID</t></si>");
    strings += QByteArray("<si><t/></si>").repeated(600'000);
    strings += "</sst>";
    QByteArray sheet = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                       "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>";
    for (int r = 2; r <= SNMP_Table_Rows + 1; ++r)
        sheet += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\" t=\"inlineStr\"><is><t>127.0.0."
                 + QByteArray::number(r % 250 + 1) + "</t></is></c><c r=\"B" + QByteArray::number(r) + "\" t=\"inlineStr\"><is><t>1.3.6."
                 + QByteArray::number(r) + "</t></is></c></row>";
    // Empty cells over the rows after the table, each naming a string that is empty, some with
    // their references.
    for (int r = SNMP_Table_Rows + 2; sheet.size() < 8'300'000; ++r) {
        const QByteArray number = QByteArray::number(r);
        sheet += "<row r=\"" + number + "\">";
        for (char column = 'A'; column <= 'Z'; ++column)
            sheet += r % 4 == 0 ? QByteArray("<c r=\"") + column + number + "\" t=\"s\"><v>2</v></c>" : QByteArray("<c t=\"s\"><v>2</v></c>");
        sheet += "</row>";
    }
    sheet += "<row r=\"1048576\"><c r=\"A1048576\" t=\"inlineStr\"><is><t>x</t></is></c></row></sheetData></worksheet>";

    const std::pair<const char*, QByteArray> parts[] = {
        {"xl/workbook.xml", "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                            "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
         "Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
         "Target=\"sharedStrings.xml\"/></Relationships>"},
        {"xl/sharedStrings.xml", strings},
        {"xl/worksheets/sheet1.xml", sheet},
    };
    return Zip_Of(parts);
}

// A table of 900 rows under a header of every column, and 1000 merged ranges written over each
// other across all the columns but the address and the OID: a file of a few KB whose ranges cover
// 18 million cells between them.
QByteArray Overlapping_Merges_Workbook()
{
    QByteArray sheet = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData><row r=\"1\">";
    sheet += "<c t=\"inlineStr\"><is><t>IP_Address</t></is></c><c t=\"inlineStr\"><is><t>OID</t></is></c>";
    for (int f = 0; f < SNMP_Field_Count; ++f)
        if (f != static_cast<int>(SNMP_Field::IP_Address) && f != static_cast<int>(SNMP_Field::OID))
            sheet += "<c t=\"inlineStr\"><is><t>" + QByteArray(SNMP_Field_Name(f)) + "</t></is></c>";
    sheet += "</row>";
    for (int r = 2; r <= SNMP_Table_Rows + 1; ++r)
        sheet += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\" t=\"inlineStr\"><is><t>127.0.0."
                 + QByteArray::number(r % 250 + 1) + "</t></is></c><c r=\"B" + QByteArray::number(r) + "\" t=\"inlineStr\"><is><t>1.3.6."
                 + QByteArray::number(r) + "</t></is></c></row>";
    sheet += "</sheetData><mergeCells>" + QByteArray("<mergeCell ref=\"C2:V901\"/>").repeated(1000) + "</mergeCells></worksheet>";
    const std::pair<const char*, QByteArray> parts[] = {
        {"xl/workbook.xml", "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                            "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
         "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", sheet},
    };
    return Zip_Of(parts);
}

// The process's peak resident memory in KB since the last reset, from /proc.
long Peak_Kb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

void Reset_Peak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Times the import of `workbook` and keeps its peak memory; `wrong` says why a result is not the
// expected one, or nothing.
template <typename Wrong>
void Measure_Import(benchmark::State& state, const QByteArray& workbook, Wrong wrong)
{
    const UI_Text_Table texts;
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Reset_Peak();
        state.ResumeTiming();
        const Result<Imported_Table> result = Import_SNMP_Table_Workbook(workbook, texts);
        if (const std::string why = wrong(result); !why.empty()) {
            state.SkipWithError(why.c_str());
            return;
        }
        benchmark::DoNotOptimize(&result);
        state.PauseTiming();
        peak = std::max(peak, Peak_Kb());
        state.ResumeTiming();
    }
    state.counters["file_KB"] = static_cast<double>(workbook.size()) / 1024;
    state.counters["peak_RSS_MB"] = static_cast<double>(peak) / 1024;
}

void BM_Import_Hostile_Workbook(benchmark::State& state)
{
    Measure_Import(state, Hostile_Workbook(), [](const Result<Imported_Table>& result) -> std::string {
        if (result)
            return "the hostile workbook was read";
        return result.error().line != 1048576 ? Error_Line(result.error()).toStdString() : std::string();
    });
}

// Accepted: each covered cell is given once, whatever the number of ranges over it.
void BM_Import_Overlapping_Merges(benchmark::State& state)
{
    Measure_Import(state, Overlapping_Merges_Workbook(), [](const Result<Imported_Table>& result) -> std::string {
        if (!result)
            return Error_Line(result.error()).toStdString();
        return result->rows_read != SNMP_Table_Rows ? "not every row was read" : std::string();
    });
}

// The peer in the same run: the CSV import of a full table of 900 rows.
void BM_Import_Csv_900_Rows(benchmark::State& state)
{
    const QByteArray csv = SNMP_Table_Csv(Full_Table());
    const UI_Text_Table texts;
    for (auto _ : state) {
        const Result<Imported_Table> result = Import_SNMP_Table_Csv(csv, texts);
        benchmark::DoNotOptimize(&result);
    }
}

} // namespace

BENCHMARK(BM_Import_Hostile_Workbook)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Import_Overlapping_Merges)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Import_Csv_900_Rows)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
