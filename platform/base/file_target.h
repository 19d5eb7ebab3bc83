#pragma once
// The one rule for symbolic links in every output (exports, a saved field, the settings
// file): writing to a name that is a link writes to the file at the end of its links,
// and the link stays a link. A link whose target does not exist makes that target a new
// file, unless the link is one a user should not follow: a link in a folder that anyone
// may write to and only owners may delete from (/tmp), made by neither this user nor the
// folder's owner, the kind of link another user plants for a victim to write through.

#include <sys/types.h>

#include <optional>
#include <string>

namespace base {

struct FileTarget {
    bool ok = false;
    std::string path;     // the file written: the name itself, or the end of its links
    bool exists = false;  // whether that file exists now
    std::string why;      // when not ok: why the name cannot be written (no file name)
};

// Where writing to name puts the bytes.
FileTarget fileTarget(const std::string& name);

// Replaces the file name stands for (see fileTarget) with text, or creates it, in one
// step: the text goes to a new hidden file beside the target, which then takes its
// place, so a failure leaves the old file as it was and no temporary file behind. An
// existing target must be a regular file this user may write: a folder, a device or a
// read-only file is left alone. mode: the new file's permissions; without it, those of
// the file replaced, or those the umask gives a new file. Returns "" on success, else
// the system's reason ("Permission denied", "No space left on device", ...).
std::string replaceFile(const std::string& name, const std::string& text,
                        std::optional<mode_t> mode = std::nullopt);

}  // namespace base
