// A full disk without root: a child process whose file-size limit makes every write past it fail.
#pragma once

#include "workspace/result.h"

#include <functional>
#include <sys/resource.h>

struct Limited_Save {
    bool finished = false; // the child reported back
    bool saved = false;
    Error error; // its file and text, when not saved
};

// Runs `save` in a forked child with RLIMIT_FSIZE at `limit` bytes and SIGXFSZ ignored, so a write
// past the limit fails with EFBIG ("File too large") as it would on a full disk.
Limited_Save Save_With_File_Size_Limit(rlim_t limit, const std::function<Result<void>()>& save);

// For a QProcess child: the same limit, set between fork and exec.
void Limit_File_Size_In_Child(rlim_t limit);
