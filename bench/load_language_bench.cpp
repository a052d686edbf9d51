// Load_Language of a language file that names all 1300 texts (target: under 2 ms).
#include "workspace/application_settings.h"
#include "workspace/ui_text_table.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Every line as long as the longest hints, some with pilcrows and remarks, as translators write them.
QByteArray Full_Language_File(bool utf8, bool mark)
{
    // A mark is written only together with UTF-8: with utf8 false the mark argument has no effect
    // and the file starts directly with the version line.
    QByteArray file = utf8 && mark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    file += "//VERSION 1.103\r\n// Full file\r\n";
    // The accented letter takes two bytes in UTF-8, C3 A9, and one in Windows-1252, E9. A lone E9
    // followed by a space or a line end is not valid UTF-8, so the second form cannot pass for the
    // first.
    const QByteArray accented = utf8 ? QByteArray("perch\xC3\xA9") : QByteArray("perch\xE9");
    const QByteArray pilcrow = utf8 ? QByteArray("\xC2\xB6") : QByteArray("\xB6");
    for (int i = 0; i < UI_Text_Table::Size; ++i) {
        file += "STR" + QByteArray::number(i) + " = ";
        if (i % 5 == 0)
            file += pilcrow + "Errore riga " + accented + " " + pilcrow;
        else
            file += "Inserisci qui il primo byte dell'indirizzo IP per la connessione " + accented;
        if (i % 7 == 0)
            file += " /#/ remark for the translator";
        file += "\r\n";
    }
    return file;
}

void Load_Full_File(benchmark::State& state, bool utf8, bool mark = true)
{
    QTemporaryDir dir;
    QFile file(dir.path() + QStringLiteral("/Full.lng"));
    if (!file.open(QIODevice::WriteOnly) || file.write(Full_Language_File(utf8, mark)) < 0) {
        state.SkipWithError("cannot write the language file");
        return;
    }
    // Closing writes out what QFile still buffers, before Load_Language reads the folder by its
    // path.
    file.close();
    UI_Text_Table table;
    Application_Settings settings;
    for (auto _ : state) {
        settings.language = QStringLiteral("Full");
        if (const Result<void> loaded = Load_Language(table, settings, dir.path()); !loaded) {
            state.SkipWithError(qPrintable(Error_Line(loaded.error())));
            return;
        }
        benchmark::DoNotOptimize(table[1299]);
    }
    // Checked once, outside the timed loop: the version comes from the first line of the generated
    // file, so a load that reports success without having read that file does not pass as a
    // measurement.
    if (table.Language_Version != QStringLiteral("1.103"))
        state.SkipWithError("the file was not read");
}

void BM_Load_Language_Utf8(benchmark::State& state)
{
    Load_Full_File(state, true);
}

// Without a mark the bytes are first tried as UTF-8.
void BM_Load_Language_Utf8_Without_Mark(benchmark::State& state)
{
    Load_Full_File(state, true, false);
}

void BM_Load_Language_Windows_1252(benchmark::State& state)
{
    Load_Full_File(state, false);
}

} // namespace

BENCHMARK(BM_Load_Language_Utf8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load_Language_Utf8_Without_Mark)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load_Language_Windows_1252)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
