/*
 * Holds the one field and swaps or alters it on request: loads, a new document, the dialog's
 * values, previews, undo and redo. A load reads everything that can fail first, then sets the kept
 * data pair, takes the result as the clean state, empties the history and only then notifies, so
 * an observer finds the document consistent. Parameter changes instead compare a snapshot taken
 * before with the field after, to decide whether the document is modified. The text form of the
 * field serves both as the clean baseline and as the steps of the history. A field of data takes
 * its own path through the parameters and stays out of previews and history.
 */
#include "quivera/field/quivera_document.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <tuple>

#include "platform/base/input_file.h"
#include "platform/raster/raster_files.h"
#include "platform/raster/raster_reader.h"
#include "quivera/field/data_file.h"
#include "quivera/field/field_file.h"
#include "quivera/field/field_file_writer.h"
#include "quivera/field/field_setup.h"
#include "quivera/field/levels.h"
#include "quivera/field/parameters.h"

namespace quivera {
namespace {

// Leaves namesFile false, so the two text functions add the file's name to these reasons
// themselves.
LoadResult loadResultOf(FieldResult&& result) {
    return {result.ok, std::move(result.message), std::move(result.detail)};
}

// Everything a field file keeps of a field: when none of it differs, nothing changed.
auto savedParametersOf(const VectorField& f) {
    // The tuple holds copies, not references, so a snapshot taken before a change still has the
    // old values when it is compared afterwards.
    return std::tuple(f.xMin, f.xMax, f.yMin, f.yMax, f.xSteps, f.ySteps, f.c0, f.levelCount,
                      f.colors, f.arrowDx, f.arrowDy, f.probability, f.legendFraction, f.xFormula,
                      f.yFormula);
}

}  // namespace

std::string messageBoxText(const LoadResult& result, std::string_view file) {
    if (result.namesFile) return result.reason;
    std::string text = result.reason + "\n" + std::string(file);
    if (!result.detail.empty()) text += ": " + result.detail;
    return text;
}

std::string commandLineText(const LoadResult& result, std::string_view file) {
    if (result.namesFile) return result.reason;
    std::string text = std::string(file) + ": " + result.reason;
    if (!result.detail.empty()) text += ": " + result.detail;
    return text;
}

QuiveraDocument::QuiveraDocument(std::ostream* trace, RandomSource& random) : trace_(trace) {
    // The generator comes first because sampling a new grid draws from it whenever the probability
    // is not 1. Only its address is kept, so it must outlive the document.
    field_.random = &random;
    // A 30 x 20 grid and the default formulas always fit and always translate.
    (void)initializeField(field_, trace_);
    markClean();
}

void QuiveraDocument::notify(FieldChange change) const {
    // Calling an empty std::function throws, and having no observer is a normal state.
    if (observer_) observer_(change);
}

// Tries the readings in a fixed order: a GDAL name, a saved field of data, a field file, and last
// a raster.
LoadResult QuiveraDocument::load(const std::string& path) {
    if (raster::isGdalName(path)) {
        // Works on a copy, so the document's standing settings never pick up the path of one load.
        DataRequest request = dataRequest;
        request.file = path;
        return loadData(request);
    }
    std::string saved;
    if (savedDataFile(path, saved)) {
        LoadResult result = loadDataFile(saved);
        // The saved file is Quivera's own even though its components come from other files. After
        // a failure the flag still describes the field that stays on show.
        if (result.ok) loadedRaster_ = false;
        return result;
    }
    LoadResult result = loadResultOf(readFieldFile(field_, path.c_str()));
    if (!result.ok) {
        // Only a wrong format leads on to the raster reader; any other failure keeps the field
        // file reader's own reason.
        if (result.reason != kBadFileFormat || !raster::isRaster(path, nullptr, dataRequest.limits))
            return result;
        DataRequest request = dataRequest;
        request.file = path;
        return loadData(request);
    }
    // What an earlier field of data left behind must go, or the new formulas would share the
    // document with its components.
    field_.data = {};
    data_ = {};
    loadedRaster_ = false;
    markClean();
    history_.clear();
    notify(FieldChange::Loaded);
    return result;
}

// Whether path is a saved field of data (data_file.h), and then its text. Only a regular
// file is looked into, and only its first bytes unless they are the marker.
bool QuiveraDocument::savedDataFile(const std::string& path, std::string& text) {
    if (!base::notAFileReason(path).empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    constexpr std::size_t kMost = 1 << 20;  // far beyond any such file
    char buffer[4096];
    std::string read;
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        read.append(buffer, got);
        // Once 64 bytes are in without the marker, reading ends: a large raster costs one chunk of
        // 4096 bytes. A shorter file is read to its end and judged after the loop.
        if (read.size() >= 64 && !isDataFileText(read)) break;
        // Stops just past the limit rather than at it, so loadDataFile can tell an overlong file
        // from one that fits: 256 full chunks make exactly 1048576 bytes and pass, one more chunk
        // makes 1052672 and is refused there.
        if (read.size() > kMost) break;
    }
    std::fclose(file);
    if (!isDataFileText(read)) return false;
    text = std::move(read);
    return true;
}

LoadResult QuiveraDocument::loadDataFile(const std::string& text) {
    DataFileContents contents;
    if (text.size() > (1u << 20))
        return {false, kBadFileFormat, "the file is too long for a saved field of data"};
    const FieldResult parsed = parseDataFile(text, contents);
    if (!parsed) return loadResultOf(FieldResult(parsed));
    DataPair pair;
    // The limits are the document's, set before the components are read.
    contents.request.limits = dataRequest.limits;
    const DataRead read = readDataPair(contents.request, pair);
    // The last value marks the reason as already naming the file, so it is shown alone.
    if (!read.ok) return {false, read.reason, {}, true};
    std::optional<DataWindow> window;
    if (contents.domain)
        window = DataWindow{(*contents.domain)[0], (*contents.domain)[1], (*contents.domain)[2],
                            (*contents.domain)[3]};
    // The last step that can fail, so the saved settings are written only after it. It also needs
    // the pair before that is moved into data_.
    LoadResult result = loadResultOf(takeDataPair(field_, pair, window ? &*window : nullptr));
    if (!result.ok) return result;
    field_.spacing = contents.spacing;
    field_.c0 = contents.c0;
    field_.arrowDx = contents.arrowDx;
    field_.arrowDy = contents.arrowDy;
    field_.legendFraction = legendFractionOf(contents.legendWidth);
    field_.levelCount = static_cast<std::int16_t>(contents.levelCount);
    // Makes one slot per level for the count just set, before the levels are computed.
    field_.levels.assign(static_cast<std::size_t>(contents.levelCount), 0.0f);
    field_.colors = contents.colors;
    field_.bandRule = contents.bandRule;
    field_.fixedRange = contents.range.has_value();
    if (contents.range) {
        field_.rangeLow = contents.range->first;
        field_.rangeHigh = contents.range->second;
    }
    field_.bandColours = contents.bandColours;
    // False keeps the colours just read from the file; true would make the table anew.
    updateLevels(field_, false);
    data_ = std::move(pair);
    markClean();
    history_.clear();
    notify(FieldChange::Loaded);
    return result;
}

// Fills a local pair, so a failed read leaves the previous field and its components in place. The
// null window takes no part of the nodes in particular.
LoadResult QuiveraDocument::loadData(const DataRequest& request) {
    DataPair pair;
    const DataRead read = readDataPair(request, pair);
    if (!read.ok) return {false, read.reason, {}, true};
    LoadResult result = loadResultOf(takeDataPair(field_, pair, nullptr, request.threads));
    if (!result.ok) return result;
    data_ = std::move(pair);
    loadedRaster_ = true;
    markClean();
    history_.clear();
    notify(FieldChange::Loaded);
    return result;
}

void QuiveraDocument::setBands(BandRule rule, std::optional<std::pair<float, float>> range,
                               std::optional<BandColours> colours) {
    field_.bandRule = rule;
    field_.fixedRange = range.has_value();
    if (range) {
        field_.rangeLow = range->first;
        field_.rangeHigh = range->second;
    }
    // Without new colours the present ones stay, and the table is not rebuilt below.
    if (colours) field_.bandColours = *colours;
    updateLevels(field_, colours.has_value());
    notify(FieldChange::Parameters);
}

// A field of data keeps its nodes and formulas: the domain zooms into the nodes, and the
// arrows', levels' and legend's parameters apply as for formulas.
FieldResult QuiveraDocument::applyDataParameters(const ParameterValues& values) {
    // Pins what the dialog cannot change in a field of data to the field's present values, so the
    // common checks can run on the rest.
    ParameterValues v = values;
    v.xEdited = false;
    v.yEdited = false;
    v.xSteps = field_.xSteps;
    v.ySteps = field_.ySteps;
    v.probability = field_.probability;
    CheckedFormulas formulas;
    FieldResult checked = checkParameters(v, formulas, nullptr);
    if (!checked) return checked;
    const auto before = savedParametersOf(field_);
    // Nodes are taken again only when an edge moved, and from the whole pair rather than the
    // present field: after zooming from 0..10 to 2..4, a domain of 0..10 brings the outer nodes
    // back. This can fail, so it precedes the other assignments.
    if (v.xMin != field_.xMin || v.xMax != field_.xMax || v.yMin != field_.yMin ||
        v.yMax != field_.yMax) {
        const DataWindow window{v.xMin, v.xMax, v.yMin, v.yMax};
        FieldResult taken = takeDataPair(field_, data_, &window);
        if (!taken) return taken;
    }
    field_.legendFraction = legendFractionOf(v.legendWidth);
    field_.c0 = v.c0;
    field_.arrowDx = v.arrowDx;
    field_.arrowDy = v.arrowDy;
    // An unchanged count leaves the colour table alone.
    if (v.levelCount != field_.levelCount) {
        field_.levelCount = static_cast<std::int16_t>(v.levelCount);
        updateLevels(field_, true);
    }
    changedParameters(savedParametersOf(field_) != before);
    return FieldResult::success();
}

LoadResult QuiveraDocument::newDocument() {
    LoadResult result = loadResultOf(resetField(field_, trace_));
    if (!result.ok) return result;
    data_ = {};
    loadedRaster_ = false;
    markClean();
    history_.clear();
    notify(FieldChange::Reset);
    return result;
}

FieldResult QuiveraDocument::applyParameters(const ParameterValues& values) {
    if (field_.isData()) return applyDataParameters(values);
    const auto before = savedParametersOf(field_);
    // The qualifier is needed: inside the class the plain name finds this method and hides the
    // free function.
    FieldResult result = quivera::applyParameters(field_, values, trace_);
    if (result.ok) changedParameters(savedParametersOf(field_) != before);
    return result;
}

bool QuiveraDocument::previewParameter(ParameterEdit edit, const std::string& text) {
    // A field of data is not sampled: its parameters apply on OK.
    if (field_.isData()) return false;
    const auto before = savedParametersOf(field_);
    const bool changed = quivera::previewParameter(field_, edit, text, trace_);
    if (changed) changedParameters(savedParametersOf(field_) != before);
    return changed;
}

bool QuiveraDocument::commitSampled(SampledField&& sampled) {
    // Samples of formulas must not replace the nodes of a field of data.
    if (field_.isData()) return false;
    const auto before = savedParametersOf(field_);
    const bool changed = quivera::commitSampled(field_, std::move(sampled));
    if (changed) changedParameters(savedParametersOf(field_) != before);
    return changed;
}

// The view hears of every change that samples or colours the field again, even one that
// ends where the field started.
void QuiveraDocument::changedParameters(bool changed) {
    // Sets the flag but never clears it: changing c0 from 1 to 2 and back to 1 leaves the document
    // modified, as each step differed from the one before.
    if (changed) modified_ = true;
    notify(FieldChange::Parameters);
}

void QuiveraDocument::markClean() {
    modified_ = false;
    // restoreParameters compares against this text, so it must be renewed whenever the flag is
    // cleared.
    cleanText_ = fieldFileText(field_);
}

// Clearing also makes the present parameters the new baseline, as a save needs.
void QuiveraDocument::setModified(bool modified) {
    if (modified)
        modified_ = true;
    else
        markClean();
}

void QuiveraDocument::beginParameterSession() {
    sessionStart_ = fieldFileText(field_);
    inSession_ = true;
}

void QuiveraDocument::endParameterSession() {
    // An end without a beginning records nothing.
    if (!inSession_) return;
    inSession_ = false;
    // The history steps back through field files, which hold no data.
    if (field_.isData()) {
        sessionStart_.clear();
        return;
    }
    std::string now = fieldFileText(field_);
    // However many previews a session ran, it yields one step at most, and none when the text came
    // back to its start.
    if (now != sessionStart_) history_.record(std::move(sessionStart_), std::move(now));
    sessionStart_.clear();
}

FieldResult QuiveraDocument::undo() {
    if (!history_.canUndo()) return FieldResult::success();
    FieldResult result = restoreParameters(history_.undoTarget());
    // The history moves only after the restore succeeded, so a failed undo can be tried again.
    if (result) history_.undone();
    return result;
}

FieldResult QuiveraDocument::redo() {
    if (!history_.canRedo()) return FieldResult::success();
    FieldResult result = restoreParameters(history_.redoTarget());
    if (result) history_.redone();
    return result;
}

// Read back as a field file is read: every parameter exactly, the field sampled again.
FieldResult QuiveraDocument::restoreParameters(const std::string& text) {
    // The reader works on a stream, so the text passes through a temporary file, which the system
    // removes on closing.
    std::FILE* file = std::tmpfile();
    if (file == nullptr) return FieldResult::failure(std::strerror(errno));
    // The flush brings a write error, such as a full disk, to light before anything is read back
    // into the field.
    const bool written =
        std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    // A stream must be repositioned between writing and reading, and the reader has to start at
    // the first byte.
    std::rewind(file);
    FieldResult result =
        written ? readFieldFile(field_, file) : FieldResult::failure(std::strerror(errno));
    std::fclose(file);
    if (!result) return result;
    // Computed afresh in both directions: undoing back to the saved parameters makes the document
    // clean again, and undoing past them makes it modified.
    modified_ = fieldFileText(field_) != cleanText_;
    notify(FieldChange::Parameters);
    return result;
}

}  // namespace quivera
