// The application settings and their file Corbalt.xml.
#pragma once

#include "workspace/result.h"

#include <QList>
#include <QRect>
#include <QString>

struct Application_Settings {
    QString projectname;
    QString ipaddress = QStringLiteral("192.168.2.205");
    QString language = QStringLiteral("English");
    bool enable_internet = false;
    bool enable_update = false;
    bool enable_jump_field_tables = false;
    bool Double_Click_Auto_Size = false;
    // The request test: time-out of one attempt, the folder of the user's MIB files and the UDP port
    // the test sends to (the image has no port: the converter always uses 161).
    int probe_timeout_ms = Default_Probe_Timeout_Ms;
    QString mib_folder;
    int probe_port = Default_Probe_Port;
    // Each image handed to the update program is kept in the project's bin/sent.
    bool keep_sent_images = true;
    // Widths the user gave the request editor's 22 columns, 0 where he set none; empty for none.
    QList<int> snmp_column_widths;
    // Where the user left the request editor and its size (the frame's top left, the client's
    // size); null until he has closed it once.
    QRect snmp_editor_place;

    static constexpr int Default_Probe_Timeout_Ms = 1000;
    static constexpr int Min_Probe_Timeout_Ms = 50;
    static constexpr int Max_Probe_Timeout_Ms = 60000;
    static constexpr int Default_Probe_Port = 161;

    bool operator==(const Application_Settings&) const = default;
};

// A name of one folder entry: no separator, not "." or "..". An empty name means none. A project
// and a language are such names, so that neither leads out of its folder.
bool Is_Plain_Name(const QString& name);

// Reads the file value by value; a missing file gives the defaults. A file that cannot be parsed gives
// its error: the caller starts with the defaults, as from a missing file, and says why.
Result<Application_Settings> Load_Setting(const QString& settings_file);

// Replaces the whole file. A failure names the file, with the system's description.
Result<void> Save_Setting(const Application_Settings& settings, const QString& settings_file);
