/*
 * Builds the web addresses from one shared scheme and host. Software_Code goes into the query
 * strings unescaped, so it must hold only characters that can stand there as they are.
 */
#include "workspace/maker_links.h"

#include "workspace/product_identity.h"

namespace {

QString Base()
{
    return QStringLiteral("http://") + QString::fromLatin1(Maker_Host);
}

} // namespace

QString Maker_Home_Url()
{
    return Base() + QStringLiteral("/HOME/default.asp?frompg=") + QString::fromLatin1(Software_Code);
}

QString Maker_Download_Url()
{
    return Base() + QStringLiteral("/Home/download/download.asp#HW51820");
}

QString Version_Query_Url()
{
    return Base() + QStringLiteral("/home/download/GetversionSW.asp?nomesw=") + QString::fromLatin1(Software_Code);
}
