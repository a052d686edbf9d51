/*
 * Reduces both version texts to four-digit numbers and compares those; when either cannot be read,
 * no newer version is reported.
 */
#include "workspace/version_compare.h"

int Conv_Version(const QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const QString part = (blank < 0 ? text : text.mid(blank + 1)).trimmed();
    // Index 4 is the last one read, so five characters are needed; what follows them is ignored,
    // and "1.1035" also gives 1103.
    if (part.size() < 5)
        return -1;
    int value = 0;
    for (const qsizetype i : {0, 2, 3, 4}) {
        const QChar c = part[i];
        // Digits only: no sign, no blank, no other script's digits.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

bool Is_Newer_Version(const QByteArray& reply, const QString& local_version)
{
    const QString text = QString::fromLatin1(reply).trimmed();
    const QString upper = text.toUpper();
    if (upper.isEmpty() || upper == QStringLiteral("VER. 0.000"))
        return false;
    const int local = Conv_Version(local_version);
    const int remote = Conv_Version(text);
    return local != -1 && remote != -1 && remote > local;
}
