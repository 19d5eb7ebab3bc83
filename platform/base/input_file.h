#pragma once
// A name given to a reader that is not a file: a named pipe, a device or a socket. A
// reader would wait on it for ever (a pipe with no writer), or read without end (a
// device), and each reader of a program that tries several opens it again. Looked at
// without opening it, so the look itself never waits.

#include <string>

namespace base {

// Why path is not read: "it is a named pipe, not a file", "it is a device, not a file",
// "it is a socket, not a file". Empty for a regular file, a folder and a name that is
// not there (each reader has its own words for those) and for GDAL's virtual paths.
std::string notAFileReason(const std::string& path);

}  // namespace base
