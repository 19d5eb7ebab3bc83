/*
 * Runs the export as a fixed sequence: set up the field, read the file if one is named, apply the
 * parameters if the command line sets any, then write the samples. Each step works on the same
 * VectorField, so later ones override earlier ones, and the first failure ends the run with a
 * message and status 1.
 */
#include "quivera/ui/data_export.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

#include "quivera/field/field_file.h"
#include "quivera/field/field_setup.h"
#include "quivera/field/levels.h"
#include "quivera/field/parameters.h"
#include "quivera/field/resample.h"

namespace quivera {
namespace {

int refuse(std::ostream& err, const std::string& message) {
    err << kProgramName << ": " << message << '\n';
    return 1;
}

// The parameters as the dialog would show them, with the command line's texts typed
// over the ones it names.
ParameterValues commandLineParameters(const VectorField& field, const CommandLine& line) {
    // Starting from the field's current texts lets an option that was not given keep the value
    // from the file or the initial setup.
    ParameterTexts texts = parameterTextsOf(field);
    if (line.xFunction) texts.xFunction = *line.xFunction;
    if (line.yFunction) texts.yFunction = *line.yFunction;
    if (line.domain) {
        texts.xMin = (*line.domain)[0];
        texts.xMax = (*line.domain)[1];
        texts.yMin = (*line.domain)[2];
        texts.yMax = (*line.domain)[3];
    }
    if (line.steps) {
        texts.xSteps = (*line.steps)[0];
        texts.ySteps = (*line.steps)[1];
    }
    if (line.levels) texts.levelCount = *line.levels;
    if (line.probability) texts.probability = *line.probability;
    // The two flags tell the reader which formulas were typed on the command line.
    return readParameterTexts(texts, line.xFunction.has_value(), line.yFunction.has_value());
}

}  // namespace

void writeFieldData(const VectorField& field, std::FILE* out) {
    std::fprintf(out, "%s\n", kDataHeader);
    // Both loops include their upper limit: 2 intervals have 3 grid points, so a grid of 2 by 2
    // gives 9 lines after the header.
    for (int i = 0; i <= field.ySteps; ++i) {
        const double y = sampleY(field, i);
        for (int j = 0; j <= field.xSteps; ++j) {
            const VectorSample v = field.vectors[i][j];
            const float magnitude = field.magnitudes[i][j];
            // Nine significant digits are enough to read a float back exactly.
            std::fprintf(out, "%d,%d,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%d,%d\n", i, j,
                         double{sampleX(field, j)}, y, double{v.vx}, double{v.vy},
                         double{magnitude}, double{field.angles[i][j]},
                         field.visible[i][j] != 0 ? 1 : 0, bandOf(field, magnitude));
        }
    }
}

int runDataExport(const CommandLine& line, std::ostream& out, std::ostream& err) {
    std::ostream* trace = line.traceFormulas ? &out : nullptr;
    VectorField field;
    if (FieldResult started = initializeField(field, trace); !started)
        return refuse(err, started.message);
    if (line.file) {
        if (FieldResult read = readFieldFile(field, line.file->c_str()); !read)
            return refuse(err, read.message);
    }
    // With no parameter given nothing is checked: a file's C0 below the dialog's range
    // stays acceptable.
    if (line.setsParameters()) {
        if (FieldResult applied = applyParameters(field, commandLineParameters(field, line), trace);
            !applied) {
            return refuse(err, applied.message);
        }
    }
    // The trace goes through a C++ stream and the data through stdio, so the trace is flushed
    // first to come out ahead of the CSV.
    out.flush();

    const std::string& path = *line.exportData;
    if (path == "-") {
        writeFieldData(field, stdout);
        if (std::fflush(stdout) != 0 || std::ferror(stdout))
            return refuse(err, "cannot write the standard output");
        return 0;
    }
    // "x": create a new file, never replace one.
    std::FILE* file = std::fopen(path.c_str(), "wx");
    if (file == nullptr) return refuse(err, "cannot write " + path + ": " + std::strerror(errno));
    writeFieldData(field, file);
    // Read before fclose, after which the stream may no longer be used. fclose can fail too, when
    // it writes out the last buffered data.
    const bool failed = std::ferror(file) != 0;
    if (std::fclose(file) != 0 || failed) {
        // Saved first, since remove may change errno; the incomplete file is then deleted.
        const int error = errno;
        std::remove(path.c_str());
        return refuse(err, "cannot write " + path + ": " + std::strerror(error));
    }
    return 0;
}

}  // namespace quivera
