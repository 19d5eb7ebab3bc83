#pragma once
// The document of Quivera without any window: the one field of the program and what
// opening a field file, starting a new document and the parameters dialog's OK do to
// it. The window's document class wraps it; the command line and the tests use it as
// it is. Every change that succeeds is told to the observer (the view), which then
// rebuilds its picture; a change that fails leaves the field as it was and tells
// nobody.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "quivera/field/data_field.h"
#include "quivera/field/field_result.h"
#include "quivera/field/parameter_history.h"
#include "quivera/field/parameter_preview.h"
#include "quivera/field/parameters.h"
#include "quivera/field/preview_sampling.h"
#include "quivera/field/random_source.h"
#include "quivera/field/vector_field.h"

namespace quivera {

enum class FieldChange {
    Loaded,      // a field file was read
    Reset,       // a new document: the view's display state starts afresh too
    Parameters,  // the parameters were applied
};

struct LoadResult {
    bool ok = false;
    std::string reason;      // "bad file format", or why the file cannot be read; empty on success
    std::string detail;      // for a malformed file: where and what was wrong ("line 2: ...")
    bool namesFile = false;  // the reason names the file itself (a field of data's)
};

// A failed load's message box: the reason, and below it the file with where and what
// was wrong ("bad file format\nFILE: line 2: ...").
std::string messageBoxText(const LoadResult& result, std::string_view file);
// One line for the command line: "FILE: bad file format: line 2: ..." (the reason alone
// when it names the file itself).
std::string commandLineText(const LoadResult& result, std::string_view file);

class QuiveraDocument {
public:
    using Observer = std::function<void(FieldChange)>;

    // The field as the program starts: every default, a 30 x 20 grid. trace receives
    // the formula translator's trace when given; random is the generator the thinning
    // draws from (tests give their own).
    explicit QuiveraDocument(std::ostream* trace = nullptr,
                             RandomSource& random = sharedRandomSource());
    QuiveraDocument(const QuiveraDocument&) = delete;
    QuiveraDocument& operator=(const QuiveraDocument&) = delete;

    // One observer (the view); an empty one detaches it.
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    VectorField& field() { return field_; }
    const VectorField& field() const { return field_; }

    // Reads a field file into the field (File > Open); a file that is none but a raster
    // GDAL reads opens as a field of data holding both components (data_field.h), read
    // with dataRequest's band, level and limits.
    LoadResult load(const std::string& path);
    // Reads a field of data (--u and --v, or a file holding both) and shows it; on
    // failure the field is unchanged.
    LoadResult loadData(const DataRequest& request);
    // What load() reads rasters with: the band, the GRIB level, the limits.
    DataRequest dataRequest;
    // The levels' rule, a fixed range ([low, high], low < high) or none, and the band
    // colours; the levels follow at once, and with colours the table is made anew.
    void setBands(BandRule rule, std::optional<std::pair<float, float>> range,
                  std::optional<BandColours> colours);
    // Whether the last load read a raster (not a file of Quivera's own): Save must then
    // ask for a new file rather than write over the raster.
    bool loadedRaster() const { return loadedRaster_; }
    // File > New: every parameter back to its default except the grid size.
    LoadResult newDocument();
    // The parameters dialog's OK: the checks in order, then all values at once.
    FieldResult applyParameters(const ParameterValues& values);
    // The dialog's live preview of one edit (see parameter_preview.h); whether the field
    // changed.
    bool previewParameter(ParameterEdit edit, const std::string& text);
    // A preview sampled away from the field (see preview_scheduler.h), moved into it;
    // whether the field changed.
    bool commitSampled(SampledField&& sampled);

    // Whether a parameter changed since the field was last read, started afresh or
    // saved: the document then holds work that a Save would keep.
    bool modified() const { return modified_; }
    void setModified(bool modified);

    // One session of the parameters dialog, from its opening to its closing: when it
    // left the parameters changed (by OK, or by previews left in place), that is one
    // step of the undo history.
    void beginParameterSession();
    void endParameterSession();
    // Edit > Undo and Edit > Redo: the parameters as they were before (after) the step,
    // the field sampled again. A load or a new document clears the history. Fails, with
    // nothing changed, only when the memory for the grid cannot be had.
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    FieldResult undo();
    FieldResult redo();

private:
    void notify(FieldChange change) const;

    void changedParameters(bool changed);
    FieldResult restoreParameters(const std::string& text);
    void markClean();

    FieldResult applyDataParameters(const ParameterValues& values);
    static bool savedDataFile(const std::string& path, std::string& text);
    LoadResult loadDataFile(const std::string& text);

    VectorField field_;
    DataPair data_;  // a field of data's components, whole: a new domain takes from them
    std::ostream* trace_;
    Observer observer_;
    bool modified_ = false;
    bool loadedRaster_ = false;
    std::string cleanText_;  // the parameters as last read, started afresh or saved
    ParameterHistory history_;
    std::string sessionStart_;  // the parameters as the open dialog found them
    bool inSession_ = false;
};

}  // namespace quivera
