#include "terrava/model/terrava_document.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "terrava/model/builtin_sample.h"
#include "terrava/model/data_file_reader.h"

namespace terrava {
namespace {

LoadResult cannotRead(const std::string& path, int error) {
    return {false, "Cannot read \"" + path + "\": " + std::strerror(error) + "."};
}

}  // namespace

TerravaDocument::TerravaDocument() : grid(makeBuiltinSample()) {}

LoadResult TerravaDocument::openFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return cannotRead(path, errno);
    std::string text;
    int error = 0;
    try {
        char buffer[1 << 16];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
        if (std::ferror(file)) error = errno != 0 ? errno : EIO;
    } catch (const std::bad_alloc&) {
        std::fclose(file);
        return {false, "Not enough memory to read \"" + path + "\"."};
    }
    std::fclose(file);
    if (error != 0) return cannotRead(path, error);
    return loadText(text);
}

LoadResult TerravaDocument::loadText(std::string_view text, const GridLimits& limits) {
    if (text.empty()) return {false, kEmptyFile};
    GridReadResult read = readGridFile(text, limits);
    if (!read.ok) return {false, std::move(read.reason)};
    grid = std::move(read.grid);
    freshlyLoaded = true;
    return {true, {}};
}

}  // namespace terrava
