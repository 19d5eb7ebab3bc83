#include "isoline/ui/isoline_export.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include "isoline/contour/colour_scale.h"
#include "isoline/contour/draw_isolines.h"

namespace isoline {

void CsvIsolineWriter::writeHeader(std::FILE* out) {
    std::fputs("level_index,level,x0,y0,x1,y1\n", out);
}

void CsvIsolineWriter::moveTo(float x, float y) {
    currentX = x;
    currentY = y;
}

void CsvIsolineWriter::lineTo(float x, float y) {
    std::fprintf(out, "%d,%.9g,%.9g,%.9g,%.9g,%.9g\n", levelIndex, static_cast<double>(level),
                 static_cast<double>(currentX), static_cast<double>(currentY),
                 static_cast<double>(x), static_cast<double>(y));
    currentX = x;
    currentY = y;
}

bool writeIsolines(MeshDocument& document, const CommandLine& options, std::FILE* out,
                   std::string& reason) {
    Mesh* mesh = document.GetMesh();
    if (mesh == nullptr) {
        reason = "no mesh loaded";
        return false;
    }
    try {
        // As the view does: the scale comes from the mesh as loaded, the mode is set before
        // any zoom, and each zoom cuts the window from the whole mesh.
        const int n = document.levelCount();
        std::vector<gdi::ColorWord> colours(static_cast<std::size_t>(n) + 1);
        std::vector<float> levels(static_cast<std::size_t>(n));
        ColourScale scale(mesh);
        scale.build(n, colours, levels);
        mesh->setInterpolationMode(options.mode);
        for (WorldRect rect : options.zooms) {
            mesh->setWindow(rect);
        }

        // One level at a time, so that each row knows its level; the order of the rows is
        // the order of a single drawIsolines call over all levels.
        CsvIsolineWriter::writeHeader(out);
        CsvIsolineWriter writer(out);
        const MeshWindow window = mesh->window();
        for (int i = 0; i < n; ++i) {
            writer.setLevel(i, levels[i]);
            drawIsolines(window, std::span<const float>(&levels[i], 1), false, 0.0f,
                         options.buildType, writer);
        }
        if (options.hasExtraLevel) {
            writer.setLevel(n, options.extraLevel);
            drawIsolines(window, {}, true, options.extraLevel, options.buildType, writer);
        }
    } catch (const std::bad_alloc&) {
        reason = "not enough memory";
        return false;
    }
    return true;
}

bool exportIsolines(MeshDocument& document, const CommandLine& options, std::string& reason) {
    const std::string& path = options.isolinesOut;
    if (path == "-") {
        const bool written = writeIsolines(document, options, stdout, reason);
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            reason = "cannot write to standard output";
            return false;
        }
        return written;
    }
    // "x": create the file, and fail if it exists already.
    std::FILE* out = std::fopen(path.c_str(), "wx");
    if (out == nullptr) {
        reason = errno == EEXIST ? path + " already exists (it is never overwritten)"
                                 : "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    bool written = writeIsolines(document, options, out, reason);
    const bool failed = std::ferror(out) != 0;
    if (std::fclose(out) != 0 || failed) {
        if (written) {
            reason = "cannot write " + path;
        }
        written = false;
    }
    if (!written) {
        std::remove(path.c_str());
    }
    return written;
}

}  // namespace isoline
