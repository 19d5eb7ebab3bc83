#include "isoline/model/mesh_document.h"

#include <utility>

#include "isoline/model/mesh_reader.h"
#include "platform/raster/raster_files.h"
#include "platform/raster/raster_reader.h"

namespace isoline {

std::string messageBoxText(const LoadResult& result, std::string_view file) {
    return std::string(file) + ": " + result.reason;
}

std::string commandLineText(const LoadResult& result, std::string_view file) {
    return messageBoxText(result, file);
}

LoadResult MeshDocument::load(const std::string& path, const RasterOptions& options) {
    MeshReadResult native = readMeshFile(path);
    if (native.ok()) {
        if (options.levelsGiven || options.bandGiven) {
            return LoadResult{false,
                              std::string(options.levelsGiven ? "--levels" : "--band") +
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
    raster::RasterLimits limits;
    limits.maxNodes = options.maxNodes;
    limits.allowSources = options.allowSources;
    raster::RasterResult read = raster::readRaster(path, options.band, limits);
    if (!read.ok) {
        // The raster reader names the file; the caller names it once more.
        const std::string prefix = path + ": ";
        std::string why =
            read.reason.rfind(prefix, 0) == 0 ? read.reason.substr(prefix.size()) : read.reason;
        LoadResult refused{false, std::move(why)};
        refused.refusedSource = read.refusedSource;
        return refused;
    }
    const raster::RasterGrid& grid = read.grid;
    MeshSource from;
    from.raster = true;
    from.units = raster::unitSymbol(grid.units);
    from.geographic = grid.geographic;
    from.hasHoles = grid.hasHoles();
    from.reduction = grid.reduction;
    from.sourceColumns = grid.sourceColumns;
    from.sourceRows = grid.sourceRows;
    from.columns = grid.columns;
    from.rows = grid.rows;
    MeshReadResult mesh = meshFromRaster(grid, options.levelCount);
    read = {};  // the grid's memory goes before the views copy the mesh
    return adopt(std::move(mesh), from);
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
