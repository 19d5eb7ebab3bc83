/*
 * Tells from a single stat what kind of special file a path names; stat follows links, so a link
 * to a pipe is reported as a pipe.
 */
#include "platform/base/input_file.h"

#include <sys/stat.h>

namespace base {

std::string notAFileReason(const std::string& path) {
    struct stat status {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0) return {};
    if (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)) return {};
    if (S_ISFIFO(status.st_mode)) return "it is a named pipe, not a file";
    if (S_ISSOCK(status.st_mode)) return "it is a socket, not a file";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "it is a device, not a file";
    return "it is not a file";
}

}  // namespace base
