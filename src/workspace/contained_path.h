// Where a path really leads once its links are followed, for writes that must stay in one folder.
#pragma once

#include "workspace/result.h"

#include <QByteArray>
#include <QString>

// The link-free path that `path` leads to when every link on the way (folders and the file
// itself, dangling or not) is followed, provided it lies inside `folder`. `folder` is taken as its
// canonical path, so a folder that is itself a link is its target. When the path leads outside the
// error's file is `path`; when a folder on the way does not exist, it is that folder.
Result<QString> Resolve_Inside(const QString& folder, const QString& path);

// Write_File_Atomically to where `path` leads, only when that stays inside `folder`; otherwise
// nothing is written and the error says where the path leads. A device there is refused: a
// project holds files only.
Result<void> Write_File_Inside(const QString& folder, const QString& path, const QByteArray& bytes);
