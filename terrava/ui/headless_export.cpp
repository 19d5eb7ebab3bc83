#include "terrava/ui/headless_export.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/gdi/png_io.h"
#include "terrava/isolines/isoline_segments.h"
#include "terrava/model/terrava_document.h"
#include "terrava/ui/picture.h"

namespace terrava {
namespace {

// A file created by this run, removed again unless the run succeeds, so a
// failed export leaves nothing half-written behind.
class NewFile {
public:
    NewFile() = default;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile() {
        if (!path_.empty() && !kept_) ::unlink(path_.c_str());
    }

    // Creates the file, failing if it exists already.
    bool create(const std::string& path, std::string& reason) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd < 0) {
            reason = errno == EEXIST ? path + " already exists (it is never overwritten)"
                                     : "cannot write " + path + ": " + std::strerror(errno);
            return false;
        }
        ::close(fd);
        path_ = path;
        return true;
    }
    // Takes charge of a file this run has just written.
    void adopt(const std::string& path) { path_ = path; }
    void keep() { kept_ = true; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool kept_ = false;
};

int fail(std::FILE* err, const std::string& reason) {
    std::fprintf(err, "terrava: %s\n", reason.c_str());
    return 1;
}

}  // namespace

bool writeIsolineCsv(std::FILE* out, const GridFunction& grid, bool useParabolic, std::span<const double> userLevels) {
    bool ok = std::fputs("value,x1,y1,x2,y2\n", out) >= 0;
    forEachIsolineSegment(grid, useParabolic, userLevels, [&](double value, const Line& s) {
        if (ok) {
            ok = std::fprintf(out, "%.17g,%.17g,%.17g,%.17g,%.17g\n", value, s.p1.x, s.p1.y, s.p2.x, s.p2.y) > 0;
        }
    });
    return ok && std::fflush(out) == 0 && !std::ferror(out);
}

int runExport(const TerravaOptions& options, std::FILE* err) {
    TerravaDocument document;
    if (!options.file.empty()) {
        const LoadResult load = document.openFile(options.file);
        if (!load.ok) return fail(err, load.reason);
    }
    TerravaViewState view;
    if (!initialUpdate(document.grid, view)) return fail(err, "not enough memory for the map images");
    applyOptions(options, view);

    // Claim the CSV name before the PNG is written (writePng itself creates
    // its file afresh), so that a name already taken stops the export before
    // anything is written; a later failure removes what this run wrote.
    std::string reason;
    NewFile png, csv;
    const bool csvToStdout = options.exportIsolines == "-";
    if (!options.exportIsolines.empty() && !csvToStdout && !csv.create(options.exportIsolines, reason)) {
        return fail(err, reason);
    }
    if (!options.exportPng.empty()) {
        const gdi::Surface picture = renderPicture(document.grid, view);
        if (picture.isEmpty()) return fail(err, "not enough memory for the drawing");
        const gdi::PngResult written = gdi::writePng(picture, options.exportPng);
        if (!written.ok) return fail(err, written.reason);
        png.adopt(options.exportPng);
    }
    if (!options.exportIsolines.empty()) {
        std::FILE* out = csvToStdout ? stdout : std::fopen(csv.path().c_str(), "w");
        if (out == nullptr) return fail(err, "cannot write " + csv.path() + ": " + std::strerror(errno));
        bool ok = writeIsolineCsv(out, document.grid, view.useParabolic, view.userLevels);
        if (!csvToStdout) ok = std::fclose(out) == 0 && ok;
        if (!ok) return fail(err, "cannot write " + (csvToStdout ? std::string("standard output") : csv.path()));
    }
    png.keep();
    csv.keep();
    return 0;
}

}  // namespace terrava
