/*
 * Translates between written OIDs and MIB names through net-snmp's global MIB tree, and gathers
 * the module problems met on the way. Translate_OID carries the work to the engine's owner thread,
 * where Translate picks a direction from how the text is written and loads modules before asking
 * the library. Load_MIB_Modules does its loading on the calling thread, so its caller must already
 * be on the owner thread. Told_Problems works on a finished result and touches no library state.
 */
#include "snmp/mib_translator.h"

#include "snmp/mib_modules.h"
#include "snmp/net_snmp_engine.h"
#include "snmp/net_snmp_log.h"
#include "snmp/numeric_oid.h"
#include "workspace/text_ids.h"

#include <algorithm>
#include <optional>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

namespace {

// Gives an empty text when the printed name does not fit the buffer or no module names the OID.
// The output format is a library-wide setting, so it is set before each print.
QString Name_Of(const oid* name, size_t length)
{
    char text[2048];
    netsnmp_ds_set_int(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_OID_OUTPUT_FORMAT, NETSNMP_OID_OUTPUT_MODULE);
    if (snprint_objid(text, sizeof text, name, length) < 0)
        return {};
    const QString s = QString::fromLatin1(text);
    // Without a module that names it, net-snmp prints the numbers under the tree's roots.
    return s.contains(QLatin1String("::")) ? s : QString();
}

QString Numbers(const oid* name, size_t length)
{
    QStringList parts;
    for (size_t k = 0; k < length; ++k)
        parts << QString::number(name[k]);
    return parts.join(QLatin1Char('.'));
}

Translated_OID Translate(const QString& input, const QStringList& folders)
{
    Use_MIB_Folders(folders);
    const QString text = input.trimmed();
    oid name[MAX_OID_LEN];
    size_t length = MAX_OID_LEN;
    const bool in_numbers = Written_In_Numbers(text);
    // Stays -1 for numbers and for a name without a module. A text that starts with "::" gives 0:
    // it has no module to read and gets no second try below.
    const qsizetype colons = in_numbers ? -1 : text.indexOf(QLatin1String("::"));
    const QString module = colons > 0 ? text.left(colons) : QString();
    // Collects the problems when called, so it must run after the modules it reports on were read.
    const auto failed = [&](Error error) {
        OID_Translation_Failure failure(std::move(error));
        failure.all_problems = All_MIB_Problems();
        failure.problems = MIB_Problems_Of(module);
        return Translated_OID(std::move(failure));
    };
    OID_Translation t;
    if (in_numbers) {
        const Result<Numeric_OID> numbers = Read_Numeric_OID(text);
        if (!numbers)
            return OID_Translation_Failure(numbers.error()); // no module stands in the way of numbers that make no OID
        length = numbers->parts.size();
        std::copy(numbers->parts.begin(), numbers->parts.end(), name);
        t.numeric = numbers->Text();
        // Bare numbers do not say which module names them, so all modules are read before the
        // look-up.
        Read_All_MIB_Modules();
        t.name = Name_Of(name, length);
        if (t.name.isEmpty())
            return failed(Text_Error({}, Text_No_Module_Names, {t.numeric}));
        t.all_problems = All_MIB_Problems();
        return t;
    }
    if (colons > 0) {
        // Empties the log first, so that the problems noted next come from this module's reading.
        Take_Net_SNMP_Log();
        read_module(module.toLatin1().constData());
        Note_MIB_Problems();
    }
    const QByteArray bytes = text.toLatin1();
    bool found = snmp_parse_oid(bytes.constData(), name, &length) != nullptr;
    if (!found && colons < 0) {
        Read_All_MIB_Modules();
        // The parser takes the buffer's capacity in this variable and writes the OID's length
        // back, so the second try needs the full capacity again.
        length = MAX_OID_LEN;
        found = snmp_parse_oid(bytes.constData(), name, &length) != nullptr;
    }
    Take_Net_SNMP_Log(); // the parser's own complaint is said better below
    // For "IF-MIB::ifFoo" colons is 6, so the message names "ifFoo" and "IF-MIB".
    if (!found)
        return failed(colons > 0 ? Text_Error({}, Text_Not_Defined_By_Module, {text.mid(colons + 2), module})
                                 : Text_Error({}, Text_No_Module_Defines, {text}));
    // net-snmp's parser takes sub-identifiers of 64 bits in a name; the converter sends 32.
    if (const Result<Numeric_OID> numbers_of_name = Read_Numeric_OID(Numbers(name, length)); !numbers_of_name) {
        // The numbers' own reason, naming the name beside them: "iso.3.4294967296 (1.3.4294967296): ...".
        QStringList arguments = numbers_of_name.error().Arguments();
        arguments[0] = QStringLiteral("%1 (%2)").arg(text, arguments[0]);
        return failed(Text_Error({}, numbers_of_name.error().Text_Index(), arguments));
    }
    t.numeric = Numbers(name, length);
    t.name = Name_Of(name, length);
    t.all_problems = All_MIB_Problems();
    return t;
}

} // namespace

Translated_OID Translate_OID(const QString& text, const QStringList& mib_folders, bool every_module)
{
    // Call returns only after the job has run, so the references it captures stay valid and the
    // optional is filled by then. On the owner thread itself, as when a walk begins, the job runs
    // in place.
    std::optional<Translated_OID> t;
    Net_SNMP_Engine::Instance().Call([&] {
        if (every_module) {
            Use_MIB_Folders(mib_folders);
            Read_All_MIB_Modules();
        }
        t = Translate(text, mib_folders);
    });
    return *std::move(t);
}

// Keeps the first of equal problems: with `every`, a failure holding A, B in all_problems and B, C
// in problems gives A, B, C. A success without `every` gives an empty list.
QList<Error> Told_Problems(const Translated_OID& translated, bool every)
{
    QList<Error> told;
    if (every)
        for (const Error& p : translated ? translated->all_problems : translated.error().all_problems)
            if (!told.contains(p))
                told << p;
    if (!translated)
        for (const Error& p : translated.error().problems)
            if (!told.contains(p))
                told << p;
    return told;
}

bool Load_MIB_Modules(const QStringList& mib_folders)
{
    Use_MIB_Folders(mib_folders);
    Read_All_MIB_Modules();
    // The library builds the roots (ccitt, iso, joint-iso-ccitt) itself; a module hangs objects under them.
    for (const tree* root = get_tree_head(); root; root = root->next_peer)
        if (root->child_list)
            return true;
    return false;
}
