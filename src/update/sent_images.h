// The images handed to the update program, kept in the project's bin/sent: each one as
// <UTC date and time>_<device address>.bin, beside it an .xml with the options used and how the
// update ended. The newest Kept_Images_Limit stay.
#pragma once

#include "workspace/result.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

inline constexpr int Kept_Images_Limit = 50;

struct Sent_Image {
    enum class End { Unknown, Exited, Crashed, Still_Running };

    QString image_path; // the kept .bin
    QDateTime sent;     // UTC
    QString address;    // as typed; the file name's part when the .xml is missing
    int option_index = -1; // as in the update dialog; -1 unknown
    bool read_back = false;
    End end = End::Unknown; // Unknown: the configurator stopped before the update ended
    int exit_code = 0;      // with End::Exited

    // The four option tokens, "FW NO PW NO"; empty when unknown.
    QString Options() const;
    // The configuration image went to the device with these options (or they are unknown).
    bool Configuration_Written() const { return option_index != 1; }
    QString End_Text() const; // "exit code 3", "crashed", "still running" (when the wait ended), "unknown"
};

// PROJECT/bin/sent.
QString Sent_Folder(const QString& project_folder);

// The address as a part of a file name and as what two updates are matched by: the typed text
// without blanks, anything but letters, digits, '.', '-' and ':' as '_'.
QString Address_Key(const QString& address);

struct Kept_Image {
    Sent_Image entry;
    QStringList removed; // the older images removed to stay at the limit
};

// Keeps `image` as the newest entry (the time to the second; a second one in the same second gets
// "-2" after it), then removes the oldest beyond `limit`. Nothing leaves the project's folder: a
// bin or sent that leads out of it is refused.
Result<Kept_Image> Keep_Sent_Image(const QString& project_folder, const QByteArray& image, const QString& address,
                                   int option_index, bool read_back, const QDateTime& when,
                                   int limit = Kept_Images_Limit);

// Rewrites the entry's .xml with its end.
Result<void> Record_Update_End(const QString& project_folder, const Sent_Image& entry);

// Removes an entry that was never handed over (the update program did not start).
void Forget_Sent_Image(const Sent_Image& entry);

// The kept entries, oldest first; none when the folder does not exist. A .bin whose name is not
// one of ours is left out; a missing or damaged .xml leaves its options and end unknown.
std::vector<Sent_Image> Sent_Images(const QString& project_folder);

// The newest entry that sent the configuration to this address.
std::optional<Sent_Image> Last_Configuration_Sent(const std::vector<Sent_Image>& entries, const QString& address);
