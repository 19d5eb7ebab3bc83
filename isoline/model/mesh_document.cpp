#include "isoline/model/mesh_document.h"

#include <utility>

#include "isoline/model/mesh_reader.h"
#include "platform/raster/raster_files.h"
#include "platform/raster/raster_reader.h"

namespace isoline {

std::string messageBoxText(const LoadResult& result, std::string_view file) {
    if (result.namesFile) return result.reason;
    return std::string(file) + ": " + result.reason;
}

std::string commandLineText(const LoadResult& result, std::string_view file) {
    return messageBoxText(result, file);
}

LoadResult MeshDocument::load(const std::string& path, const RasterOptions& options) {
    if (raster::isGdalName(path)) return loadRaster(path, options);
    MeshReadResult native = readMeshFile(path);
    if (native.ok()) {
        if (options.levelsGiven || options.bandGiven || options.variableGiven) {
            return LoadResult{false,
                              std::string(options.levelsGiven ? "--levels"
                                          : options.bandGiven ? "--band"
                                                              : "--variable") +
                                  " applies to rasters only: this is an Isoline mesh file, "
                                  "whose first line gives the number of levels and which has "
                                  "one band",
                              true};
        }
        return adopt(std::move(native));
    }
    std::string rasterWhy;
    raster::RasterLimits access;
    access.allowSources = options.allowSources;
    if (raster::isRaster(path, &rasterWhy, access)) {
        return loadRaster(path, options);
    }
    if (native.reason.rfind("line 1:", 0) == 0) {
        // Neither kind of file: the reason names the file once, so it is cut from the front.
        const std::string both =
            raster::neitherReadableText(path, "Isoline mesh file", native.reason, rasterWhy);
        return LoadResult{false, both.substr(path.size() + 2)};
    }
    return LoadResult{false, std::move(native.reason)};
}

LoadResult MeshDocument::loadRaster(const std::string& path, const RasterOptions& options) {
    raster::RasterRequest request;
    request.band = options.band;
    request.variable = options.variable;
    request.limits.maxNodes = options.maxNodes;
    request.limits.allowSources = options.allowSources;
    raster::RasterResult read = raster::readRaster(path, request);
    if (!read.ok) {
        // The raster reader names the file; the caller names it once more, unless the
        // reason is a sentence about the file ("dem.nc has 3 variables: ...").
        const std::string prefix = path + ": ";
        const bool prefixed = read.reason.rfind(prefix, 0) == 0;
        LoadResult refused{false, prefixed ? read.reason.substr(prefix.size()) : read.reason};
        refused.namesFile = !prefixed;
        refused.variables = std::move(read.variables);
        refused.refusedSource = read.refusedSource;
        return refused;
    }
    MeshSource from;
    MeshReadResult mesh = rasterMesh(read.grid, options, from);
    read = {};  // the grid's memory goes before the views copy the mesh
    return adopt(std::move(mesh), from);
}

LoadResult MeshDocument::loadRasterGrid(const raster::RasterGrid& grid, const std::string&,
                                        const RasterOptions& options) {
    MeshSource from;
    MeshReadResult mesh = rasterMesh(grid, options, from);
    return adopt(std::move(mesh), from);
}

MeshReadResult MeshDocument::rasterMesh(const raster::RasterGrid& grid,
                                        const RasterOptions& options, MeshSource& from) {
    from.raster = true;
    from.units = raster::unitSymbol(grid.units);
    from.geographic = grid.geographic;
    from.hasHoles = grid.hasHoles();
    from.reduction = grid.reduction;
    from.sourceColumns = grid.sourceColumns;
    from.sourceRows = grid.sourceRows;
    from.columns = grid.columns;
    from.rows = grid.rows;
    from.valueUnits = raster::valueUnitSymbol(grid.valueUnits);
    from.range = options.range;
    from.band = grid.band;
    from.bandCount = grid.bandCount;
    from.stepDate = grid.stepDate;
    from.variable = grid.variable;
    return meshFromRaster(grid, options.levelCount);
}

LoadResult MeshDocument::load(std::istream& in) {
    return adopt(readMesh(in));
}

LoadResult MeshDocument::adopt(MeshReadResult&& read, const MeshSource& from) {
    if (!read.ok()) {
        return LoadResult{false, std::move(read.reason)};
    }
    mesh = std::move(read.mesh);
    levels = read.levelCount;
    meshSource = from;
    if (!from.raster) {
        meshSource.columns = static_cast<int>(mesh->wholeMesh().columnCount);
        meshSource.rows = static_cast<int>(mesh->wholeMesh().rowCount);
    }
    notify(HintMeshLoaded);
    return LoadResult{true, {}};
}

LoadResult MeshDocument::newDocument() {
    mesh.reset();
    meshSource = {};
    notify(HintMeshCleared);
    return LoadResult{true, {}};
}

void MeshDocument::notify(MeshHint hint) const {
    if (observer) {
        observer(hint);
    }
}

}  // namespace isoline
