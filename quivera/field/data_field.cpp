/*
 * Finds the two components of a vector field in raster sources, reads them and builds the field's
 * vectors, magnitudes and angles. Reading and building are separate: readDataPair fills a pair,
 * and takeDataPair leaves that pair unchanged, so it can serve again for another window. The
 * components come from two named sources or else from one file, as a recognised pair of variables,
 * as GRIB messages at one level or as two bands. All these ways end in the same grid check before
 * the pair is changed. Failures travel back as a reason in the result.
 */
#include "quivera/field/data_field.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <new>

#include "platform/base/c_number.h"
#include "platform/base/parallel.h"
#include "platform/base/usable_cores.h"
#include "quivera/field/data_file.h"
#include "quivera/field/levels.h"
#include "quivera/field/resample.h"

namespace quivera {
namespace {

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The standard_name GDAL puts first in a variable's description: "eastward_wind (32-bit
// floating-point)" gives "eastward_wind".
std::string standardNameOf(const raster::RasterVariable& variable) {
    const std::string& d = variable.description;
    // Without a space, find gives npos and substr takes the whole description. An empty
    // description gives an empty name, which matches no prefix.
    const std::size_t end = d.find(' ');
    return lowered(d.substr(0, end));
}

// The usual names of the x and y components, lower case.
constexpr const char* kUsualPairs[][2] = {
    {"u", "v"}, {"uwnd", "vwnd"}, {"ugrd", "vgrd"}, {"u10", "v10"}, {"uo", "vo"},
};

std::string number(double value) {
    return base::formatGeneral(value, 6);
}

std::string gridText(const raster::RasterGrid& g) {
    return std::to_string(g.columns) + " x " + std::to_string(g.rows) + " nodes, x " +
           number(g.xs.front()) + " to " + number(g.xs.back()) + ", y " + number(g.ys.front()) +
           " to " + number(g.ys.back());
}

// Both axes must have at least one node when their sizes agree, as the ends are read before the
// loop.
bool sameAxis(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    // The tolerance goes with the axis's length: coordinates from 0 to 360 may differ by 3.6e-7.
    // The floor keeps it above zero for an axis of one node. The negated comparison below makes a
    // NaN count as a difference.
    const double reach = std::max(std::fabs(a.back() - a.front()), 1e-300);
    for (std::size_t k = 0; k < a.size(); ++k)
        if (!(std::fabs(a[k] - b[k]) <= 1e-9 * reach)) return false;
    return true;
}

DataRead failed(std::string reason, bool cancelled = false) {
    DataRead read;
    read.reason = std::move(reason);
    read.cancelled = cancelled;
    return read;
}

raster::RasterRequest requestOf(const DataRequest& request) {
    raster::RasterRequest r;
    r.band = request.band;
    r.limits = request.limits;
    return r;
}

// One component's source opened, its band not read yet.
DataRead openComponent(const std::string& source, const DataRequest& request,
                       raster::RasterSource& opened) {
    raster::RasterResult r = opened.open(source, requestOf(request));
    if (!r.ok) {
        // A failed open that lists variables means that the source holds several and none was
        // chosen. Here the user named the source, so the choice goes back to them; readFilePair
        // meets the same list and looks for a pair in it.
        if (!r.variables.empty()) {
            std::string names;
            for (const auto& v : r.variables) names += (names.empty() ? "" : ", ") + v.name;
            return failed(source + " has " + std::to_string(r.variables.size()) +
                          " variables; name the component's as NETCDF:\"" + source +
                          "\":NAME (the variables: " + names + ")");
        }
        return failed(r.reason, r.cancelled);
    }
    DataRead read;
    read.ok = true;
    return read;
}

DataRead readBand(const raster::RasterSource& source, int band, raster::RasterGrid& grid) {
    raster::RasterResult r = source.read(band);
    if (!r.ok) return failed(r.reason, r.cancelled);
    // Moved only after a successful read, so a failure leaves the caller's grid as it was.
    grid = std::move(r.grid);
    DataRead read;
    read.ok = true;
    return read;
}

// Both components' bands, each from its open source: on two threads when the request
// allows and neither format reads one call at a time (netCDF, HDF).
DataRead readBoth(const raster::RasterSource& a, int bandA, const raster::RasterSource& b,
                  int bandB, const DataRequest& request, raster::RasterGrid& u,
                  raster::RasterGrid& v) {
    // Zero or less leaves the choice to this line, which never takes more than two, one for each
    // component. A request for one thread makes the reads sequential.
    const int threads =
        request.threads > 0 ? request.threads : std::min(2, static_cast<int>(base::usableCores()));
    if (threads < 2 || a.readsOneAtATime() || b.readsOneAtATime()) {
        if (DataRead r = readBand(a, bandA, u); !r.ok) return r;
        return readBand(b, bandB, v);
    }
    // Each task writes its own result and its own grid, so no lock is needed.
    DataRead reads[2];
    base::runTasks(2, 2, [&](int task, int) {
        reads[task] = task == 0 ? readBand(a, bandA, u) : readBand(b, bandB, v);
    });
    // When u was read, v's result is the answer, good or bad; when both failed, u's reason is the
    // one reported.
    return reads[0].ok ? reads[1] : reads[0];
}

// Both components from sources of their own.
DataRead readComponents(const std::string& uSource, const std::string& vSource,
                        const DataRequest& request, raster::RasterGrid& u, raster::RasterGrid& v) {
    // Two sources even when both names are the same, since readBoth may use them from two threads.
    // Both are opened before any band is read, so a wrong v is refused before time is spent on u.
    raster::RasterSource a;
    raster::RasterSource b;
    if (DataRead r = openComponent(uSource, request, a); !r.ok) return r;
    if (DataRead r = openComponent(vSource, request, b); !r.ok) return r;
    return readBoth(a, request.band, b, request.band, request, u, v);
}

// The last step of every way of reading. The check comes before the moves, because its message
// needs the grids and the source names, and a mismatch leaves the pair unchanged.
DataRead finish(DataPair& pair, raster::RasterGrid&& u, raster::RasterGrid&& v, std::string uSource,
                std::string vSource, std::string note) {
    std::string why;
    if (!sameGrid(u, v, uSource, vSource, why)) return failed(why);
    pair.u = std::move(u);
    pair.v = std::move(v);
    pair.uSource = std::move(uSource);
    pair.vSource = std::move(vSource);
    // Copied here and moved only below: the pair keeps the note for the field, the result carries
    // it to the caller.
    pair.note = note;
    DataRead read;
    read.ok = true;
    read.note = std::move(note);
    return read;
}

DataRead readSources(const DataRequest& request, DataPair& pair) {
    if (request.u.empty() || request.v.empty())
        return failed("--u and --v go together: give the sources of both components");
    raster::RasterGrid u;
    raster::RasterGrid v;
    if (DataRead r = readComponents(request.u, request.v, request, u, v); !r.ok) return r;
    const std::string band =
        request.band != 1 ? " band " + std::to_string(request.band) : std::string();
    return finish(pair, std::move(u), std::move(v), request.u + band, request.v + band, {});
}

DataRead readVariablePair(const std::string& file, const DataRequest& request,
                          const std::vector<raster::RasterVariable>& variables, DataPair& pair) {
    const std::vector<NamedPair> pairs = recognisedPairs(variables);
    if (pairs.empty()) {
        std::string names;
        for (const auto& v : variables) names += (names.empty() ? "" : ", ") + v.name;
        return failed(file + ": no pair of vector components among its variables (" + names +
                      "); name them with --u NETCDF:\"" + file + "\":NAME and --v");
    }
    // The pairs hold the variables' short names, while opening a source needs the name GDAL gives;
    // a name not in the list is used as it stands.
    const auto gdalName = [&](const std::string& name) {
        for (const auto& v : variables)
            if (v.name == name) return v.gdalName;
        return name;
    };
    std::string note;
    // The first pair is shown, and recognisedPairs puts those found by standard name ahead of
    // those found by usual names. The note lists all of them and how to ask for another.
    if (pairs.size() > 1) {
        std::string all;
        for (const NamedPair& p : pairs) all += (all.empty() ? "" : ", ") + p.u + "/" + p.v;
        note = file + " holds " + std::to_string(pairs.size()) + " pairs of components (" + all +
               "): showing " + pairs.front().u + "/" + pairs.front().v +
               "; choose another with --u NETCDF:\"" + file + "\":NAME --v NETCDF:\"" + file +
               "\":NAME";
    }
    raster::RasterGrid u;
    raster::RasterGrid v;
    const std::string uName = gdalName(pairs.front().u);
    const std::string vName = gdalName(pairs.front().v);
    if (DataRead r = readComponents(uName, vName, request, u, v); !r.ok) return r;
    return finish(pair, std::move(u), std::move(v), uName, vName, std::move(note));
}

// A GRIB file's UGRD and VGRD messages: the first pair at one level (or at --level).
DataRead readGribPair(const std::string& file, const DataRequest& request,
                      const raster::RasterSource& source, DataPair& pair, bool& found) {
    // The component's band numbers at one level; 0 means not found yet, which works because bands
    // count from 1.
    struct Level {
        std::string name;
        int u = 0;
        int v = 0;
    };
    std::vector<Level> levels;
    // The reference points into the vector, so it holds only until the next level is added; the
    // loop below asks for it anew at each band.
    const auto levelOf = [&](const std::string& name) -> Level& {
        for (Level& l : levels)
            if (l.name == name) return l;
        levels.push_back({name, 0, 0});
        return levels.back();
    };
    for (int b = 1; b <= source.bandCount(); ++b) {
        const std::string element = lowered(source.bandMetadata(b, "GRIB_ELEMENT"));
        if (element != "ugrd" && element != "vgrd") continue;
        Level& level = levelOf(source.bandMetadata(b, "GRIB_SHORT_NAME"));
        int& slot = element == "ugrd" ? level.u : level.v;
        // The first message of a level wins: with UGRD at bands 1 and 5 of the same level, band 1
        // stays.
        if (slot == 0) slot = b;
    }
    // A level with only one of the two components cannot be shown, and must go before the levels
    // are counted, listed or chosen from.
    std::erase_if(levels, [](const Level& l) { return l.u == 0 || l.v == 0; });
    found = !levels.empty();
    // The empty reason never reaches the user: with found false, readFilePair drops this result
    // and tries the two-band form.
    if (!found) return failed({});
    std::string all;
    for (const Level& l : levels) all += (all.empty() ? "" : ", ") + l.name;
    // Points into levels, which must not change from here on.
    const Level* chosen = &levels.front();
    if (!request.level.empty()) {
        chosen = nullptr;
        for (const Level& l : levels)
            if (lowered(l.name) == lowered(request.level)) chosen = &l;
        if (chosen == nullptr)
            return failed(file + ": no UGRD and VGRD at level " + request.level +
                          " (the levels: " + all + ")");
    }
    std::string note;
    if (levels.size() > 1 && request.level.empty())
        note = file + " holds UGRD and VGRD at " + std::to_string(levels.size()) + " levels (" +
               all + "): showing " + chosen->name + "; choose another with --level";
    raster::RasterGrid u;
    raster::RasterGrid v;
    // Both messages come through the one source that is already open, so they are read in turn;
    // readBoth would need a second source.
    if (DataRead r = readBand(source, chosen->u, u); !r.ok) return r;
    if (DataRead r = readBand(source, chosen->v, v); !r.ok) return r;
    return finish(pair, std::move(u), std::move(v),
                  file + " band " + std::to_string(chosen->u) + " (UGRD " + chosen->name + ")",
                  file + " band " + std::to_string(chosen->v) + " (VGRD " + chosen->name + ")",
                  std::move(note));
}

DataRead readFilePair(const DataRequest& request, DataPair& pair) {
    const std::string& file = request.file;
    raster::RasterSource source;
    raster::RasterRequest open = requestOf(request);
    const raster::RasterResult opened = source.open(file, open);
    if (!opened.ok) {
        if (!opened.variables.empty())
            return readVariablePair(file, request, opened.variables, pair);
        return failed(opened.reason, opened.cancelled);
    }
    bool grib = false;
    DataRead read = readGribPair(file, request, source, pair, grib);
    // True once a pair of messages exists, even if the level asked for is absent or a read failed.
    // That reason is returned as it is, not hidden by a try at the two-band form.
    if (grib) return read;
    if (source.bandCount() == 2) {
        raster::RasterGrid u;
        raster::RasterGrid v;
        // Each thread reads through a dataset of its own.
        raster::RasterSource second;
        if (DataRead r = openComponent(file, request, second); !r.ok) return r;
        if (DataRead r = readBoth(source, 1, second, 2, request, u, v); !r.ok) return r;
        return finish(pair, std::move(u), std::move(v), file + " band 1", file + " band 2", {});
    }
    const int bands = source.bandCount();
    return failed(file + ": a vector field needs two components, and this raster has " +
                  std::to_string(bands) + (bands == 1 ? " band" : " bands") +
                  " (a raster of two bands, a NetCDF pair such as u/v, or GRIB UGRD and VGRD "
                  "is recognised); name the components with --u and --v");
}

}  // namespace

// Standard names are tried first, then the usual short names, and the order matters because
// readVariablePair shows the first pair.
std::vector<NamedPair> recognisedPairs(const std::vector<raster::RasterVariable>& variables) {
    std::vector<NamedPair> pairs;
    const auto add = [&](const std::string& u, const std::string& v) {
        // A variable serves once at most as u and once as v. With a1, a2 both eastward_wind and
        // b1, b2 both northward_wind, a1/b1 and a2/b2 are kept while a1/b2 and a2/b1 are dropped.
        // It also keeps the second pass from repeating a pair of the first.
        for (const NamedPair& p : pairs)
            if (p.u == u || p.v == v) return;
        pairs.push_back({u, v});
    };
    // standard_name: eastward_X with northward_X, x_X with y_X.
    constexpr const char* kPrefixes[][2] = {{"eastward_", "northward_"}, {"x_", "y_"}};
    for (const auto& [east, north] : kPrefixes) {
        for (const auto& a : variables) {
            const std::string sa = standardNameOf(a);
            if (sa.rfind(east, 0) != 0) continue;
            // What follows the prefix must agree: "eastward_wind" leaves "wind" and matches only
            // "northward_wind", so a wind is not paired with a current.
            const std::string rest = sa.substr(std::string(east).size());
            for (const auto& b : variables)
                if (standardNameOf(b) == north + rest) add(a.name, b.name);
        }
    }
    for (const auto& names : kUsualPairs) {
        for (const auto& a : variables) {
            if (lowered(a.name) != names[0]) continue;
            for (const auto& b : variables)
                if (lowered(b.name) == names[1]) add(a.name, b.name);
        }
    }
    return pairs;
}

// Both grids need at least one node on each axis, for the comparison as well as for the message.
// The reason is written only when the grids differ.
bool sameGrid(const raster::RasterGrid& u, const raster::RasterGrid& v, const std::string& uSource,
              const std::string& vSource, std::string& why) {
    if (u.columns == v.columns && u.rows == v.rows && sameAxis(u.xs, v.xs) && sameAxis(u.ys, v.ys))
        return true;
    why = "the two components do not share one grid: " + uSource + " (" + gridText(u) + ") and " +
          vSource + " (" + gridText(v) + ")";
    return false;
}

// The try block spans the whole function, and its handler can still use the parameters to name the
// source.
DataRead readDataPair(const DataRequest& request, DataPair& pair) try {
    if (request.band < 1) return failed("--band counts from 1");
    DataRead read;
    // Either component's name puts the file aside; readSources then refuses if the other is
    // missing.
    if (!request.u.empty() || !request.v.empty()) {
        read = readSources(request, pair);
    } else {
        read = readFilePair(request, pair);
        // Every refusal names the file first.
        if (!read.ok && read.reason.rfind(request.file, 0) != 0)
            read.reason = request.file + ": " + read.reason;
    }
    // finish has set the grids and their labels; this adds what was asked for, which takeDataPair
    // copies into the field's nodes. A source that was not given stays empty.
    if (read.ok) {
        pair.file = request.file.empty() ? std::string() : absoluteSource(request.file);
        pair.uRequested = request.u.empty() ? std::string() : absoluteSource(request.u);
        pair.vRequested = request.v.empty() ? std::string() : absoluteSource(request.v);
        pair.band = request.band;
        pair.level = request.level;
    }
    return read;
} catch (const std::bad_alloc&) {
    return failed((request.file.empty() ? request.u : request.file) +
                  ": not enough memory for the components");
}

// Takes the nodes inside the window, or all of them when it is null. Everything is built in local
// arrays first, so a refusal for the window, the size or a failed allocation leaves the field as
// it was.
FieldResult takeDataPair(VectorField& field, const DataPair& pair, const DataWindow* window,
                         int threads) try {
    const raster::RasterGrid& u = pair.u;
    const raster::RasterGrid& v = pair.v;
    // The first and last column and row taken, both ends included.
    int c0 = 0;
    int c1 = u.columns - 1;
    int r0 = 0;
    int r1 = u.rows - 1;
    if (window != nullptr) {
        // In single precision, as the domain's ends are: a domain that is the nodes' own
        // extent keeps its end nodes.
        const auto single = [](double value) { return static_cast<float>(value); };
        const auto x = [&](int c) { return single(u.xs[static_cast<std::size_t>(c)]); };
        const auto y = [&](int r) { return single(u.ys[static_cast<std::size_t>(r)]); };
        while (c0 < u.columns && x(c0) < single(window->xMin)) ++c0;
        while (c1 >= 0 && x(c1) > single(window->xMax)) --c1;
        while (r0 < u.rows && y(r0) < single(window->yMin)) ++r0;
        while (r1 >= 0 && y(r1) > single(window->yMax)) --r1;
        // A window between nodes 3 and 4 gives c0 = 4 and c1 = 3, a difference of -1; one beyond
        // the data runs an index off the end of the axis. Both are refused here, before the
        // indices are used again.
        if (c1 - c0 < 1 || r1 - r0 < 1)
            return FieldResult::failure(
                "the domain " + number(window->xMin) + " to " + number(window->xMax) + " by " +
                number(window->yMin) + " to " + number(window->yMax) +
                " holds fewer than 2 x 2 of the data's nodes (x " + number(u.xs.front()) + " to " +
                number(u.xs.back()) + ", y " + number(u.ys.front()) + " to " + number(u.ys.back()) +
                ")");
    }
    const int columns = c1 - c0 + 1;
    const int rows = r1 - r0 + 1;
    // The limits count steps, one fewer than the nodes. This has to come before the allocations
    // and before the steps are narrowed to 16 bits below.
    if (columns - 1 > kMaxGridSteps || rows - 1 > kMaxGridSteps || !gridFits(columns - 1, rows - 1))
        return FieldResult::failure("a grid of " + std::to_string(columns) + " x " +
                                    std::to_string(rows) + " nodes is too large (at most " +
                                    std::to_string(kMaxGridPoints) + " nodes)");
    GridArray<VectorSample> vectors;
    GridArray<float> magnitudes;
    GridArray<float> angles;
    GridArray<std::uint8_t> visible;
    if (!vectors.allocate(rows, columns) || !magnitudes.allocate(rows, columns) ||
        !angles.allocate(rows, columns) || !visible.allocate(rows, columns))
        return FieldResult::failure("not enough memory for the data's grid");
    DataNodes nodes;
    // The extra 1 makes the end iterator point past c1, which belongs to the window.
    nodes.xs.assign(u.xs.begin() + c0, u.xs.begin() + c1 + 1);
    nodes.ys.assign(u.ys.begin() + r0, u.ys.begin() + r1 + 1);
    nodes.units = u.units;
    // One unit stands for both components: v's counts only when u has none.
    nodes.valueUnits = !u.valueUnits.empty() ? u.valueUnits : v.valueUnits;
    nodes.uSource = pair.uSource;
    nodes.vSource = pair.vSource;
    nodes.note = pair.note;
    nodes.file = pair.file;
    nodes.u = pair.uRequested;
    nodes.v = pair.vRequested;
    nodes.band = pair.band;
    nodes.level = pair.level;
    nodes.zoomed = columns < u.columns || rows < u.rows;

    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // Rows in blocks, each block's range kept apart and joined in block order.
    struct Range {
        float lowest = 0.0f;
        float highest = 0.0f;
        bool any = false;
    };
    constexpr int kBlockRows = 64;
    // Rounds up so that the last rows get a block: 130 rows make three blocks, the last of two
    // rows.
    const int blocks = (rows + kBlockRows - 1) / kBlockRows;
    std::vector<Range> ranges(static_cast<std::size_t>(blocks));
    const int workers =
        base::threadCountFor(threads, static_cast<double>(rows) * columns, 250000.0);
    base::runTasks(blocks, workers, [&](int block, int) {
        // A block writes only its own range and its own rows, so the tasks need no lock and the
        // result does not depend on the number of threads.
        Range& range = ranges[static_cast<std::size_t>(block)];
        for (int i = block * kBlockRows; i < std::min(rows, (block + 1) * kBlockRows); ++i) {
            for (int j = 0; j < columns; ++j) {
                const int row = r0 + i;
                const int column = c0 + j;
                const auto vx = static_cast<float>(u.valueAt(column, row));
                const auto vy = static_cast<float>(v.valueAt(column, row));
                // Tested after the narrowing to float, so a component that becomes infinite there
                // makes the node a hole as well.
                const bool valid = u.isValid(column, row) && v.isValid(column, row) &&
                                   std::isfinite(vx) && std::isfinite(vy);
                // A hole in either component is a hole in the field: NaN in all three arrays, and
                // not visible.
                if (!valid) {
                    vectors[i][j] = {kNaN, kNaN};
                    magnitudes[i][j] = kNaN;
                    angles[i][j] = kNaN;
                    visible[i][j] = 0;
                    continue;
                }
                const float m = magnitudeOf(vx, vy);
                vectors[i][j] = {vx, vy};
                magnitudes[i][j] = m;
                angles[i][j] = angleOf(vx, vy);
                visible[i][j] = 1;
                // A magnitude that is not finite stays with its node, which remains visible, but
                // is kept out of the range so that the range's ends stay finite.
                if (!std::isfinite(m)) continue;
                if (!range.any) range.lowest = range.highest = m;
                range.lowest = std::min(range.lowest, m);
                range.highest = std::max(range.highest, m);
                range.any = true;
            }
        }
    });
    float lowest = 0.0f;
    float highest = 0.0f;
    bool any = false;
    for (const Range& range : ranges) {
        // A block of nothing but holes still has its initial zeros, which would pull the lowest
        // magnitude down to 0. If all blocks are skipped the range stays 0 to 0, and
        // hasFiniteMagnitude tells that from real zeros.
        if (!range.any) continue;
        if (!any) lowest = range.lowest, highest = range.highest;
        lowest = std::min(lowest, range.lowest);
        highest = std::max(highest, range.highest);
        any = true;
    }
    field.vectors = std::move(vectors);
    field.magnitudes = std::move(magnitudes);
    field.angles = std::move(angles);
    field.visible = std::move(visible);
    field.xSteps = static_cast<std::int16_t>(columns - 1);
    field.ySteps = static_cast<std::int16_t>(rows - 1);
    // The domain's ends are read from nodes before it is moved into the field below. They are
    // rounded to single precision, which is why the window above is compared in single precision
    // too.
    field.xMin = static_cast<float>(nodes.xs.front());
    field.xMax = static_cast<float>(nodes.xs.back());
    field.yMin = static_cast<float>(nodes.ys.front());
    field.yMax = static_cast<float>(nodes.ys.back());
    field.probability = 1.0f;
    field.minMagnitude = lowest;
    field.maxMagnitude = highest;
    field.hasFiniteMagnitude = any;
    field.data = std::move(nodes);
    updateLevels(field, false);
    return FieldResult::success();
} catch (const std::bad_alloc&) {
    return FieldResult::failure("not enough memory for the data's grid");
}

// The axes must increase. A NaN coordinate or an empty axis gives false, and column may already
// have been set by then; a point outside the grid gets the nearest end node.
bool nearestNode(const VectorField& field, double x, double y, int& row, int& column) {
    const auto nearest = [](const std::vector<double>& axis, double value, int& index) {
        if (axis.empty() || std::isnan(value)) return false;
        // The domain's ends are the end nodes' coordinates rounded to single precision.
        value = std::clamp(value, axis.front(), axis.back());
        const auto above = std::lower_bound(axis.begin(), axis.end(), value);
        auto k = static_cast<int>(above - axis.begin());
        // Compares the distances to the nodes on both sides, and a tie goes to the lower one: on
        // an axis of 0, 10, 20 the value 15 gives index 1 and 16 gives index 2.
        if (k > 0 && (above == axis.end() || value - axis[k - 1] <= *above - value)) --k;
        index = k;
        return true;
    };
    return nearest(field.data.xs, x, column) && nearest(field.data.ys, y, row);
}

}  // namespace quivera
