// Where a path really leads once its links are followed, for writes that must stay in one folder.
#pragma once

#include <QString>

// The link-free path that `path` leads to when every link on the way (folders and the file
// itself, dangling or not) is followed, provided it lies inside `folder`. `folder` is taken as its
// canonical path, so a folder that is itself a link is its target. Returns "" with a message
// naming `path` when the path leads outside, or its folder does not exist.
QString Resolve_Inside(const QString& folder, const QString& path, QString* error);

// Write_File_Atomically to where `path` leads, only when that stays inside `folder`; otherwise
// nothing is written and *error says where the path leads.
bool Write_File_Inside(const QString& folder, const QString& path, const QByteArray& bytes, QString* error);
