// The MIB objects the browser lists and the checks run against: reading the modules (the first
// time, and again when the tree is already parsed) and checking a full table of 900 rows.
#include "format/snmp_request_table.h"
#include "snmp/mib_checks.h"
#include "snmp/mib_objects.h"
#include "workspace/ui_text_table.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// These sizes shape the module and are used again for the object count and the OIDs of the checked
// rows, so they can be changed here alone as far as those follow them.
constexpr int Tables = 100;
constexpr int Columns = 20;
constexpr int Scalars = 2000;

// A module of vendor size: 2000 scalars and 100 tables of 20 columns (4,300 nodes), each with a
// description, under a root written out so that the folder loads alone.
QByteArray Large_Module()
{
    QByteArray mib = "SW-BENCH-MIB DEFINITIONS ::= BEGIN\n"
                     "swBench OBJECT IDENTIFIER ::= { iso org(3) dod(6) internet(1) private(4) enterprises(1) 59993 }\n"
                     "swBenchScalars OBJECT IDENTIFIER ::= { swBench 1 }\n"
                     "SwBenchName ::= TEXTUAL-CONVENTION\n STATUS current\n DESCRIPTION \"A name.\"\n"
                     " SYNTAX OCTET STRING (SIZE (0..64))\n";
    // Indexed by the number modulo 6: scalar 1 is a Counter32, scalar 4 a SwBenchName, and scalar
    // 6 wraps round to Integer32.
    const char* const syntaxes[] = {"Integer32", "Counter32", "Gauge32", "Counter64", "SwBenchName", "TimeTicks"};
    for (int s = 1; s <= Scalars; ++s)
        mib += "swBenchScalar" + QByteArray::number(s) + " OBJECT-TYPE\n SYNTAX " + syntaxes[s % 6]
               + "\n MAX-ACCESS read-only\n STATUS current\n DESCRIPTION \"Scalar number " + QByteArray::number(s)
               + " of the benchmark, with a description of about the length real ones have.\"\n ::= { swBenchScalars "
               + QByteArray::number(s) + " }\n";
    // Arc 1 under the root belongs to the scalars, so table `t` sits at arc `t` + 1: table 1 at 2,
    // table 100 at 101. The OIDs in BM_MIB_Checks_900_Rows count on this shift.
    for (int t = 1; t <= Tables; ++t) {
        const QByteArray n = QByteArray::number(t);
        mib += "swBenchTable" + n + " OBJECT-TYPE\n SYNTAX SEQUENCE OF SwBenchEntry" + n
               + "\n MAX-ACCESS not-accessible\n STATUS current\n DESCRIPTION \"A table.\"\n ::= { swBench " + QByteArray::number(t + 1)
               + " }\n";
        // The index is the table's own column 1, which is the one declared not-accessible below.
        mib += "swBenchEntry" + n + " OBJECT-TYPE\n SYNTAX SwBenchEntry" + n
               + "\n MAX-ACCESS not-accessible\n STATUS current\n DESCRIPTION \"A row.\"\n INDEX { swBenchT" + n
               + "C1 }\n ::= { swBenchTable" + n + " 1 }\n";
        // The SEQUENCE has to name the same columns with the same syntaxes as the objects that
        // follow, so both loops pick the syntax by `c` % 6.
        mib += "SwBenchEntry" + n + " ::= SEQUENCE {";
        for (int c = 1; c <= Columns; ++c)
            mib += (c > 1 ? ", swBenchT" : " swBenchT") + n + "C" + QByteArray::number(c) + " " + syntaxes[c % 6];
        mib += " }\n";
        for (int c = 1; c <= Columns; ++c)
            mib += "swBenchT" + n + "C" + QByteArray::number(c) + " OBJECT-TYPE\n SYNTAX " + syntaxes[c % 6]
                   + "\n MAX-ACCESS " + (c == 1 ? "not-accessible" : "read-only")
                   + "\n STATUS current\n DESCRIPTION \"A column of the benchmark.\"\n ::= { swBenchEntry" + n + " "
                   + QByteArray::number(c) + " }\n";
    }
    return mib + "END\n";
}

struct Bench_Folders {
    QTemporaryDir a, b; // two folders of the same module: switching between them makes net-snmp read again
    Bench_Folders()
    {
        const QByteArray mib = Large_Module();
        for (QTemporaryDir* d : {&a, &b}) {
            // The file object goes out of scope at the end of each turn, which closes and flushes
            // it before a benchmark reads the folder.
            QFile f(d->filePath(QStringLiteral("SW-BENCH-MIB.txt")));
            if (f.open(QIODevice::WriteOnly))
                f.write(mib);
        }
    }
};

void BM_Read_MIB_Objects_Parsing(benchmark::State& state)
{
    const Bench_Folders folders;
    size_t count = 0;
    bool flip = false;
    for (auto _ : state) {
        // The first pass reads folder `a`, the next `b`, and so on; no two passes in a row read
        // the same one.
        flip = !flip;
        count = Read_MIB_Objects({flip ? folders.a.path() : folders.b.path()}).objects.size();
    }
    state.counters["objects"] = static_cast<double>(count);
    // Each table counts for itself, its entry and its 20 columns: 2000 + 100 * 22 = 4200. It is a
    // lower bound, as the root nodes and other modules may add to it; fewer means that part of the
    // module is missing.
    if (count < static_cast<size_t>(Scalars + Tables * (Columns + 2)))
        state.SkipWithError("the module did not load whole");
}
BENCHMARK(BM_Read_MIB_Objects_Parsing)->Unit(benchmark::kMillisecond);

void BM_Read_MIB_Objects_Parsed(benchmark::State& state)
{
    // The folders are new each time the benchmark library calls this function, so the first pass
    // still has to parse. Its share of the average shrinks as the iterations grow.
    const Bench_Folders folders;
    size_t count = 0;
    for (auto _ : state)
        count = Read_MIB_Objects({folders.a.path()}).objects.size();
    state.counters["objects"] = static_cast<double>(count);
}
BENCHMARK(BM_Read_MIB_Objects_Parsed)->Unit(benchmark::kMillisecond);

// net-snmp's default path alone, as a user without a MIB folder of their own has it.
void BM_Read_MIB_Objects_Default_Path(benchmark::State& state)
{
    size_t count = 0;
    for (auto _ : state)
        count = Read_MIB_Objects({}).objects.size();
    // The number is reported but not checked, because it depends on the MIB files installed on the
    // machine.
    state.counters["objects"] = static_cast<double>(count);
}
BENCHMARK(BM_Read_MIB_Objects_Default_Path)->Unit(benchmark::kMillisecond);

// 900 enabled rows over scalars and columns, by number and by name, fitting and not.
void BM_MIB_Checks_900_Rows(benchmark::State& state)
{
    const Bench_Folders folders;
    const MIB_Objects mib = Read_MIB_Objects({folders.a.path()});
    SNMP_Request_Table table;
    for (int r = 0; r < SNMP_Table_Rows; ++r) {
        SNMP_Request& row = table.rows[static_cast<size_t>(r)];
        row[SNMP_Field::Enable] = QStringLiteral("Y");
        row[SNMP_Field::IP_Address] = QStringLiteral("10.0.0.1");
        // With 900 rows and 2000 scalars this is simply `r` + 1, so no scalar is asked for twice.
        const int s = r % Scalars + 1;
        switch (r % 3) {
        // By number, with the instance .0 that a scalar needs; the next case gives the name
        // without an instance.
        case 0: row[SNMP_Field::OID] = QStringLiteral("1.3.6.1.4.1.59993.1.%1.0").arg(s); break;
        case 1: row[SNMP_Field::OID] = QStringLiteral("SW-BENCH-MIB::swBenchScalar%1").arg(s); break;
        // Row 5 asks for arc 7, which is table 6, then entry 1, column 6 and instance 5. Row 20
        // lands on column 1, which the module declares not-accessible.
        default: row[SNMP_Field::OID] = QStringLiteral("1.3.6.1.4.1.59993.%1.1.%2.%3").arg(r % Tables + 2).arg(r % Columns + 1).arg(r); break;
        }
        // Odd rows are Int and even ones String. As 2 and 3 share no factor, each of the three
        // ways to write the OID occurs with both types.
        row[SNMP_Field::Type] = r % 2 ? QStringLiteral("Int") : QStringLiteral("String");
        row[SNMP_Field::Number_Bytes] = QStringLiteral("4");
    }
    const UI_Text_Table texts;
    size_t warnings = 0;
    // The MIB_Checks object is constructed in each pass, so its set-up from the list of objects is
    // part of the time.
    for (auto _ : state)
        warnings = MIB_Checks(mib.objects).Table_Warnings(table, texts).size();
    state.counters["warnings"] = static_cast<double>(warnings);
}
BENCHMARK(BM_MIB_Checks_900_Rows)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
