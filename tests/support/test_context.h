// A fresh program folder in a temporary directory, with a fake prompt, for tests of anything
// that needs the program-wide state.
#pragma once

#include "fake_prompt.h"

#include "workspace/app_context.h"

#include <QTemporaryDir>
#include <memory>

struct Test_Context {
    Test_Context();

    QTemporaryDir dir;
    Fake_Prompt prompt;
    std::unique_ptr<App_Context> ctx;

    // Creates PROJECTS/name (and its bin folder) and opens it.
    QString Open_New_Project(const QString& name = QStringLiteral("Plant"));
};

// Writes `bytes` to `path`, creating missing folders; fails the test when it cannot.
void Write_Test_File(const QString& path, const QByteArray& bytes);
QByteArray Read_Test_File(const QString& path);
