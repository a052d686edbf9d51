// Addresses on the maker's web host (a build-time setting).
#pragma once

#include <QString>

QString Maker_Home_Url();      // the home page, telling the site which program sent the user
QString Maker_Download_Url();  // the download page, at this product's entry
QString Version_Query_Url();   // the version query for this product
