/*
 * Builds the values the update program is started with and passes the start on to the launcher.
 * Update_Options makes the option tokens, Updater_Arguments splits them into separate arguments,
 * and Updater_Parameters joins those same arguments into one text, so both forms agree.
 */
#include "update/updater.h"

#include <QDir>

// A step left out still gives "NO ", which keeps the count at four: index 1 with read back gives
// "FW FR NO NO ".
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

// The order is fixed: address 0, port 1, options 2 to 5, firmware path 6, image path 7.
// Updater_Path_Arguments and Updater_Parameters count on these positions.
QStringList Updater_Arguments(const std::array<QString, 4>& address_fields, int option_index, bool read_back,
                              const QString& master_folder, const QString& image_path)
{
    QStringList arguments{address_fields[0] + QLatin1Char('.') + address_fields[1] + QLatin1Char('.')
                              + address_fields[2] + QLatin1Char('.') + address_fields[3],
                          QStringLiteral("2007")};
    // The last token's blank would otherwise add an empty argument and shift both paths.
    arguments += Update_Options(QString(), option_index, read_back).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    arguments << QDir::toNativeSeparators(master_folder + QLatin1Char('/') + QLatin1String(Firmware_File_Name))
              << QDir::toNativeSeparators(image_path);
    return arguments;
}

QString Updater_Parameters(const std::array<QString, 4>& address_fields, int option_index, bool read_back,
                           const QString& master_folder, const QString& image_path)
{
    const QStringList a = Updater_Arguments(address_fields, option_index, read_back, master_folder, image_path);
    // The paths are quoted so that blanks in them do not split them.
    return a.mid(0, 6).join(QLatin1Char(' ')) + QLatin1String(" \"") + a[6] + QLatin1String("\" \"") + a[7]
        + QLatin1Char('"');
}

Result<std::shared_ptr<Started_Program>> Start_Program(Process_Launcher& launcher, const QString& NomeSW,
                                                       const QStringList& arguments, bool tipo,
                                                       const QList<int>& path_arguments)
{
    return launcher.Start(Launch_Request{NomeSW, arguments, tipo, path_arguments});
}
