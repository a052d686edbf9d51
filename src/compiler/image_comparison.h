// Two configuration images compared as the converter reads them: the parameters field by field and
// the requests matched by what they ask, so that one inserted row is one added request.
#pragma once

#include "workspace/result.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <vector>

class UI_Text_Table;

// One field that differs. A secret keeps no value: only that it changed.
struct Field_Change {
    const char* key = "";  // stable name, for --json
    int title = 0;         // UI text of the field's name
    QString old_value;
    QString new_value;
    bool secret = false;
};

// What a request asks: the agent, the SNMP version and the OID.
struct Request_Identity {
    QString agent; // dotted
    int version = 0;
    QString oid;

    bool operator==(const Request_Identity&) const = default;
};

struct Request_Difference {
    enum Kind { Added, Removed, Matched };
    Kind kind = Matched;
    Request_Identity identity;
    int old_record = -1; // record number in each image, -1 where it has none
    int new_record = -1;
    bool moved = false;  // out of its order among the other requests
    std::vector<Field_Change> changes;
};

struct Image_Comparison {
    bool bytes_identical = false;
    std::vector<Field_Change> parameters;
    // Added, removed, moved or changed requests only; in the order of the new image, removed ones
    // by their place in the old.
    std::vector<Request_Difference> requests;
    int old_request_count = 0;
    int new_request_count = 0;

    int Added() const;
    int Removed() const;
    int Moved() const;
    int Changed() const;
    // Every byte the same.
    bool Identical() const { return bytes_identical; }
};

// Fails when either image is not what the compiler writes (length, layout, string addresses or
// checksum), saying which image and why. `old_name` and `new_name` become the error's file.
Result<Image_Comparison> Compare_Images(const QByteArray& old_image, const QByteArray& new_image);
Result<Image_Comparison> Compare_Images(const QByteArray& old_image, const QByteArray& new_image,
                                        const QString& old_name, const QString& new_name);

// One line: "Requests added: 3, removed: 1, changed: 2; SNMP side: IP address 10.0.0.1 -> 10.0.0.2".
QString Comparison_Summary(const Image_Comparison& comparison, const UI_Text_Table& texts);
// The whole comparison as a reviewer reads it, one difference a line.
QString Comparison_Report(const Image_Comparison& comparison, const UI_Text_Table& texts);
// The same content with stable English keys.
QJsonObject Comparison_Json(const Image_Comparison& comparison);
