// Makes a folder refuse new files for the lifetime of the object, so a test can make a save fail
// while an old file stays in place. Permissions alone do not stop root, so the immutable flag
// is tried as well where the file system has one.
#pragma once

#include <QString>

class Read_Only_Folder {
public:
    explicit Read_Only_Folder(const QString& folder);
    ~Read_Only_Folder();
    Read_Only_Folder(const Read_Only_Folder&) = delete;
    Read_Only_Folder& operator=(const Read_Only_Folder&) = delete;

    // False when neither way worked; the test should then skip.
    bool Blocks_Writing() const { return blocks_; }

private:
    QString folder_;
    bool immutable_ = false;
    bool blocks_ = false;
};
