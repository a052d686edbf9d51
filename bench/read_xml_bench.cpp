// Reading the program's XML files: a full project file, and files made to be slow to read, which must
// be refused (or read) in time linear in their size.
#include "bench_project.h"

#include "compiler/read_requests.h"
#include "workspace/xml_file.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times the XML reader on bytes built in memory and on a project file read from disk. The
// in-memory benchmarks build their input before the timed loop and say whether it must be accepted
// or refused; the other outcome ends the run with an error, so no time is taken from the wrong
// path. The benchmark of the compiler's reading checks its own result in the same way.
void Parse(benchmark::State& state, const QByteArray& bytes, bool expect_ok)
{
    for (auto _ : state) {
        pugi::xml_document doc;
        const Result<void> parsed = Parse_Xml_Bytes(bytes, QStringLiteral("bench.xml"), doc);
        if (parsed.has_value() != expect_ok) {
            // The message tells which way the expectation failed: a file that should have been
            // refused was read, or the reader's own error. The return is needed because
            // SkipWithError does not leave the loop.
            state.SkipWithError(parsed ? "read unexpectedly" : Error_Line(parsed.error()).toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(doc.first_child());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}

QByteArray Attributes(int count)
{
    QByteArray attributes;
    // Twelve bytes hold an item with a seven-digit number; the longest one used here, a199999 with
    // its leading space, equals sign and quotes, takes 11.
    attributes.reserve(count * 12);
    for (int i = 0; i < count; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    return attributes;
}

void BM_Read_Full_Snmp_Agent(benchmark::State& state)
{
    Parse(state, Full_Snmp_Agent_File(), true);
}

// What the compiler reads from SNMP_Agent.xml, file reading included.
void BM_Read_Requests_For_Image(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!Write_Full_Project(dir.path())) {
        state.SkipWithError("cannot write the project");
        return;
    }
    const QString path = dir.filePath(QStringLiteral("SNMP_Agent.xml"));
    const Compiler_Settings settings = Factory_Compiler_Settings();
    for (auto _ : state) {
        // Fresh outputs in each iteration keep one reading from adding to the last; creating them
        // is part of the time.
        Parameter_Block block{};
        auto requests = std::make_unique<Work_Requests>();
        String_Pool pool;
        const Result<Read_Requests_Status> read = Read_Requests_For_Image(path, settings, block, *requests, pool);
        if (!read || *read != Read_Requests_Status::Done) {
            state.SkipWithError(read ? "too many requests" : Error_Line(read.error()).toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(block.request_count);
    }
}

void BM_Read_100000_Attributes_In_One_Element(benchmark::State& state)
{
    // About 0.99 MB of attributes with different names, so no refusal can come from a repeated
    // name.
    Parse(state, "<a" + Attributes(100000) + "/>", false);
}

void BM_Read_200000_Attributes_In_One_Row(benchmark::State& state)
{
    // About 2.09 MB, 2.1 times the bytes of the 100,000 attributes: linear refusal should take
    // about 2.1 times as long.
    Parse(state, "<SNMP_Agent_Access><row" + Attributes(200000) + "/></SNMP_Agent_Access>", false);
}

// The most a file may hold in one element, in every row of a few MB: the parser's pairwise check
// of attribute names costs the most here.
void BM_Read_Rows_Of_1024_Attributes(benchmark::State& state)
{
    const QByteArray row = "<row" + Attributes(1024) + "/>";
    QByteArray xml = "<SNMP_Agent_Access>";
    // The size is checked before each append, so the last row passes the limit: at 8,112 bytes a
    // row, 494 rows are written.
    while (xml.size() < 4'000'000)
        xml += row;
    Parse(state, xml + "</SNMP_Agent_Access>", true);
}

void BM_Read_Many_Small_Elements(benchmark::State& state)
{
    QByteArray xml = "<r>";
    while (xml.size() < 4'000'000)
        xml += "<e a=\"1\">t</e><f/>";
    Parse(state, xml + "</r>", true);
}

} // namespace

BENCHMARK(BM_Read_Full_Snmp_Agent)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_Read_Requests_For_Image)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_Read_100000_Attributes_In_One_Element)
    ->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Read_200000_Attributes_In_One_Row)
    ->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Read_Rows_Of_1024_Attributes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Read_Many_Small_Elements)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
