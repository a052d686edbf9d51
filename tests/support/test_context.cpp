/*
 * Builds the program-wide state on a temporary folder with the fake prompt in place before
 * start-up, and gives tests simple file helpers.
 */
#include "test_context.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

Test_Context::Test_Context()
{
    Services services;
    services.prompt = &prompt;
    ctx = std::make_unique<App_Context>(dir.path(), services);
    Start_Up(*ctx);
}

QString Test_Context::Open_New_Project(const QString& name)
{
    const QString folder = ctx->Project_Folder_Of(name);
    QDir().mkpath(folder + QStringLiteral("/bin"));
    ctx->Set_Open_Project(name, folder);
    return folder;
}

void Write_Test_File(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    // A failed ASSERT returns only from this helper; the calling test is marked failed but runs
    // on.
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray Read_Test_File(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
