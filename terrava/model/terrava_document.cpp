#include "terrava/model/terrava_document.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "terrava/model/builtin_sample.h"
#include "terrava/model/data_file_reader.h"

namespace terrava {
namespace {

LoadResult refused(std::string reason, int line = 0, std::string detail = {}) {
    return {false, std::move(reason), line, std::move(detail)};
}

LoadResult cannotRead(int error) {
    return refused(kCannotRead, 0, std::strerror(error));
}

// "line N: detail", "line N", "detail" or nothing.
std::string whereAndWhat(const LoadResult& result) {
    std::string text;
    if (result.line > 0) text = "line " + std::to_string(result.line);
    if (!result.detail.empty()) text += (text.empty() ? "" : ": ") + result.detail;
    return text;
}

}  // namespace

std::string messageBoxText(const LoadResult& result, std::string_view file) {
    const std::string below = whereAndWhat(result);
    return result.reason + "\n" + std::string(file) + (below.empty() ? "" : ": " + below);
}

std::string commandLineText(const LoadResult& result, std::string_view file) {
    const std::string after = whereAndWhat(result);
    return std::string(file) + ": " + result.reason + (after.empty() ? "" : " " + after);
}

TerravaDocument::TerravaDocument() : grid(makeBuiltinSample()) {}

LoadResult TerravaDocument::openFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return cannotRead(errno);
    std::string text;
    int error = 0;
    try {
        char buffer[1 << 16];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
        if (std::ferror(file)) error = errno != 0 ? errno : EIO;
    } catch (const std::bad_alloc&) {
        std::fclose(file);
        return refused("Not enough memory to read this file.");
    }
    std::fclose(file);
    if (error != 0) return cannotRead(error);
    return loadText(text);
}

LoadResult TerravaDocument::loadText(std::string_view text, const GridLimits& limits) {
    if (text.empty()) return refused(kEmptyFile);
    GridReadResult read = readGridFile(text, limits);
    if (!read.ok) return refused(std::move(read.reason), read.line, std::move(read.detail));
    grid = std::move(read.grid);
    freshlyLoaded = true;
    notify(DocumentChange::Loaded);
    LoadResult loaded;
    loaded.ok = true;
    return loaded;
}

void TerravaDocument::newDocument() {
    notify(DocumentChange::Renewed);
}

}  // namespace terrava
