#include "quivera/field/field_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

#include "quivera/field/field_file_section.h"

namespace quivera {
namespace {

FieldResult cannotWrite(const std::string& path, int error) {
    return FieldResult::failure("cannot write '" + path + "': " + std::strerror(error));
}

// The file a save replaces: the one a symbolic link points to, so that the link
// stays a link.
std::filesystem::path replacedFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) return path;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    return error ? std::filesystem::path(path) : resolved;
}

// The permissions the file gets: those of the file it replaces, or those a new file
// would get from the process's umask.
mode_t permissionsFor(const std::filesystem::path& target) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string fieldFileText(const VectorField& field) {
    std::string text = std::to_string(field.xSteps) + ' ' + std::to_string(field.ySteps) + '\n';
    text += shortestRealText(plainFormatC0(field.c0)) + '\n';
    text += std::to_string(field.levelCount) + '\n';
    for (const gdi::ColorWord color : field.colors) {
        text += std::to_string(gdi::redOf(color)) + ' ' + std::to_string(gdi::greenOf(color)) +
                ' ' + std::to_string(gdi::blueOf(color)) + '\n';
    }
    return text + fieldSectionText(field);
}

FieldResult writeFieldFile(const VectorField& field, const std::string& path) try {
    const std::string text = fieldFileText(field);
    const std::filesystem::path target = replacedFile(path);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    // A hidden name in the same folder, so that the rename stays on one file system.
    std::string name = target.filename().string();
    name.insert(0, 1, '.');
    name += ".XXXXXX";
    std::string temporary = (folder / name).string();

    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return cannotWrite(path, errno);
    ::fchmod(fd, permissionsFor(target));  // the contents matter more than the mode
    int error = 0;
    if (!writeAll(fd, text) || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return cannotWrite(path, error);
    }
    return FieldResult::success();
} catch (const std::bad_alloc&) {
    return cannotWrite(path, ENOMEM);
}

}  // namespace quivera
