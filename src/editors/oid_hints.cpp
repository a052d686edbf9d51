/*
 * Looks up what the MIB modules say of a cell's text and remembers it per text. Hint answers from
 * known_ or starts one translation off the GUI thread; its result is worded by Hint_Of, stored and
 * announced with Arrived. OID_From_Name translates on the calling thread and leaves the stored
 * hints alone.
 */
#include "editors/oid_hints.h"

#include "snmp/mib_translator.h"
#include "snmp/numeric_oid.h"
#include "snmp/off_gui_thread.h"
#include "workspace/app_context.h"
#include "workspace/text_ids.h"

#include <QFutureWatcher>

namespace {

// A tooltip holds a few lines, not net-snmp's whole report.
constexpr int Hint_Modules = 3;

} // namespace

QStringList Editor_MIB_Folders(const Application_Settings& settings)
{
    return settings.mib_folder.isEmpty() ? QStringList() : QStringList{settings.mib_folder};
}

OID_Hints::OID_Hints(App_Context& context, QObject* parent) : QObject(parent), ctx_(context)
{
    setObjectName(QStringLiteral("OID_Hints"));
}

OID_Hints::~OID_Hints()
{
    // A translation on its way must not run on into the end of the program, where net-snmp goes.
    for (auto* watcher : findChildren<QFutureWatcher<Translated_OID>*>(Qt::FindDirectChildrenOnly))
        watcher->waitForFinished();
}

std::optional<QString> OID_Hints::Hint(const QString& text)
{
    if (const auto known = known_.constFind(text); known != known_.constEnd())
        return *known;
    if (asked_.contains(text))
        return std::nullopt;
    // Noted before the work starts, so a cell drawn again meanwhile does not start a second
    // translation.
    asked_.insert(text);
    // The watcher goes with this object, so an answer after the editor is gone reaches nobody.
    auto* watcher = new QFutureWatcher<Translated_OID>(this);
    connect(watcher, &QFutureWatcher<Translated_OID>::finished, this, [this, watcher, text, generation = generation_] {
        watcher->deleteLater();
        // A text asked at generation 0 and answered after Clear made it 1 is dropped. asked_ is
        // left alone then, as the same text may have been asked anew.
        if (generation != generation_)
            return;
        known_.insert(text, Hint_Of(text, watcher->result()));
        asked_.remove(text);
        emit Arrived(text);
    });
    // The task gets its own copies of text and folders, so it does not touch this object from the
    // other thread.
    watcher->setFuture(Read_Off_GUI_Thread(
        [trimmed = text.trimmed(), folders = Editor_MIB_Folders(ctx_.settings)] { return Translate_OID(trimmed, folders); }));
    return std::nullopt;
}

void OID_Hints::Clear()
{
    known_.clear();
    asked_.clear();
    ++generation_;
}

QString OID_Hints::OID_From_Name(const QString& text) const
{
    if (text.trimmed().isEmpty() || Written_In_Numbers(text))
        return text;
    const Translated_OID translation = Translate_OID(text.trimmed(), Editor_MIB_Folders(ctx_.settings));
    return translation ? translation->numeric : text;
}

QString OID_Hints::Hint_Of(const QString& text, const Translated_OID& translation) const
{
    // Text that is no numeric OID gets the translated number or the error, followed by the
    // problems found.
    if (!Read_Numeric_OID(text)) {
        QString hint = ctx_.Text(Text_Oid_Not_Translated)
                       + (translation ? translation->numeric : Error_Text(translation.error(), ctx_.texts));
        QStringList modules;
        for (const Error& p : Told_Problems(translation, false))
            modules << Error_Text(p, ctx_.texts);
        // Five problems become the first three and a line "(+2)".
        if (modules.size() > Hint_Modules)
            modules = modules.mid(0, Hint_Modules) << QStringLiteral("(+%1)").arg(modules.size() - Hint_Modules);
        if (!modules.isEmpty())
            hint += u'\n' + modules.join(u'\n');
        return hint;
    }
    if (translation && !translation->name.isEmpty())
        return ctx_.Text(Text_Oid_Name_Is) + translation->name;
    return QString();
}
