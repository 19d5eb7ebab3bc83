#pragma once

#include <cstdio>
#include <string>

#include "platform/gdi/surface.h"

// PNG files of 8-bit RGB through libpng.
namespace gdi {

struct PngResult {
    bool ok = false;
    std::string reason;  // why it failed, for a message or a line on standard error
};

// Writes the surface to out, which stays open; reason is without a file name.
PngResult writePng(const Surface& surface, std::FILE* out);
// Reads any PNG (grey, palette, 16-bit, interlaced) as 8-bit RGB; alpha is dropped.
PngResult readPng(const std::string& path, Surface& into);  // into is changed only on success

}  // namespace gdi
