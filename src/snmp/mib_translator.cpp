#include "snmp/mib_translator.h"

#include "snmp/mib_modules.h"
#include "snmp/net_snmp_engine.h"
#include "snmp/net_snmp_log.h"
#include "snmp/numeric_oid.h"
#include "workspace/text_ids.h"

#include <algorithm>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

namespace {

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

OID_Translation Translate(const QString& input, const QStringList& folders)
{
    OID_Translation t;
    Use_MIB_Folders(folders);
    const QString text = input.trimmed();
    oid name[MAX_OID_LEN];
    size_t length = MAX_OID_LEN;
    const Numeric_OID numbers = Read_Numeric_OID(text);
    const qsizetype colons = numbers.numbers ? -1 : text.indexOf(QLatin1String("::"));
    const QString module = colons > 0 ? text.left(colons) : QString();
    const auto finish = [&] {
        t.all_problems = All_MIB_Problems();
        if (!t.ok())
            t.problems = MIB_Problems_Of(module);
        return t;
    };
    if (numbers.numbers) {
        if (!numbers.ok()) {
            t.error = numbers.error; // no module stands in the way of numbers that make no OID
            return t;
        }
        length = numbers.parts.size();
        std::copy(numbers.parts.begin(), numbers.parts.end(), name);
        t.numeric = numbers.Text();
        Read_All_MIB_Modules();
        t.name = Name_Of(name, length);
        if (t.name.isEmpty())
            t.error = Text_Error({}, Text_No_Module_Names, {t.numeric});
        return finish();
    }
    if (colons > 0) {
        Take_Net_SNMP_Log();
        read_module(module.toLatin1().constData());
        Note_MIB_Problems();
    }
    const QByteArray bytes = text.toLatin1();
    bool found = snmp_parse_oid(bytes.constData(), name, &length) != nullptr;
    if (!found && colons < 0) {
        Read_All_MIB_Modules();
        length = MAX_OID_LEN;
        found = snmp_parse_oid(bytes.constData(), name, &length) != nullptr;
    }
    Take_Net_SNMP_Log(); // the parser's own complaint is said better below
    if (!found) {
        t.error = colons > 0 ? Text_Error({}, Text_Not_Defined_By_Module, {text.mid(colons + 2), module})
                             : Text_Error({}, Text_No_Module_Defines, {text});
        return finish();
    }
    // net-snmp's parser takes sub-identifiers of 64 bits in a name; the converter sends 32.
    if (const Numeric_OID numbers_of_name = Read_Numeric_OID(Numbers(name, length)); !numbers_of_name.ok()) {
        // The numbers' own reason, naming the name beside them: "iso.3.4294967296 (1.3.4294967296): ...".
        QStringList arguments = numbers_of_name.error->arguments;
        arguments[0] = QStringLiteral("%1 (%2)").arg(text, arguments[0]);
        t.error = Text_Error({}, numbers_of_name.error->text_index, arguments);
        return finish();
    }
    t.numeric = Numbers(name, length);
    t.name = Name_Of(name, length);
    return finish();
}

} // namespace

OID_Translation Translate_OID(const QString& text, const QStringList& mib_folders, bool every_module)
{
    OID_Translation t;
    Net_SNMP_Engine::Instance().Call([&] {
        if (every_module) {
            Use_MIB_Folders(mib_folders);
            Read_All_MIB_Modules();
        }
        t = Translate(text, mib_folders);
    });
    return t;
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
