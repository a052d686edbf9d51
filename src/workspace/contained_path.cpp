#include "workspace/contained_path.h"

#include "workspace/text_ids.h"

#include "workspace/atomic_file.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Linux gives up after 40 links as well.
constexpr int Max_Links = 40;

bool Is_Inside(const QString& root, const QString& path)
{
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return path.size() > prefix.size() && path.startsWith(prefix);
}

} // namespace

Result<QString> Resolve_Inside(const QString& folder, const QString& path)
{
    const auto fail = [&](int text, const QStringList& arguments = {}) {
        return Result<QString>(Text_Error(path, text, arguments));
    };
    const auto no_folder = [](const QString& missing) {
        return Result<QString>(Text_Error(missing, Text_No_Such_Folder));
    };
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return no_folder(folder);

    // Split by hand: QFileInfo would clean "link/.." away by its spelling, where the system goes
    // through the link.
    QString current = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    for (int links = 0;; ++links) {
        const qsizetype slash = current.lastIndexOf(QLatin1Char('/'));
        const QString name = current.mid(slash + 1);
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
            return fail(Text_Names_No_File);
        const QString spelled_parent = slash > 0 ? current.left(slash) : QStringLiteral("/");
        const QString parent = QFileInfo(spelled_parent).canonicalFilePath();
        if (parent.isEmpty())
            return no_folder(spelled_parent);
        current = (parent.endsWith(QLatin1Char('/')) ? parent : parent + QLatin1Char('/')) + name;
        const QFileInfo entry(current);
        if (!entry.isSymLink())
            break;
        if (links == Max_Links)
            return fail(Text_Too_Many_Links);
        // Absolute, taken from the canonical folder of the link; whatever it leads to is checked
        // again on the next round, so no spelling can end outside unseen.
        current = entry.symLinkTarget();
    }
    if (!Is_Inside(root, current))
        return fail(Text_Leads_Outside, {current, root});
    return current;
}

Result<void> Write_File_Inside(const QString& folder, const QString& path, const QByteArray& bytes)
{
    const Result<QString> real_path = Resolve_Inside(folder, path);
    if (!real_path)
        return real_path.error();
    return Write_File_Atomically(*real_path, bytes, Device_Target::Refused);
}
