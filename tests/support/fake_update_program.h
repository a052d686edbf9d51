// A stand-in for the update program: a shell script under the real name that writes the arguments
// it received, one a line, to arguments.txt beside itself, then runs `then` (shell text) and
// writes finished.txt.
#pragma once

#include <QString>
#include <QStringList>

QString Write_Fake_Update_Program(const QString& program_folder, const QString& then = {});

// The recorded arguments; empty when the program never ran.
QStringList Recorded_Arguments(const QString& program_folder);
bool Fake_Update_Program_Finished(const QString& program_folder);
