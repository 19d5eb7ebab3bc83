#pragma once

#include <string>

#include "platform/gdi/surface.h"

// PNG files of 8-bit RGB through libpng.
namespace gdi {

struct PngResult {
    bool ok = false;
    std::string reason;  // why it failed, for a message or a line on standard error
};

PngResult writePng(const Surface& surface, const std::string& path);
PngResult readPng(const std::string& path, Surface& into);  // into is changed only on success

}  // namespace gdi
