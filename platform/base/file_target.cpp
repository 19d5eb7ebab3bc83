/*
 * Finds the file a name leads to through symbolic links, and swaps in new contents with one
 * rename. The link walk comes first and hands over a path or a reason; the replacement then checks
 * what stands there, settles the permissions, fills a temporary file in the same folder and
 * renames it over the path. Failures travel as text, made from errno before a later call can
 * change it.
 */
#include "platform/base/file_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace base {
namespace {

// As the system follows links in a path: at most this many.
constexpr int kMaxLinks = 40;

std::string folderOf(const std::string& path) {
    // A bare "map.txt" has an empty parent, which stat would refuse, so it becomes ".".
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// Whether the link at path may be followed to create a file: not a link in a sticky,
// world-writable folder made by someone who is neither this user nor the folder's owner.
bool mayFollow(const struct stat& link, const std::string& path) {
    struct stat folder {};
    if (::stat(folderOf(path).c_str(), &folder) != 0) return true;  // the write will say
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    // With mode 01777 both bits are set, and ownership decides.
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        // A write may take fewer bytes than asked: if 4096 of 10000 go out, the next call starts
        // at 4096 with 5904 left.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno, yet the caller reads its reason there.
            if (n == 0) errno = EIO;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

FileTarget fileTarget(const std::string& name) {
    FileTarget target;
    std::string path = name;
    for (int links = 0;; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            // A missing folder gives ENOENT too; it passes here as a new file, and mkstemp reports
            // it.
            if (errno != ENOENT) {
                target.why = std::strerror(errno);
                return target;
            }
            target.ok = true;
            target.path = path;
            return target;
        }
        if (!S_ISLNK(status.st_mode)) {
            target.ok = true;
            target.path = path;
            target.exists = true;
            return target;
        }
        // links counts those already followed, so 40 are followed and a 41st is refused.
        if (links == kMaxLinks) {
            target.why = std::strerror(ELOOP);
            return target;
        }
        // Some file systems give a link's size as 0, hence 255. readlink cuts silently, so the
        // spare byte shows a cut: for size 12, a return of 13 means the link grew.
        std::vector<char> text(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) +
                               1);
        const ssize_t n = ::readlink(path.c_str(), text.data(), text.size());
        if (n < 0 || static_cast<std::size_t>(n) >= text.size()) {
            target.why = std::strerror(n < 0 ? errno : ENAMETOOLONG);
            return target;
        }
        const std::string to(text.data(), static_cast<std::size_t>(n));
        // A relative target counts from the link's folder: "v2/a" in /data/out becomes /data/v2/a.
        const std::string next = !to.empty() && to.front() == '/'
                                     ? to
                                     : (std::filesystem::path(folderOf(path)) / to).string();
        struct stat after {};
        if (::lstat(next.c_str(), &after) != 0 && errno == ENOENT && !mayFollow(status, path)) {
            target.why = "it is a link made by another user in a shared folder, to ";
            target.why.append(next).append(", which does not exist");
            return target;
        }
        path = next;
    }
}

std::string replaceFile(const std::string& name, const std::string& text,
                        std::optional<mode_t> mode) {
    const FileTarget target = fileTarget(name);
    if (!target.ok) return target.why;
    mode_t permissions = 0;
    if (target.exists) {
        struct stat existing {};
        if (::stat(target.path.c_str(), &existing) != 0) return std::strerror(errno);
        if (S_ISDIR(existing.st_mode)) return std::strerror(EISDIR);
        if (!S_ISREG(existing.st_mode)) return "it is not a regular file";
        // The rename needs write access to the folder only, so without this a read-only file would
        // be replaced.
        if (::access(target.path.c_str(), W_OK) != 0) return std::strerror(errno);
        permissions = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        // A mask of 022 gives 0644.
        permissions = 0666 & ~mask;
    }
    if (mode) permissions = *mode;

    // A hidden name in the target's folder, so that the rename stays on one file system.
    std::string hidden(1, '.');
    hidden.append(std::filesystem::path(target.path).filename().string()).append(".XXXXXX");
    std::string temporary = (std::filesystem::path(folderOf(target.path)) / hidden).string();
    // mkstemp writes the chosen name into temporary, which the rename and the unlink then use.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return std::strerror(errno);
    (void)::fchmod(fd, permissions);  // the contents matter more than the mode
    int error = 0;
    // Synced before the rename, so that a crash does not leave the name on unwritten contents.
    if (!writeAll(fd, text) || ::fsync(fd) != 0) error = errno;
    // Closed even after a failure, but the first error is the one kept.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temporary.c_str(), target.path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return std::strerror(error);
    }
    return {};
}

}  // namespace base
