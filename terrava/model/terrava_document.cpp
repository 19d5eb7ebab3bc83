#include "terrava/model/terrava_document.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/base/byte_order_mark.h"
#include "platform/base/c_number.h"
#include "platform/base/input_file.h"
#include "platform/raster/raster_files.h"
#include "terrava/model/builtin_sample.h"
#include "terrava/model/data_file_reader.h"

namespace terrava {
namespace {

// A file larger than this is first read only this far: the data-file reader's
// verdict on a raster's first bytes is all that is needed of them, and a big
// raster is not taken into memory as text.
constexpr std::size_t kFirstReadBytes = std::size_t{1} << 20;

LoadResult refused(std::string reason, int line = 0, std::string detail = {}) {
    return {false, std::move(reason), line, std::move(detail), {}};
}

LoadResult cannotRead(int error) {
    return refused(kCannotRead, 0, std::strerror(error));
}

LoadResult wholeMessage(std::string text) {
    LoadResult result;
    result.text = std::move(text);
    return result;
}

// "line N: detail", "line N", "detail" or nothing.
std::string whereAndWhat(const LoadResult& result) {
    std::string text;
    if (result.line > 0) text = "line " + std::to_string(result.line);
    if (!result.detail.empty()) text += (text.empty() ? "" : ": ") + result.detail;
    return text;
}

// Appends up to limit bytes of file to text (all of it for limit 0). Returns 0
// or the error; atEnd tells whether the file's end was reached.
int readInto(std::FILE* file, std::string& text, std::size_t limit, bool& atEnd) {
    char buffer[1 << 16];
    std::size_t got;
    std::size_t total = 0;
    atEnd = false;
    while (limit == 0 || total < limit) {
        const std::size_t want =
            limit == 0 ? sizeof buffer : std::min(sizeof buffer, limit - total);
        got = std::fread(buffer, 1, want, file);
        text.append(buffer, got);
        total += got;
        if (got < want) {
            if (std::ferror(file)) return errno != 0 ? errno : EIO;
            atEnd = true;
            return 0;
        }
    }
    return 0;
}

// Whether the reader's failure on the first part of a file is its failure on
// the whole file: the reader reads lines in order, so a verdict on a line that
// ends within the part did not depend on anything after it.
bool settledWithin(const GridReadResult& read, std::string_view part) {
    if (read.ok || read.line <= 0) return false;
    const auto lineEnds = static_cast<std::size_t>(std::count(part.begin(), part.end(), '\n'));
    if (lineEnds >= static_cast<std::size_t>(read.line)) return true;
    // The failing line is the part's last, cut short: the reader parses a line as a C
    // string, so with a NUL byte in it (a binary file) what follows cannot matter either.
    if (lineEnds + 1 == static_cast<std::size_t>(read.line)) {
        const std::size_t lastEnd = part.rfind('\n');
        const std::string_view last =
            lastEnd == std::string_view::npos ? part : part.substr(lastEnd + 1);
        return last.find('\0') != std::string_view::npos;
    }
    return false;
}

// Whether the first data line (not empty, not starting with "/") starts with
// two integers, as a data file's drawing size does.
bool startsLikeDataFile(std::string_view text) {
    text = base::withoutByteOrderMark(text);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '/') continue;
        const std::string copy(line);
        const char* first = copy.c_str();
        const char* end1 = nullptr;
        base::readIntegerPrefix(first, &end1);
        if (end1 == first) return false;
        const char* end2 = nullptr;
        base::readIntegerPrefix(end1, &end2);
        return end2 != end1;
    }
    return false;
}

// What the data-file reader makes of a file, reading no more of it than its
// verdict needs (see kFirstReadBytes).
struct FirstRead {
    int error = 0;          // the file cannot be read: errno
    std::string notAFile;   // it is no file at all (a named pipe, a device): why
    bool noMemory = false;  // the text does not fit in memory
    bool empty = false;     // zero bytes
    std::string text;       // what was read: the whole file, or its first part
    GridReadResult read;    // the reader's verdict on the whole file
};

FirstRead readForDataFile(const std::string& path) {
    FirstRead first;
    first.notAFile = base::notAFileReason(path);
    if (!first.notAFile.empty()) return first;  // opening it could wait for ever
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        first.error = errno;
        return first;
    }
    try {
        bool atEnd = false;
        first.error = readInto(file, first.text, kFirstReadBytes, atEnd);
        if (first.error == 0 && !atEnd) {
            first.read = readGridFile(first.text);
            if (!settledWithin(first.read, first.text))
                first.error = readInto(file, first.text, 0, atEnd);
        }
        if (first.error == 0 && atEnd) {
            first.empty = first.text.empty();
            if (!first.empty) first.read = readGridFile(first.text);
        }
    } catch (const std::bad_alloc&) {
        first.noMemory = true;
    }
    std::fclose(file);
    return first;
}

}  // namespace

bool readsAsDataFile(const std::string& path) {
    return readForDataFile(path).read.ok;
}

std::string messageBoxText(const LoadResult& result, std::string_view file) {
    if (!result.text.empty()) return result.text;
    const std::string below = whereAndWhat(result);
    return result.reason + "\n" + std::string(file) + (below.empty() ? "" : ": " + below);
}

std::string commandLineText(const LoadResult& result, std::string_view file) {
    if (!result.text.empty()) return result.text;
    const std::string after = whereAndWhat(result);
    return std::string(file) + ": " + result.reason + (after.empty() ? "" : " " + after);
}

std::string reductionNotice(const FunctionSource& source, const GridFunction& grid) {
    if (!source.raster) return {};
    return raster::reductionText(source.reduction, source.sourceColumns, source.sourceRows,
                                 grid.nodeCountX, grid.nodeCountY, source.overviewColumns,
                                 source.overviewRows);
}

TerravaDocument::TerravaDocument() : grid(makeBuiltinSample()) {}

namespace {

raster::RasterRequest requestOf(const RasterOptions& options) {
    raster::RasterRequest request;
    request.band = options.band;
    request.variable = options.variable;
    request.limits = options.limits;
    return request;
}

LoadResult variableChoice(const raster::RasterResult& refused) {
    LoadResult result = wholeMessage(refused.reason);
    result.variables = refused.variables;
    return result;
}

FunctionRead refusedRead(LoadResult result) {
    FunctionRead read;
    read.result = std::move(result);
    return read;
}

FunctionRead rasterRead(const raster::RasterResult& r, const std::string& path,
                        const RasterOptions& options) {
    if (r.ok) return functionOfRaster(r.grid, path, options.style);
    if (!r.variables.empty()) return refusedRead(variableChoice(r));
    LoadResult refused = wholeMessage(r.reason);
    refused.cancelled = r.cancelled;
    if (!r.cancelled) refused.refusedSource = r.refusedSource;
    return refusedRead(std::move(refused));
}

}  // namespace

FunctionRead functionOfRaster(const raster::RasterGrid& raster, const std::string& file,
                              const RasterStyle& style) {
    FunctionRead read;
    std::string why;
    if (!functionFromRaster(raster, style, read.function, why)) {
        read.result = wholeMessage(file + ": " +
                                   (why.empty() ? "not enough memory to show this raster" : why));
        return read;
    }
    read.source = FunctionSource{true,
                                 file,
                                 raster.reduction,
                                 raster.sourceColumns,
                                 raster.sourceRows,
                                 raster.coordinateSystem,
                                 raster.valueUnits,
                                 raster.band,
                                 raster.bandCount,
                                 raster.stepDate,
                                 raster.variable,
                                 raster.overviewColumns,
                                 raster.overviewRows};
    read.result.ok = true;
    return read;
}

FunctionRead readFunction(const std::string& path, const RasterOptions& options) {
    // A name only GDAL opens (raster::isGdalName) is read as a raster alone.
    if (raster::isGdalName(path))
        return rasterRead(raster::readRaster(path, requestOf(options)), path, options);
    FirstRead first = readForDataFile(path);
    if (!first.notAFile.empty()) return refusedRead(refused(kCannotRead, 0, first.notAFile));
    if (first.noMemory) return refusedRead(refused("Not enough memory to read this file."));
    if (first.error != 0) return refusedRead(cannotRead(first.error));
    if (first.empty) return refusedRead(refused(kEmptyFile));
    GridReadResult& read = first.read;
    const std::string& text = first.text;
    if (read.ok) {
        FunctionRead taken;
        taken.function = std::move(read.grid);
        taken.source.file = path;
        taken.result.ok = true;
        return taken;
    }
    LoadResult native = refused(std::move(read.reason), read.line, std::move(read.detail));
    if (native.reason != kWrongFileFormat) return refusedRead(std::move(native));

    std::string why;
    if (raster::isRaster(path, &why, options.limits)) {
        raster::RasterResult r = raster::readRaster(path, requestOf(options));
        // A file that starts like a data file keeps the data file's reason, unless the
        // raster's read was stopped or asks for a choice.
        if (r.ok || !r.variables.empty() || r.cancelled || !startsLikeDataFile(text))
            return rasterRead(r, path, options);
        return refusedRead(std::move(native));
    }
    if (startsLikeDataFile(text)) return refusedRead(std::move(native));
    return refusedRead(wholeMessage(
        raster::neitherReadableText(path, "Terrava data file", whereAndWhat(native), why)));
}

LoadResult TerravaDocument::openFile(const std::string& path) {
    return take(readFunction(path, rasterOptions));
}

LoadResult TerravaDocument::take(FunctionRead&& read) {
    if (!read.result.ok) return std::move(read.result);
    grid = std::move(read.function);
    source = std::move(read.source);
    // A new file's steps and range are its own.
    steps_.reset();
    fixedRange.reset();
    freshlyLoaded = true;
    notify(DocumentChange::Loaded);
    return std::move(read.result);
}

raster::RasterRequest TerravaDocument::rasterRequest() const {
    return requestOf(rasterOptions);
}

LoadResult TerravaDocument::loadText(std::string_view text, const GridLimits& limits) {
    if (text.empty()) return refused(kEmptyFile);
    GridReadResult read = readGridFile(text, limits);
    if (!read.ok) return refused(std::move(read.reason), read.line, std::move(read.detail));
    grid = std::move(read.grid);
    source = FunctionSource{};
    freshlyLoaded = true;
    notify(DocumentChange::Loaded);
    LoadResult loaded;
    loaded.ok = true;
    return loaded;
}

LoadResult TerravaDocument::loadRaster(const raster::RasterGrid& raster, const std::string& file) {
    return take(functionOfRaster(raster, file, rasterOptions.style));
}

raster::LevelSettings TerravaDocument::levelSettings() const {
    return {rasterOptions.style.levelRule(), rasterOptions.style.range};
}

LoadResult TerravaDocument::setLevels(const raster::LevelSettings& settings) {
    const RasterStyle before = rasterOptions.style;
    RasterStyle& style = rasterOptions.style;
    style.levelCount = settings.rule.count;
    style.interval = settings.rule.interval;
    style.offset = settings.rule.offset;
    style.levelList = settings.rule.list;
    style.indexEvery = settings.rule.indexEvery;
    style.range = settings.range;
    if (!source.raster) {
        LoadResult kept;
        kept.ok = true;
        return kept;
    }
    LoadResult shown = showStep(source.band);
    if (!shown.ok) style = before;
    return shown;
}

LoadResult TerravaDocument::showStep(int band) {
    if (!source.raster) return wholeMessage("only a raster has steps");
    const std::string file = source.file;
    if (!steps_ || stepsFile_ != file) {
        auto opened = std::make_unique<raster::RasterSource>();
        const raster::RasterResult r = opened->open(file, rasterRequest());
        if (!r.ok) return wholeMessage(r.reason);
        steps_ = std::move(opened);
        stepsFile_ = file;
    }
    const raster::RasterResult read = steps_->read(band);
    if (!read.ok) return wholeMessage(read.reason);
    RasterStyle style = rasterOptions.style;
    if (fixedRange) style.range = fixedRange;
    GridFunction function;
    std::string why;
    if (!functionFromRaster(read.grid, style, function, why)) {
        return wholeMessage(file + ": " +
                            (why.empty() ? "not enough memory to show this raster" : why));
    }
    grid = std::move(function);
    source.band = read.grid.band;
    source.bandCount = read.grid.bandCount;
    source.stepDate = read.grid.stepDate;
    notify(DocumentChange::Stepped);
    LoadResult shown;
    shown.ok = true;
    return shown;
}

void TerravaDocument::newDocument() {
    notify(DocumentChange::Renewed);
}

}  // namespace terrava
