#include "update/updater.h"

#include <QDir>

QString Update_Options(const QString& text, int option_index, bool read_back)
{
    // Write firmware, read it back, write configuration, read it back; a read back only with its write.
    const bool firmware = option_index == 0 || option_index == 1;
    const bool configuration = option_index == 0 || option_index == 2;
    const auto token = [](bool wanted, const char* name) {
        return QLatin1String(wanted ? name : "NO ");
    };
    return text + token(firmware, "FW ") + token(firmware && read_back, "FR ")
        + token(configuration, "PW ") + token(configuration && read_back, "PR ");
}

QString Updater_Parameters(const std::array<QString, 4>& address_fields, int option_index, bool read_back,
                           const QString& master_folder, const QString& image_path)
{
    QString text = address_fields[0] + QLatin1Char('.') + address_fields[1] + QLatin1Char('.')
        + address_fields[2] + QLatin1Char('.') + address_fields[3];
    text += QLatin1String(" 2007 ");
    text = Update_Options(text, option_index, read_back);
    const QString firmware = QDir::toNativeSeparators(master_folder + QLatin1Char('/') + QLatin1String(Firmware_File_Name));
    text += QLatin1Char('"') + firmware + QLatin1String("\" ");
    text += QLatin1Char('"') + QDir::toNativeSeparators(image_path) + QLatin1Char('"');
    return text;
}

QStringList Split_Parameters(const QString& text)
{
    QStringList arguments;
    QString current;
    bool in_argument = false;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            in_argument = true; // "" is an empty argument
        } else if (!quoted && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            if (in_argument)
                arguments << current;
            current.clear();
            in_argument = false;
        } else {
            current += c;
            in_argument = true;
        }
    }
    if (in_argument)
        arguments << current;
    return arguments;
}

Launch_Result Start_Program(Process_Launcher& launcher, const QString& NomeSW, const QString& Parameter, bool tipo,
                            int wait_limit_ms)
{
    return launcher.Run(NomeSW, Split_Parameters(Parameter), tipo, wait_limit_ms);
}
