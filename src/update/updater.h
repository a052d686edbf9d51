// What the external update program is given, and its start.
#pragma once

#include "update/process_launcher.h"
#include "workspace/workspace.h"

#include <QString>
#include <QStringList>
#include <array>

// The converter's firmware, in the MASTER folder.
inline constexpr const char* Firmware_File_Name = "sim51820.sim";
// How long the configurator waits for the update program before it becomes usable again.
inline constexpr int Update_Wait_Limit_Ms = 150000;

// `text` followed by the four tokens of the chosen entry (0 firmware and configuration, 1 firmware,
// 2 configuration) and read back, each token ending with a blank.
QString Update_Options(const QString& text, int option_index, bool read_back);

// The address fields joined by "." exactly as typed, the port, the options and the two quoted paths:
// the parameter text as documented for the update program.
QString Updater_Parameters(const std::array<QString, 4>& address_fields, int option_index, bool read_back,
                           const QString& master_folder, const QString& image_path);

// The same eight values as the program's arguments, each one whole. Built directly, never by cutting
// the text again, so a path holding a double quote or an address holding a blank arrives unchanged.
QStringList Updater_Arguments(const std::array<QString, 4>& address_fields, int option_index, bool read_back,
                              const QString& master_folder, const QString& image_path);

// Where the two paths stand among the arguments of Updater_Arguments.
inline const QList<int> Updater_Path_Arguments = {6, 7};

// Starts NomeSW with these arguments (hidden when tipo is set) and returns at once; the caller waits,
// at most Update_Wait_Limit_Ms, with the windows kept answering.
Result<std::shared_ptr<Started_Program>> Start_Program(Process_Launcher& launcher, const QString& NomeSW,
                                                       const QStringList& arguments, bool tipo,
                                                       const QList<int>& path_arguments = {});
