/*
 * Plants a shell script where the update program is expected and reads back what it left behind.
 * Writer and readers share only files in the program folder.
 */
#include "fake_update_program.h"

#include "test_context.h"
#include "update/updater.h"

#include <QFile>

QString Write_Fake_Update_Program(const QString& program_folder, const QString& then)
{
    const QString path = program_folder + QLatin1Char('/') + QLatin1String(Update_Program_Name);
    // The arguments go to a temporary name first and are then renamed, so a polling reader never
    // sees half a list.
    const QString script = QStringLiteral(
        "#!/bin/sh\n"
        "here=$(dirname \"$0\")\n"
        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$here/arguments.tmp\"\n"
        "mv \"$here/arguments.tmp\" \"$here/arguments.txt\"\n"
        "%1\n"
        "echo done > \"$here/finished.txt\"\n").arg(then);
    Write_Test_File(path, script.toUtf8());
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    return path;
}

QStringList Recorded_Arguments(const QString& program_folder)
{
    const QByteArray bytes = Read_Test_File(program_folder + QStringLiteral("/arguments.txt"));
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    // Each argument ends with a newline, so "a\nb\n" splits into a, b and an empty entry, which
    // goes.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool Fake_Update_Program_Finished(const QString& program_folder)
{
    return QFile::exists(program_folder + QStringLiteral("/finished.txt"));
}
