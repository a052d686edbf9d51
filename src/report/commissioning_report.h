// The commissioning report of one project: what an engineer hands over once the converter is set up,
// gathered from the project's files and its image, and drawn as a PDF with Qt's own writer.
#pragma once

#include "format/communication_parameters.h"
#include "workspace/result.h"

#include <QByteArray>
#include <QDateTime>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <vector>

class QLocale;
class UI_Text_Table;

// One enabled request as the device performs it: closed lists as the device reads them, secrets only
// as set or empty.
struct Report_Request {
    int row = 0;          // table row, from 1
    QString agent;
    QString version;
    QString oid;
    QString mib_name;     // empty when no loaded module names the OID
    QString mode;
    QString triggers;     // "change, timer"
    QString time;
    QString position;
    QString bytes;
    QString conversion;
    QString credentials;  // "community set", "user_sha, AuthPriv SHA/AES, passwords set"
    QString mnemonic;
};

// One image handed to the update program, as the project keeps it.
struct Report_Update {
    QDateTime sent;       // UTC
    QString address;
    QString options;
    int requests = 0;
    qint64 size = 0;
    QString checksum;     // "0x1234ABCD"
    QString outcome;      // how the update program ended, when it was recorded
};

struct Commissioning_Report {
    QString project_name;
    QDateTime made;             // local time
    QString configurator_version;
    Communication_Parameters parameters;
    bool parameters_file_missing = false;

    // The image as the compiler builds it now, in memory.
    bool image_built = false;
    QString image_error;        // why there is no image, a whole sentence
    qsizetype image_size = 0;
    quint32 image_checksum = 0;
    int image_requests = 0;

    QString check_failure;      // the first failing check's message; empty when every check passed
    QStringList warnings;       // validate's warnings: what the device would not get as typed, the MIB findings
    bool mib_checks_complete = true; // false when a MIB module could not be linked whole

    std::vector<Report_Update> updates;   // newest first
    std::vector<Report_Request> requests; // the enabled rows of the table, in table order
};

// Reads the project (ParGen.xml, SNMP_Agent.xml), compiles it in memory with `compiler_settings_file`
// and runs the editors' checks; `mib_folders` give the OIDs their names and the MIB findings.
// A project file that cannot be read fails with its reader's error; a project that does not compile
// or fails a check is reported as such, since that is what the engineer must see.
Result<Commissioning_Report> Gather_Commissioning_Report(const QString& project_folder,
                                                         const QString& compiler_settings_file,
                                                         const QStringList& mib_folders, const UI_Text_Table& texts);

// Letter where the locale measures in US units, else A4.
QPageSize::PageSizeId Report_Page_Size(const QLocale& locale);

// The report as a PDF document: landscape pages of `page_size`, the page's header and the request
// table's header on every page, "Page N of M" on each. Needs a QGuiApplication (fonts).
QByteArray Commissioning_Report_Pdf(const Commissioning_Report& report, const UI_Text_Table& texts,
                                    QPageSize::PageSizeId page_size);
