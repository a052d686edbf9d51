// The hints of the request table's OID cells: what the MIB modules say of a cell's text, the name
// of a number or why a name stays untranslated. Each text is translated once, off the GUI thread.
#pragma once

#include "snmp/mib_translator.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class App_Context;
struct Application_Settings;

// The options' MIB folder as the editor's look-ups take it.
QStringList Editor_MIB_Folders(const Application_Settings& settings);

class OID_Hints : public QObject {
    Q_OBJECT
public:
    explicit OID_Hints(App_Context& context, QObject* parent = nullptr);
    ~OID_Hints() override;

    // The hint of an OID cell's text (empty when the modules say nothing of it); none while it is
    // being translated, and Arrived follows.
    std::optional<QString> Hint(const QString& text);
    // The MIB folder or the language changed: hints are asked again, answers on the way are dropped.
    void Clear();

    // The OID a name typed into an OID cell stands for; the name itself when it cannot be translated
    // (the cell's hint then says why). At once: the cell's value waits for it.
    QString OID_From_Name(const QString& text) const;

signals:
    // The hint of `text` is known now.
    void Arrived(const QString& text);

private:
    QString Hint_Of(const QString& text, const Translated_OID& translation) const;

    App_Context& ctx_;
    QHash<QString, QString> known_;
    QSet<QString> asked_;
    // Answers asked for before the last Clear are not taken.
    int generation_ = 0;
};
