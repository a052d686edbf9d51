// The request editor validates and saves on OK and loads on every showing: a full project of 900
// enabled version 3 rows must validate within 1 ms, and load and save well within the dialog's budget.
#include "config/snmp_request_table.h"
#include "workspace/ui_text_table.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// 900 distinct version 3 rows that together come close to the string area limit of 47104:
// each row stores 25 + 8 + 10 + 9 = 52 characters, 1 + 900 x 52 = 46801 in all.
SNMP_Request_Table Full_Table()
{
    SNMP_Request_Table t;
    for (int r = 0; r < SNMP_Table_Rows; ++r) {
        SNMP_Request& row = t.rows[static_cast<size_t>(r)];
        const QString n = QStringLiteral("%1").arg(r, 3, 10, QLatin1Char('0'));
        row[Enable] = QStringLiteral("Y");
        row[IP_Address] = QStringLiteral("192.168.%1.%2").arg(r / 250).arg(r % 250 + 1);
        row[Version] = QStringLiteral("3");
        row[OID] = QStringLiteral("1.3.6.1.4.1.4242.1.1.") + n;
        row[Type] = QStringLiteral("Int");
        row[Mode] = QStringLiteral("Get");
        row[On_Change] = QStringLiteral("N");
        row[On_Command] = QStringLiteral("Y");
        row[On_Timer] = QStringLiteral("Y");
        row[Time] = QStringLiteral("5000");
        row[Position] = QString::number(r * 2);
        row[Number_Bytes] = QStringLiteral("2");
        row[ConvertFrom] = QStringLiteral("Float * 10");
        row[Cancel] = QStringLiteral("N");
        row[User] = QStringLiteral("user") + n;
        row[Auth_Pass] = QStringLiteral("auth&") + n + QLatin1Char('!');
        row[Priv_Pass] = QStringLiteral("priv<") + n;
        row[Security_Level] = QStringLiteral("Auth Priv");
        row[Auth_Mode] = QStringLiteral("SHA");
        row[Priv_Mode] = QStringLiteral("AES");
        row[Mnemonic] = QStringLiteral("Request ") + n;
    }
    return t;
}

void BM_Controllo_dati_Full_Table(benchmark::State& state)
{
    const SNMP_Request_Table table = Full_Table();
    const UI_Text_Table texts;
    const QString first = Controllo_dati(table, texts);
    if (!first.isEmpty()) {
        state.SkipWithError(qPrintable(first));
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Controllo_dati(table, texts));
}
BENCHMARK(BM_Controllo_dati_Full_Table)->Unit(benchmark::kMicrosecond);

void BM_Save_SNMP_Table_Full(benchmark::State& state)
{
    const SNMP_Request_Table table = Full_Table();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SNMP_Agent.xml"));
    QString error;
    for (auto _ : state) {
        if (!Save_SNMP_Table(table, path, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
}
BENCHMARK(BM_Save_SNMP_Table_Full)->Unit(benchmark::kMillisecond);

void BM_Load_SNMP_Table_Full(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SNMP_Agent.xml"));
    QString error;
    if (!Save_SNMP_Table(Full_Table(), path, &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    SNMP_Request_Table table;
    for (auto _ : state) {
        if (!Load_SNMP_Table(table, path, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    if (table.Leading_Run() != SNMP_Table_Rows)
        state.SkipWithError("the file did not load whole");
}
BENCHMARK(BM_Load_SNMP_Table_Full)->Unit(benchmark::kMillisecond);

// What OK costs in the editor: validate, then save.
void BM_Validate_And_Save_Full(benchmark::State& state)
{
    const SNMP_Request_Table table = Full_Table();
    const UI_Text_Table texts;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SNMP_Agent.xml"));
    QString error;
    for (auto _ : state) {
        if (!Controllo_dati(table, texts).isEmpty() || !Save_SNMP_Table(table, path, &error)) {
            state.SkipWithError("validation or save failed");
            return;
        }
    }
}
BENCHMARK(BM_Validate_And_Save_Full)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
