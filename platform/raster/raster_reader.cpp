#include "platform/raster/raster_reader.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_minixml.h>
#include <cpl_string.h>
#include <gdal.h>
#include <ogr_srs_api.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <numbers>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/base/c_number.h"
#include "platform/base/input_file.h"
#include "platform/base/pixel_allocator.h"
#include "platform/raster/time_steps.h"

namespace raster {
namespace {

// GDAL's block cache would otherwise grow to a share of the machine's memory while a
// big raster is read; this keeps a reduced read of any size well under 1 GB.
constexpr std::int64_t kBlockCacheBytes = std::int64_t{256} << 20;

// File formats of gridded data. Left out: the drivers that read from the network (WMS,
// WMTS, WCS, the web APIs, HTTP), those that read a database or a catalogue of other
// files (GeoPackage, MBTiles, PostGIS, STAC, tile indexes, MRF), MEM (which reads any
// address of the process's memory), and picture formats that are not fields.
const char* const kLocalDrivers[] = {"GTiff",       "VRT",      "AAIGrid",   "GRASSASCIIGrid",
                                     "XYZ",         "netCDF",   "HFA",       "HDF5",
                                     "HDF5Image",   "HDF4",     "HDF4Image", "GRIB",
                                     "SRTMHGT",     "DTED",     "USGSDEM",   "EHdr",
                                     "ENVI",        "GenBin",   "GSAG",      "GSBG",
                                     "GS7BG",       "RRASTER",  "SAGA",      "ZMap",
                                     "GXF",         "BT",       "ISG",       "BAG",
                                     "SIGDEM",      "ERS",      "RST",       "PCRaster",
                                     "NWT_GRD",     "AIG",      "FITS",      "PNG",
                                     "JP2OpenJPEG", "Leveller", "Terragen",  "HF2",
                                     "GTX",         "BYN",      "NGSGEOID",  nullptr};

bool isLocalDriver(GDALDriverH driver) {
    if (driver == nullptr) return false;
    const char* name = GDALGetDriverShortName(driver);
    for (const char* const* d = kLocalDrivers; *d != nullptr; ++d)
        if (std::strcmp(*d, name) == 0) return true;
    return false;
}

// Sets a configuration option unless the user's environment gives it.
void setDefaultOption(const char* key, const char* value) {
    if (CPLGetConfigOption(key, nullptr) == nullptr) CPLSetConfigOption(key, value);
}

void registerDrivers() {
    static std::once_flag once;
    std::call_once(once, [] {
        GDALAllRegister();
        GDALSetCacheMax64(kBlockCacheBytes);
        // A VRT's Python pixel functions would run code from the file: off, whatever the
        // environment says (an option set here wins over the environment's).
        CPLSetConfigOption("GDAL_VRT_ENABLE_PYTHON", "NO");
        // A remote raster that stops answering ends its read instead of hanging it.
        setDefaultOption("GDAL_HTTP_CONNECTTIMEOUT", "10");
        setDefaultOption("GDAL_HTTP_TIMEOUT", "30");
        setDefaultOption("GDAL_HTTP_LOW_SPEED_LIMIT", "1");
        setDefaultOption("GDAL_HTTP_LOW_SPEED_TIME", "30");
        setDefaultOption("GDAL_HTTP_MAX_RETRY", "0");
    });
}

// GDAL's messages during one read, kept for the reason instead of printed.
class GdalMessages {
public:
    // GDAL keeps the address of this object as the handler's user data, so the object must stay
    // where it is until the destructor pops the handler; hence no copying. Handlers form a stack,
    // so pushes and pops must nest.
    GdalMessages() {
        CPLPushErrorHandlerEx(&GdalMessages::keep, this);
        CPLErrorReset();
    }
    ~GdalMessages() { CPLPopErrorHandler(); }
    GdalMessages(const GdalMessages&) = delete;
    GdalMessages& operator=(const GdalMessages&) = delete;

    // GDAL's last failure, or fallback when it said nothing.
    std::string lastOr(const std::string& fallback) const {
        return last_.empty() ? fallback : last_;
    }

private:
    // Static because GDAL takes a plain C callback; the object comes back through the user data.
    // Warnings are ignored, and a later failure replaces an earlier one.
    static void CPL_STDCALL keep(CPLErr level, CPLErrorNum, const char* message) {
        if (level < CE_Failure || message == nullptr) return;
        static_cast<GdalMessages*>(CPLGetErrorHandlerUserData())->last_ = message;
    }

    std::string last_;
};

// GDAL's dataset handle is a void pointer, so a unique_ptr<void> with this deleter closes it on
// each early return.
struct DatasetCloser {
    void operator()(void* dataset) const { GDALClose(static_cast<GDALDatasetH>(dataset)); }
};
using Dataset = std::unique_ptr<void, DatasetCloser>;

// Leaves ok alone; readRaster sets it only at its successful end. The "path: " prefix is the one
// neitherReadableText strips.
RasterResult refuse(const std::string& path, const std::string& why) {
    RasterResult result;
    result.reason = path + ": " + why;
    return result;
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// GDAL's wrappers of a local archive or compressed file: the rest of the path names it.
const char* const kArchivePrefixes[] = {"/vsizip/", "/vsigzip/", "/vsitar/", "/vsi7z/", "/vsirar/"};

// "NETCDF:file.nc:z", "vrt://...": a dataset named by a driver's connection text.
bool isConnectionText(const std::string& path) {
    std::size_t n = 0;
    while (n < path.size() && (std::isalnum(static_cast<unsigned char>(path[n])) != 0 ||
                               path[n] == '_' || path[n] == '-'))
        ++n;
    return n > 0 && n < path.size() && path[n] == ':';
}

std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string folderOf(const std::string& path);

// The file a driver's connection text names: f.nc of NETCDF:"f.nc":sst or NETCDF:f.nc:sst;
// "" when there is none to find.
std::string connectedFile(const std::string& path) {
    const std::size_t colon = path.find(':');
    if (colon == std::string::npos) return {};
    const std::string rest = path.substr(colon + 1);
    if (!rest.empty() && rest.front() == '"') {
        const std::size_t close = rest.find('"', 1);
        return close == std::string::npos ? std::string() : rest.substr(1, close - 1);
    }
    const std::size_t last = rest.rfind(':');
    return last == std::string::npos ? rest : rest.substr(0, last);
}

// The folder of path whose files a raster may read: for a local file its real folder
// (links resolved), for a virtual or remote path the text before its last '/', for a
// variable of a file (NETCDF:"f.nc":sst) the folder of that file.
std::string folderOf(const std::string& path) {
    if (isConnectionText(path) && !startsWith(path, "/vsi") && !isNetworkPath(path)) {
        const std::string file = connectedFile(path);
        return file.empty() ? std::string() : folderOf(file);
    }
    // A local archive or compressed file: the folder of what is inside it, as the file
    // list names it (/vsigzip//data/dem.asc.gz lists itself, whose inside is /data/...).
    for (const char* prefix : kArchivePrefixes) {
        if (startsWith(path, prefix)) {
            const std::string inside = path.substr(std::strlen(prefix));
            if (!inside.empty() && !startsWith(inside, "/vsi") && !isNetworkPath(inside))
                return folderOf(inside);
        }
    }
    if (startsWith(path, "/vsi") || isNetworkPath(path)) {
        const std::size_t slash = path.find_last_of('/');
        return slash == std::string::npos ? std::string() : path.substr(0, slash);
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return {};
    const std::filesystem::path real = std::filesystem::weakly_canonical(absolute, error);
    return error ? std::string() : real.parent_path().string();
}

// Whether file lies in folder or below it. A local file is compared by its real path,
// so a link beside the raster that points elsewhere is elsewhere; a virtual or remote
// path by its text, with "." and ".." taken out.
bool liesBelow(const std::string& folder, const std::string& file) {
    if (folder.empty()) return false;
    for (const char* prefix : kArchivePrefixes) {
        if (startsWith(file, prefix)) {
            const std::string inside = file.substr(std::strlen(prefix));
            return !inside.empty() &&
                   liesBelow(folder, inside.front() == '/' ? inside : "/" + inside);
        }
    }
    const bool virtualPath = startsWith(file, "/vsi") || isNetworkPath(file);
    if (virtualPath != (startsWith(folder, "/vsi") || isNetworkPath(folder))) return false;
    std::filesystem::path where;
    if (virtualPath) {
        where = std::filesystem::path(file).lexically_normal();
    } else {
        std::error_code error;
        where = std::filesystem::weakly_canonical(std::filesystem::absolute(file, error), error);
        if (error) return false;
    }
    const std::filesystem::path relative =
        where.lexically_relative(std::filesystem::path(withoutTrailingSlash(folder)));
    if (relative.empty()) return false;
    const std::string first = relative.begin()->string();
    return first != ".." && first != ".";
}

// Why a raster is refused for what it refers to.
struct SourceRefusal {
    std::string source;  // the path or address it refers to
    std::string why;     // the whole reason, naming source
};

const char* const kAllowHint = "; pass --allow-sources to open it all the same";

SourceRefusal refusalOf(const std::string& source, const std::string& what) {
    return SourceRefusal{source, what + kAllowHint};
}

// The first address on the network in an XML file's text or attributes, or "".
std::string firstAddressIn(const CPLXMLNode* node) {
    for (; node != nullptr; node = node->psNext) {
        if (node->eType != CXT_Element && node->pszValue != nullptr &&
            std::strstr(node->pszValue, "://") != nullptr)
            return node->pszValue;
        if (node->eType == CXT_Element) {
            std::string inside = firstAddressIn(node->psChild);
            if (!inside.empty()) return inside;
        }
    }
    return {};
}

struct XmlCloser {
    void operator()(CPLXMLNode* node) const { CPLDestroyXMLNode(node); }
};
using Xml = std::unique_ptr<CPLXMLNode, XmlCloser>;

// A raster GDAL takes only with a driver a local file may not use (a <GDAL_WMS> file,
// whatever its name): what it would read, or why not.
std::optional<SourceRefusal> checkDriver(const std::string& path) {
    GDALDriverH driver = GDALIdentifyDriverEx(path.c_str(), GDAL_OF_RASTER, nullptr, nullptr);
    if (driver == nullptr || isLocalDriver(driver)) return std::nullopt;
    const Xml xml(CPLParseXMLFile(path.c_str()));
    const std::string address = xml ? firstAddressIn(xml.get()) : std::string();
    const std::string kind = std::string("a raster of GDAL's ") + GDALGetDriverShortName(driver) +
                             " driver (" + GDALGetDriverLongName(driver) + ")";
    if (!address.empty())
        return refusalOf(address, kind + ", which reads from " + address + " on the network");
    return refusalOf(GDALGetDriverShortName(driver),
                     kind + ", which a local file is not opened with");
}

// Whether a file a raster refers to may be read; source is as GDAL resolves it.
std::optional<SourceRefusal> checkReference(const std::string& source, const std::string& folder,
                                            bool viewOfBytes, int depth);

// Every file a VRT refers to (SourceFilename and SourceDataset of its bands, masks,
// overviews, warped and pansharpened datasets), before GDAL opens any of them.
std::optional<SourceRefusal> checkVrt(const std::string& vrt, const std::string& folder,
                                      int depth) {
    const Xml xml(CPLParseXMLFile(vrt.c_str()));
    if (!xml) return std::nullopt;  // GDAL refuses it with its own words
    const std::string vrtFolder = CPLGetPath(vrt.c_str());
    std::optional<SourceRefusal> refusal;
    auto walk = [&](auto&& self, const CPLXMLNode* node, bool raw) -> void {
        for (; node != nullptr && !refusal; node = node->psNext) {
            if (node->eType != CXT_Element) continue;
            const bool rawBand =
                raw || (EQUAL(node->pszValue, "VRTRasterBand") &&
                        EQUAL(CPLGetXMLValue(node, "subClass", ""), "VRTRawRasterBand"));
            if (EQUAL(node->pszValue, "SourceFilename") || EQUAL(node->pszValue, "SourceDataset")) {
                const std::string name = CPLGetXMLValue(node, nullptr, "");
                const bool relative = CPLTestBool(CPLGetXMLValue(node, "relativeToVRT", "0"));
                const std::string source =
                    relative && !name.empty() && CPLIsFilenameRelative(name.c_str())
                        ? std::string(CPLProjectRelativeFilename(vrtFolder.c_str(), name.c_str()))
                        : name;
                if (!name.empty()) refusal = checkReference(source, folder, rawBand, depth);
                continue;
            }
            self(self, node->psChild, rawBand);
        }
    };
    walk(walk, xml.get(), false);
    return refusal;
}

std::optional<SourceRefusal> checkReference(const std::string& source, const std::string& folder,
                                            bool viewOfBytes, int depth) {
    if (viewOfBytes) {
        return refusalOf(source, "a band of it is a raw view of the bytes of " + source +
                                     " (VRTRawRasterBand), which would show any file as values");
    }
    // A remote raster the user named may read what lies below its own address.
    const bool remoteBelow =
        isNetworkPath(source) && isNetworkPath(folder) && liesBelow(folder, source);
    if (isNetworkPath(source) && !remoteBelow) {
        return refusalOf(
            source,
            "it refers to " + source +
                (isNetworkPath(folder) ? ", which is not below the raster's own address"
                                       : " on the network; a local raster reads only local files"));
    }
    if (!remoteBelow && (isConnectionText(source) ||
                         (startsWith(source, "/vsi") && !startsWith(source, "/vsimem/") &&
                          std::none_of(std::begin(kArchivePrefixes), std::end(kArchivePrefixes),
                                       [&](const char* p) { return startsWith(source, p); })))) {
        return refusalOf(source, "it refers to " + source +
                                     ", which is not a plain file beside it or below its folder");
    }
    if (!remoteBelow && !liesBelow(folder, source)) {
        return refusalOf(source,
                         "it refers to " + source + ", which is not beside it or below its folder");
    }
    if (!startsWith(source, "/vsi") && !isNetworkPath(source)) {
        struct stat status {};
        if (::stat(source.c_str(), &status) != 0) return std::nullopt;  // GDAL says it is missing
        if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
            return refusalOf(source, "it refers to " + source + ", which is not a regular file");
        }
    }
    GDALDriverH driver = GDALIdentifyDriverEx(source.c_str(), GDAL_OF_RASTER, nullptr, nullptr);
    if (driver == nullptr) return std::nullopt;
    if (!isLocalDriver(driver)) {
        return refusalOf(source, "it refers to " + source + ", a raster of GDAL's " +
                                     GDALGetDriverShortName(driver) +
                                     " driver, which a local file is not opened with");
    }
    if (std::strcmp(GDALGetDriverShortName(driver), "VRT") == 0) {
        if (depth >= 8) {
            return refusalOf(source, "it refers to " + source +
                                         " through more than 8 VRT files, one inside the next");
        }
        return checkVrt(source, folder, depth + 1);
    }
    return std::nullopt;
}

// While one lives, GDAL on this thread opens no /vsicurl/ path (nor /vsis3/ and the other
// network file systems built on it): a local raster's reads never reach the network, even
// through a file GDAL finds on its own (an overview named in an .aux.xml).
class NoNetwork {
public:
    explicit NoNetwork(bool active) : active_(active) {
        if (active_) {
            const char* before = CPLGetThreadLocalConfigOption(kKey, nullptr);
            if (before != nullptr) previous_ = before;
            CPLSetThreadLocalConfigOption(kKey, "/vsicurl/(no network for a local raster)");
        }
    }
    ~NoNetwork() {
        if (active_) CPLSetThreadLocalConfigOption(kKey, previous_ ? previous_->c_str() : nullptr);
    }
    NoNetwork(const NoNetwork&) = delete;
    NoNetwork& operator=(const NoNetwork&) = delete;

private:
    static constexpr const char* kKey = "CPL_VSIL_CURL_ALLOWED_FILENAME";
    bool active_;
    std::optional<std::string> previous_;
};

// A raster opened under the rules at the top of raster_reader.h.
struct Opened {
    Dataset dataset;
    bool recognised = false;  // GDAL knows it as a raster (opened or refused by the rules)
    std::optional<SourceRefusal> refusal;
    std::string notAFile;  // a named pipe, a device: why it was not opened at all
};

// Every file the opened dataset uses (itself, a world file, .aux.xml, overviews, a VRT's
// sources) in folder or below it. The band's overviews are looked for first, as a
// reduced read would.
std::optional<SourceRefusal> checkFileList(GDALDatasetH dataset, int bandNumber,
                                           const std::string& folder) {
    if (bandNumber >= 1 && bandNumber <= GDALGetRasterCount(dataset))
        (void)GDALGetOverviewCount(GDALGetRasterBand(dataset, bandNumber));
    char** files = GDALGetFileList(dataset);
    std::optional<SourceRefusal> refusal;
    for (char** f = files; f != nullptr && *f != nullptr && !refusal; ++f) {
        const std::string file = *f;
        if (isNetworkPath(file) && !isNetworkPath(folder)) {
            refusal = refusalOf(file, "it refers to " + file +
                                          " on the network; a local raster reads only local files");
        } else if (!liesBelow(folder, file)) {
            refusal = refusalOf(
                file, "it refers to " + file + ", which is not beside it or below its folder");
        }
    }
    CSLDestroy(files);
    return refusal;
}

Opened openRaster(const std::string& path, int bandNumber, const RasterLimits& limits) {
    Opened opened;
    constexpr unsigned kFlags = GDAL_OF_RASTER | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR;
    // GDAL would open it to look at its first bytes, and wait there for ever.
    opened.notAFile = base::notAFileReason(path);
    if (!opened.notAFile.empty()) return opened;
    if (limits.allowSources) {
        opened.dataset.reset(GDALOpenEx(path.c_str(), kFlags, nullptr, nullptr, nullptr));
        opened.recognised = opened.dataset != nullptr;
        return opened;
    }
    const bool remote = isNetworkPath(path);
    const char* const* drivers = remote ? nullptr : kLocalDrivers;
    const std::string folder = folderOf(path);
    GDALDriverH driver = GDALIdentifyDriverEx(path.c_str(), GDAL_OF_RASTER, drivers, nullptr);
    if (driver == nullptr && !remote) {
        opened.refusal = checkDriver(path);
        if (opened.refusal) {
            opened.recognised = true;
            return opened;
        }
    }
    if (driver != nullptr && std::strcmp(GDALGetDriverShortName(driver), "VRT") == 0) {
        opened.refusal = checkVrt(path, folder, 0);
        if (opened.refusal) {
            opened.recognised = true;
            return opened;
        }
    }
    opened.dataset.reset(GDALOpenEx(path.c_str(), kFlags, drivers, nullptr, nullptr));
    if (!opened.dataset) return opened;
    opened.recognised = true;
    opened.refusal =
        checkFileList(static_cast<GDALDatasetH>(opened.dataset.get()), bandNumber, folder);
    if (opened.refusal) opened.dataset.reset();
    return opened;
}

RasterResult refuseSource(const std::string& path, const SourceRefusal& refusal) {
    RasterResult result = refuse(path, refusal.why);
    result.refusedSource = refusal.source;
    return result;
}

// The smallest k at which (columns / k) x (rows / k) nodes fit the limit.
int reductionFor(std::int64_t columns, std::int64_t rows, std::int64_t maxNodes) {
    // Division drops incomplete blocks: 10 x 10 pixels with a limit of 12 give 100, 25, then 3 x 3
    // = 9 nodes, so k is 3. The loop ends for any limit of zero or more, because the product
    // becomes 0 once k exceeds a side.
    int k = 1;
    while ((columns / k) * (rows / k) > maxNodes) ++k;
    return k;
}

// Node coordinates of count nodes k pixels apart from origin, pixel size step; increasing.
std::vector<double> nodeCoordinates(double origin, double step, int count, int k) {
    // A node sits at the centre of its block. With origin 100, step -10 and k 2, three nodes come
    // out as 90, 70, 50 and are reversed to 50, 70, 90.
    std::vector<double> coordinates(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        coordinates[static_cast<std::size_t>(n)] =
            origin + (static_cast<double>(n) * k + 0.5 * k) * step;
    }
    if (step < 0) std::reverse(coordinates.begin(), coordinates.end());
    return coordinates;
}

// Finite and strictly increasing: a huge origin with a tiny pixel size can round
// neighbouring nodes to one number.
bool strictlyIncreasing(const std::vector<double>& coordinates) {
    for (std::size_t n = 0; n < coordinates.size(); ++n) {
        if (!std::isfinite(coordinates[n])) return false;
        if (n > 0 && !(coordinates[n - 1] < coordinates[n])) return false;
    }
    return true;
}

void takeCoordinateSystem(GDALDatasetH dataset, RasterGrid& grid) {
    OGRSpatialReferenceH system = GDALGetSpatialRef(dataset);
    if (system == nullptr) return;
    if (const char* name = OSRGetName(system)) grid.coordinateSystem = name;
    grid.geographic = OSRIsGeographic(system) != 0;
    if (grid.geographic) {
        grid.units = "degree";
        OGRErr error = OGRERR_NONE;
        const double semiMajor = OSRGetSemiMajor(system, &error);
        if (error == OGRERR_NONE && semiMajor > 0)
            grid.metresPerUnit = semiMajor * std::numbers::pi / 180;
    } else if (OSRIsProjected(system) != 0) {
        char* units = nullptr;
        const double metres = OSRGetLinearUnits(system, &units);
        if (units != nullptr) grid.units = units;
        if (metres > 0) grid.metresPerUnit = metres;
    }
    char* wkt = nullptr;
    if (OSRExportToWkt(system, &wkt) == OGRERR_NONE && wkt != nullptr) grid.spatialReference = wkt;
    CPLFree(wkt);
}

// Puts the rows and columns in increasing coordinate order, marks the holes (the band's
// no-data value and NaN) and takes the range of the valid values.
// mask (one byte a node, in file order, 0 where the band's mask leaves the pixel out) may be
// empty; scale and offset unpack the valid values.
void settleValues(RasterGrid& grid, bool flipRows, bool flipColumns, bool hasNoData, double noData,
                  const std::vector<std::uint8_t>& mask, double scale, double offset) {
    const auto columns = static_cast<std::size_t>(grid.columns);
    auto row = [&](int r) {
        return grid.values.begin() + static_cast<std::ptrdiff_t>(r * columns);
    };
    if (!mask.empty()) {
        for (std::size_t n = 0; n < grid.values.size(); ++n)
            if (mask[n] == 0) grid.values[n] = std::nan("");
    }
    if (flipRows) {
        for (int top = 0, bottom = grid.rows - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(row(top), row(top) + static_cast<std::ptrdiff_t>(columns),
                             row(bottom));
    }
    if (flipColumns) {
        for (int r = 0; r < grid.rows; ++r)
            std::reverse(row(r), row(r) + static_cast<std::ptrdiff_t>(columns));
    }
    grid.valid.assign(grid.values.size(), 0);
    // A band without a scale keeps its values bit for bit (-0 stays -0).
    const bool unpack = scale != 1.0 || offset != 0.0;
    bool first = true;
    for (std::size_t n = 0; n < grid.values.size(); ++n) {
        double& v = grid.values[n];
        if (std::isnan(v) || (hasNoData && v == noData) || !std::isfinite(v)) {
            v = std::nan("");
            continue;
        }
        if (unpack) {
            v = v * scale + offset;
            if (!std::isfinite(v)) {
                v = std::nan("");
                continue;
            }
        }
        grid.valid[n] = 1;
        ++grid.validCount;
        if (first || v < grid.minValue) grid.minValue = v;
        if (first || v > grid.maxValue) grid.maxValue = v;
        first = false;
    }
}

std::string metadataItem(GDALMajorObjectH object, const std::string& key) {
    const char* value = GDALGetMetadataItem(object, key.c_str(), nullptr);
    return value != nullptr ? std::string(value) : std::string();
}

// "sst" of NETCDF:"f.nc":sst, "group/var" of HDF5:"f.h5"://group/var.
std::string variableOfName(std::string_view gdalName) {
    const std::size_t colon = gdalName.rfind(':');
    std::string_view name = colon == std::string_view::npos ? gdalName : gdalName.substr(colon + 1);
    while (!name.empty() && (name.front() == '/' || name.front() == '"')) name.remove_prefix(1);
    while (!name.empty() && name.back() == '"') name.remove_suffix(1);
    return std::string(name);
}

// The variables GDAL lists as subdatasets, with at least two dimensions: from
// SUBDATASET_1_NAME=NETCDF:"f.nc":sst and SUBDATASET_1_DESC=[64x33x36] sst (16-bit integer).
std::vector<RasterVariable> listVariables(GDALDatasetH dataset) {
    std::vector<RasterVariable> variables;
    // Not every driver answers GDALGetMetadataItem in this domain: the whole list is read.
    char** list = GDALGetMetadata(dataset, "SUBDATASETS");
    const auto item = [&](const std::string& key) {
        const char* value = CSLFetchNameValue(list, key.c_str());
        return value != nullptr ? std::string(value) : std::string();
    };
    for (int n = 1;; ++n) {
        const std::string key = "SUBDATASET_" + std::to_string(n);
        const std::string name = item(key + "_NAME");
        if (name.empty()) break;
        const std::string description = item(key + "_DESC");
        RasterVariable variable;
        variable.gdalName = name;
        variable.name = variableOfName(name);
        int dimensions = 0;
        std::string rest = description;
        if (!description.empty() && description.front() == '[') {
            const std::size_t close = description.find(']');
            if (close != std::string::npos) {
                const std::string sizes = description.substr(1, close - 1);
                dimensions = sizes.empty() ? 0 : 1;
                for (const char c : sizes) {
                    if (c == 'x') {
                        variable.size += " x ";
                        ++dimensions;
                    } else {
                        variable.size += c;
                    }
                }
                rest = description.substr(close + 1);
                while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
            }
        } else {
            dimensions = 2;  // a subdataset that says no size is taken as a raster
        }
        variable.description = rest;
        if (dimensions >= 2) variables.push_back(std::move(variable));
    }
    return variables;
}

std::string joinedNames(const std::vector<RasterVariable>& variables) {
    std::string names;
    for (const RasterVariable& v : variables) names += (names.empty() ? "" : ", ") + v.name;
    return names;
}

}  // namespace

std::string chooseVariableText(const std::string& path,
                               const std::vector<RasterVariable>& variables) {
    return path + " has " + std::to_string(variables.size()) +
           " variables: " + joinedNames(variables) + "; choose one with --variable";
}

const char* const* localRasterDrivers() {
    return kLocalDrivers;
}

bool isNetworkPath(const std::string& path) {
    static const char* const kNetwork[] = {
        "/vsicurl", "/vsis3",    "/vsigs",      "/vsiaz",   "/vsiadls",
        "/vsioss",  "/vsiswift", "/vsiwebhdfs", "/vsihdfs", "/vsicurl_streaming"};
    for (const char* prefix : kNetwork)
        if (path.find(prefix) != std::string::npos) return true;
    return path.find("://") != std::string::npos && !startsWith(path, "vrt://");
}

// GDAL's progress of one RasterIO as a share of the whole read: from `start`, `span` long.
// Answers GDAL whether to go on.
struct ReadSteps {
    base::Progress* progress;
    double start;
    double span;
    static int CPL_STDCALL tell(double done, const char*, void* data) {
        const auto* steps = static_cast<const ReadSteps*>(data);
        steps->progress->report(steps->start + steps->span * done);
        return steps->progress->cancelled() ? FALSE : TRUE;
    }
};

struct RasterSource::Open {
    Dataset dataset;
    std::string path;
    std::string variable;
    RasterLimits limits;
    // The time axis of the bands: NETCDF_DIM_time's units and calendar.
    std::string timeKey;  // the band's metadata item holding its time ("NETCDF_DIM_time")
    std::string timeUnits;
    std::string timeCalendar;
};

RasterSource::RasterSource() = default;
RasterSource::~RasterSource() = default;
RasterSource::RasterSource(RasterSource&&) noexcept = default;
RasterSource& RasterSource::operator=(RasterSource&&) noexcept = default;

bool RasterSource::isOpen() const {
    return open_ != nullptr;
}

int RasterSource::bandCount() const {
    return open_ ? GDALGetRasterCount(static_cast<GDALDatasetH>(open_->dataset.get())) : 0;
}

const std::string& RasterSource::variable() const {
    static const std::string none;
    return open_ ? open_->variable : none;
}

bool RasterSource::readsOneAtATime() const {
    if (!open_) return false;
    GDALDriverH driver = GDALGetDatasetDriver(static_cast<GDALDatasetH>(open_->dataset.get()));
    const std::string name = driver != nullptr ? GDALGetDriverShortName(driver) : "";
    return name == "netCDF" || name.rfind("HDF", 0) == 0;
}

std::string RasterSource::valueUnits() const {
    if (!open_ || bandCount() < 1) return {};
    const char* unit = GDALGetRasterUnitType(
        GDALGetRasterBand(static_cast<GDALDatasetH>(open_->dataset.get()), 1));
    return unit != nullptr ? std::string(unit) : std::string();
}

std::string RasterSource::bandMetadata(int bandNumber, const std::string& key) const {
    if (!open_ || bandNumber < 1 || bandNumber > bandCount()) return {};
    return metadataItem(
        GDALGetRasterBand(static_cast<GDALDatasetH>(open_->dataset.get()), bandNumber), key);
}

std::string RasterSource::stepDate(int bandNumber) const {
    if (!open_ || bandNumber < 1 || bandNumber > bandCount()) return {};
    GDALRasterBandH band =
        GDALGetRasterBand(static_cast<GDALDatasetH>(open_->dataset.get()), bandNumber);
    if (!open_->timeKey.empty()) {
        const std::string value = metadataItem(band, open_->timeKey);
        double number = 0;
        if (!value.empty() && base::parseReal(value, number)) {
            if (auto date = raster::stepDate(number, open_->timeUnits, open_->timeCalendar))
                return *date;
        }
    }
    // GRIB: "1704067200 sec UTC", seconds since 1970.
    const std::string valid = metadataItem(band, "GRIB_VALID_TIME");
    if (!valid.empty()) {
        const char* end = nullptr;
        const long seconds = base::readIntegerPrefix(valid.c_str(), &end);
        if (end != valid.c_str()) return unixDate(static_cast<double>(seconds));
    }
    return {};
}

RasterResult RasterSource::open(const std::string& path, const RasterRequest& request) try {
    registerDrivers();
    open_.reset();
    GdalMessages messages;
    const RasterLimits& limits = request.limits;
    const NoNetwork local(!limits.allowSources && !isNetworkPath(path));
    Opened first = openRaster(path, request.band, limits);
    if (!first.notAFile.empty()) return refuse(path, first.notAFile);
    if (first.refusal) return refuseSource(path, *first.refusal);
    Dataset dataset = std::move(first.dataset);
    if (!dataset) return refuse(path, messages.lastOr("not a raster GDAL can read"));
    auto ds = static_cast<GDALDatasetH>(dataset.get());
    std::string variable;
    const std::vector<RasterVariable> variables = listVariables(ds);
    // A variable opens under the same rules as its file.
    std::optional<SourceRefusal> refusal;
    const auto reopen = [&](const RasterVariable& chosen) {
        Opened again = openRaster(chosen.gdalName, request.band, limits);
        refusal = again.refusal;
        dataset = std::move(again.dataset);
        ds = static_cast<GDALDatasetH>(dataset.get());
        variable = chosen.name;
    };
    if (!request.variable.empty()) {
        const auto found =
            std::find_if(variables.begin(), variables.end(),
                         [&](const RasterVariable& v) { return v.name == request.variable; });
        if (found != variables.end()) {
            reopen(*found);
            if (refusal) return refuseSource(path, *refusal);
            if (!dataset)
                return refuse(
                    path, messages.lastOr("the variable " + request.variable + " cannot be read"));
        } else {
            // A file of one variable opens it as bands of its own.
            const std::string own = GDALGetRasterCount(ds) > 0
                                        ? metadataItem(GDALGetRasterBand(ds, 1), "NETCDF_VARNAME")
                                        : std::string();
            if (own != request.variable || own.empty()) {
                RasterResult result = refuse(
                    path,
                    "there is no variable '" + request.variable + "'" +
                        (variables.empty()
                             ? (own.empty() ? std::string(" (the file has no variables to choose "
                                                          "from)")
                                            : " (the file has one: " + own + ")")
                             : " (the file has " + joinedNames(variables) + ")"));
                result.variables = variables;
                return result;
            }
            variable = own;
        }
    } else if (GDALGetRasterCount(ds) == 0 && variables.size() == 1) {
        reopen(variables.front());
        if (refusal) return refuseSource(path, *refusal);
        if (!dataset)
            return refuse(path, messages.lastOr("the variable " + variables.front().name +
                                                " cannot be read"));
    } else if (GDALGetRasterCount(ds) == 0 && variables.size() > 1) {
        RasterResult result;
        result.reason = chooseVariableText(path, variables);
        result.variables = variables;
        return result;
    } else if (GDALGetRasterCount(ds) > 0) {
        variable = metadataItem(GDALGetRasterBand(ds, 1), "NETCDF_VARNAME");
    }
    if (GDALGetRasterCount(ds) == 0) {
        return refuse(path, "there is no band 1 (the raster has 0 bands)");
    }
    auto opened = std::make_unique<Open>();
    opened->path = path;
    opened->variable = variable;
    opened->limits = request.limits;
    // NetCDF: NETCDF_DIM_EXTRA={time}, time#units=days since ..., time#calendar=noleap;
    // each band has NETCDF_DIM_time=VALUE.
    std::string extra = metadataItem(ds, "NETCDF_DIM_EXTRA");
    if (extra.size() >= 2 && extra.front() == '{' && extra.back() == '}') {
        extra = extra.substr(1, extra.size() - 2);
        std::size_t from = 0;
        while (from <= extra.size()) {
            const std::size_t comma = std::min(extra.find(',', from), extra.size());
            const std::string dimension = extra.substr(from, comma - from);
            const std::string units = metadataItem(ds, dimension + "#units");
            if (units.find(" since ") != std::string::npos) {
                opened->timeKey = "NETCDF_DIM_" + dimension;
                opened->timeUnits = units;
                opened->timeCalendar = metadataItem(ds, dimension + "#calendar");
                break;
            }
            from = comma + 1;
        }
    }
    opened->dataset = std::move(dataset);
    open_ = std::move(opened);
    RasterResult result;
    result.ok = true;
    return result;
} catch (const std::bad_alloc&) {
    return refuse(path, "not enough memory for the raster");
}

namespace {

// The band's overview (or the band itself, null for none) at which window reads within the
// limits, and k: every pixel of the band when the window fits maxNodes, else the finest
// overview at which it does, else the band's own pixels at 1:k.
struct WindowChoice {
    GDALRasterBandH band = nullptr;
    bool overview = false;
    int k = 1;
};

WindowChoice chooseWindowLevel(GDALRasterBandH band, const PixelWindow& window, int columns,
                               int rows, const RasterLimits& limits) {
    const std::int64_t maxNodes = std::max<std::int64_t>(limits.maxNodes, 4);
    const std::int64_t pixels = std::int64_t{window.columns} * window.rows;
    if (pixels <= maxNodes) return {band, false, 1};
    GDALRasterBandH finest = nullptr;
    std::int64_t finestPixels = 0;
    for (int i = 0; i < GDALGetOverviewCount(band); ++i) {
        GDALRasterBandH overview = GDALGetOverview(band, i);
        if (overview == nullptr) continue;
        const double sx = static_cast<double>(GDALGetRasterBandXSize(overview)) / columns;
        const double sy = static_cast<double>(GDALGetRasterBandYSize(overview)) / rows;
        const auto n = static_cast<std::int64_t>(std::ceil(window.columns * sx) + 1) *
                       static_cast<std::int64_t>(std::ceil(window.rows * sy) + 1);
        if (n <= maxNodes && n > finestPixels && std::ceil(window.columns * sx) >= 2 &&
            std::ceil(window.rows * sy) >= 2) {
            finest = overview;
            finestPixels = n;
        }
    }
    if (finest != nullptr) return {finest, true, 1};
    if (pixels > limits.maxPixels) return {};
    return {band, false, reductionFor(window.columns, window.rows, maxNodes)};
}

// The window of an overview of overviewColumns x overviewRows pixels that covers window of a
// raster of columns x rows.
PixelWindow overviewWindow(const PixelWindow& window, int columns, int rows, int overviewColumns,
                           int overviewRows) {
    const double sx = static_cast<double>(overviewColumns) / columns;
    const double sy = static_cast<double>(overviewRows) / rows;
    PixelWindow o;
    o.column = static_cast<int>(std::floor(window.column * sx));
    o.row = static_cast<int>(std::floor(window.row * sy));
    const int right = std::min(overviewColumns,
                               static_cast<int>(std::ceil((window.column + window.columns) * sx)));
    const int bottom =
        std::min(overviewRows, static_cast<int>(std::ceil((window.row + window.rows) * sy)));
    o.columns = right - o.column;
    o.rows = bottom - o.row;
    return o;
}

}  // namespace

RasterResult RasterSource::read(int bandNumber) const {
    return readPart(bandNumber, nullptr);
}

RasterResult RasterSource::readWindow(int bandNumber, const PixelWindow& window) const {
    return readPart(bandNumber, &window);
}

WindowLevel RasterSource::windowLevel(int bandNumber, const PixelWindow& window) const {
    if (!open_) return {};
    const auto ds = static_cast<GDALDatasetH>(open_->dataset.get());
    if (bandNumber < 1 || bandNumber > GDALGetRasterCount(ds)) return {};
    const int columns = GDALGetRasterXSize(ds);
    const int rows = GDALGetRasterYSize(ds);
    const WindowChoice choice =
        chooseWindowLevel(GDALGetRasterBand(ds, bandNumber), window, columns, rows, open_->limits);
    if (choice.band == nullptr) return {};
    WindowLevel level;
    level.ok = true;
    level.overview = choice.overview;
    level.reduction =
        choice.overview
            ? std::max(1, static_cast<int>(std::lround(static_cast<double>(columns) /
                                                       GDALGetRasterBandXSize(choice.band))))
            : choice.k;
    return level;
}

std::optional<PixelWindow> RasterSource::pixelsAround(double x0, double y0, double x1,
                                                      double y1) const {
    if (!open_) return std::nullopt;
    const auto ds = static_cast<GDALDatasetH>(open_->dataset.get());
    const int columns = GDALGetRasterXSize(ds);
    const int rows = GDALGetRasterYSize(ds);
    double t[6] = {0.0, 1.0, 0.0, static_cast<double>(rows), 0.0, -1.0};
    if (GDALGetGeoTransform(ds, t) != CE_None) {
        t[0] = 0.0, t[1] = 1.0, t[2] = 0.0, t[3] = rows, t[4] = 0.0, t[5] = -1.0;
    }
    if (t[2] != 0.0 || t[4] != 0.0 || t[1] == 0.0 || t[5] == 0.0 || !std::isfinite(t[1]) ||
        !std::isfinite(t[5]))
        return std::nullopt;
    // Pixel n's centre is at origin + (n + 0.5) * step.
    const auto span = [](double origin, double step, double a, double b, int count, int& first,
                         int& last) {
        double p = (a - origin) / step - 0.5;
        double q = (b - origin) / step - 0.5;
        if (p > q) std::swap(p, q);
        if (!std::isfinite(p) || !std::isfinite(q)) return false;
        first = static_cast<int>(std::max(0.0, std::floor(p)));
        last = static_cast<int>(std::min(count - 1.0, std::ceil(q)));
        return last - first >= 1;
    };
    PixelWindow w;
    int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
    if (!span(t[0], t[1], x0, x1, columns, firstColumn, lastColumn) ||
        !span(t[3], t[5], y0, y1, rows, firstRow, lastRow))
        return std::nullopt;
    w.column = firstColumn;
    w.row = firstRow;
    w.columns = lastColumn - firstColumn + 1;
    w.rows = lastRow - firstRow + 1;
    return w;
}

RasterResult RasterSource::readPart(int bandNumber, const PixelWindow* window) const try {
    if (!open_) return refuse("", "no raster is open");
    const std::string& path = open_->path;
    const RasterLimits& limits = open_->limits;
    GdalMessages messages;
    const NoNetwork local(!limits.allowSources && !isNetworkPath(path));
    const auto ds = static_cast<GDALDatasetH>(open_->dataset.get());

    const int bands = GDALGetRasterCount(ds);
    if (bandNumber < 1 || bandNumber > bands) {
        return refuse(path, "there is no band " + std::to_string(bandNumber) + " (the raster has " +
                                std::to_string(bands) + (bands == 1 ? " band)" : " bands)"));
    }
    const int columns = GDALGetRasterXSize(ds);
    const int rows = GDALGetRasterYSize(ds);
    if (columns < 2 || rows < 2) {
        return refuse(path, "a raster of " + std::to_string(columns) + " x " +
                                std::to_string(rows) +
                                " pixels has too few nodes (at least 2 x 2)");
    }
    const std::int64_t pixels = std::int64_t{columns} * rows;
    GDALRasterBandH band = GDALGetRasterBand(ds, bandNumber);
    // The pixels read: the band's own, or its finest overview within the limit.
    int readColumns = columns;
    int readRows = rows;
    // A window's first pixel, in the pixels read.
    int firstColumn = 0;
    int firstRow = 0;
    int windowK = 1;
    if (window != nullptr) {
        if (window->column < 0 || window->row < 0 || window->columns < 2 || window->rows < 2 ||
            window->column + window->columns > columns || window->row + window->rows > rows)
            return refuse(path, "the window lies outside the raster");
        const WindowChoice choice = chooseWindowLevel(band, *window, columns, rows, limits);
        if (choice.band == nullptr) return refuse(path, "the window has too many pixels to read");
        PixelWindow w = *window;
        if (choice.overview) {
            readColumns = GDALGetRasterBandXSize(choice.band);
            readRows = GDALGetRasterBandYSize(choice.band);
            w = overviewWindow(*window, columns, rows, readColumns, readRows);
        }
        band = choice.band;
        windowK = choice.k;
        firstColumn = w.column;
        firstRow = w.row;
        readColumns = w.columns;
        readRows = w.rows;
    } else if (pixels > limits.maxPixels) {
        GDALRasterBandH finest = nullptr;
        std::int64_t finestPixels = 0;
        for (int i = 0; i < GDALGetOverviewCount(band); ++i) {
            GDALRasterBandH overview = GDALGetOverview(band, i);
            if (overview == nullptr) continue;
            const int w = GDALGetRasterBandXSize(overview);
            const int h = GDALGetRasterBandYSize(overview);
            const std::int64_t n = std::int64_t{w} * h;
            if (w >= 2 && h >= 2 && n <= limits.maxPixels && n > finestPixels) {
                finest = overview;
                finestPixels = n;
            }
        }
        const std::string size = "a raster of " + std::to_string(columns) + " x " +
                                 std::to_string(rows) + " pixels is too large (at most " +
                                 std::to_string(limits.maxPixels) + " pixels)";
        if (finest == nullptr) {
            return refuse(path, size +
                                    (GDALGetOverviewCount(band) > 0
                                         ? " and none of its overviews is that small"
                                         : " and has no overviews") +
                                    "; build them with gdaladdo -r average " + path);
        }
        band = finest;
        readColumns = GDALGetRasterBandXSize(finest);
        readRows = GDALGetRasterBandYSize(finest);
    }
    // Without a geotransform the pixels are their own coordinates, the first row on top.
    double transform[6] = {0.0, 1.0, 0.0, static_cast<double>(rows), 0.0, -1.0};
    if (GDALGetGeoTransform(ds, transform) != CE_None) {
        transform[0] = 0.0, transform[1] = 1.0, transform[2] = 0.0;
        transform[3] = rows, transform[4] = 0.0, transform[5] = -1.0;
    }
    if (transform[2] != 0.0 || transform[4] != 0.0) {
        return refuse(path,
                      "the raster is rotated or sheared (its geotransform has terms across the "
                      "axes); only rasters aligned with x and y can be shown");
    }
    if (!std::isfinite(transform[0]) || !std::isfinite(transform[3]) || transform[1] == 0.0 ||
        transform[5] == 0.0 || !std::isfinite(transform[1]) || !std::isfinite(transform[5])) {
        return refuse(path, "the raster's geotransform gives no pixel size");
    }

    RasterResult result;
    RasterGrid& grid = result.grid;
    grid.sourceColumns = columns;
    grid.sourceRows = rows;
    grid.band = bandNumber;
    grid.bandCount = bands;
    grid.variable = open_->variable;
    const int k = window != nullptr ? windowK
                                    : reductionFor(readColumns, readRows,
                                                   std::max<std::int64_t>(limits.maxNodes, 4));
    const bool overview = band != GDALGetRasterBand(ds, bandNumber);
    grid.columns = readColumns / k;
    grid.rows = readRows / k;
    const int overviewColumns = overview ? GDALGetRasterBandXSize(band) : 0;
    const int overviewRows = overview ? GDALGetRasterBandYSize(band) : 0;
    grid.reduction = overview
                         ? std::max(1, static_cast<int>(std::lround(
                                           static_cast<double>(columns) /
                                           (window != nullptr ? overviewColumns : grid.columns))))
                         : k;
    if (overview) {
        grid.overviewColumns = overviewColumns;
        grid.overviewRows = overviewRows;
        // The overview's pixels cover the raster: their size is the raster's extent over them.
        transform[1] *= static_cast<double>(columns) / overviewColumns;
        transform[5] *= static_cast<double>(rows) / overviewRows;
    }
    transform[0] += firstColumn * transform[1];
    transform[3] += firstRow * transform[5];
    if (grid.columns < 2 || grid.rows < 2) {
        return refuse(path, "a raster of " + std::to_string(columns) + " x " +
                                std::to_string(rows) + " pixels is too large to show");
    }
    grid.values.reserve(static_cast<std::size_t>(grid.columns) *
                        static_cast<std::size_t>(grid.rows));
    base::adviseHugePages(grid.values.data(), grid.values.capacity() * sizeof(double));
    grid.values.resize(grid.values.capacity());

    const int maskFlags = GDALGetMaskFlags(band);
    const bool ownMask = (maskFlags & (GMF_ALL_VALID | GMF_NODATA)) == 0;
    GDALRasterIOExtraArg extra;
    INIT_RASTERIO_EXTRA_ARG(extra);
    // GDAL's average leaves the band's no-data (and masked) pixels out of each block's mean.
    extra.eResampleAlg = k > 1 ? GRIORA_Average : GRIORA_NearestNeighbour;
    // The values are the read's first nine tenths when a mask follows them.
    ReadSteps steps{limits.progress, 0.0, ownMask ? 0.9 : 1.0};
    if (limits.progress != nullptr) {
        extra.pfnProgress = ReadSteps::tell;
        extra.pProgressData = &steps;
    }
    const auto cancelled = [&] {
        RasterResult stopped = refuse(path, kCancelledText);
        stopped.cancelled = true;
        return stopped;
    };
    if (GDALRasterIOEx(band, GF_Read, firstColumn, firstRow, grid.columns * k, grid.rows * k,
                       grid.values.data(), grid.columns, grid.rows, GDT_Float64, 0, 0,
                       &extra) != CE_None) {
        if (limits.progress != nullptr && limits.progress->cancelled()) return cancelled();
        return refuse(path, messages.lastOr("the raster's values cannot be read"));
    }
    // A mask of its own (per band, per dataset, an alpha band): 0 marks a pixel without a
    // value. A mask derived from the no-data value is the no-data test below.
    std::vector<std::uint8_t> mask;
    if (ownMask) {
        mask.resize(grid.values.size());
        steps = {limits.progress, 0.9, 0.1};
        if (GDALRasterIOEx(GDALGetMaskBand(band), GF_Read, firstColumn, firstRow, grid.columns * k,
                           grid.rows * k, mask.data(), grid.columns, grid.rows, GDT_Byte, 0, 0,
                           &extra) != CE_None) {
            if (limits.progress != nullptr && limits.progress->cancelled()) return cancelled();
            return refuse(path, messages.lastOr("the raster's mask cannot be read"));
        }
    }
    if (limits.progress != nullptr) limits.progress->report(1.0);
    int hasNoData = 0;
    const double noData = GDALGetRasterNoDataValue(band, &hasNoData);
    int hasScale = 0;
    int hasOffset = 0;
    double scale = GDALGetRasterScale(band, &hasScale);
    double offset = GDALGetRasterOffset(band, &hasOffset);
    if (hasScale == 0 || !std::isfinite(scale)) scale = 1.0;
    if (hasOffset == 0 || !std::isfinite(offset)) offset = 0.0;
    settleValues(grid, transform[5] < 0, transform[1] < 0, hasNoData != 0, noData, mask, scale,
                 offset);
    if (grid.validCount == 0) return refuse(path, "the raster has no valid value (all no data)");
    grid.xs = nodeCoordinates(transform[0], transform[1], grid.columns, k);
    grid.ys = nodeCoordinates(transform[3], transform[5], grid.rows, k);
    if (!strictlyIncreasing(grid.xs) || !strictlyIncreasing(grid.ys)) {
        return refuse(path,
                      "the raster's pixels are too small for their coordinates: neighbouring "
                      "nodes fall on the same number");
    }
    takeCoordinateSystem(ds, grid);
    if (const char* unit = GDALGetRasterUnitType(band)) grid.valueUnits = unit;
    grid.stepDate = stepDate(bandNumber);
    result.ok = true;
    return result;
} catch (const std::bad_alloc&) {
    return refuse(open_ ? open_->path : std::string(), "not enough memory for the raster");
}

bool isRaster(const std::string& path, std::string* why, const RasterLimits& limits) {
    registerDrivers();
    GdalMessages messages;
    const NoNetwork local(!limits.allowSources && !isNetworkPath(path));
    const Opened opened = openRaster(path, 0, limits);
    if (opened.recognised) return true;
    if (why != nullptr)
        *why = opened.notAFile.empty() ? messages.lastOr("not a raster format GDAL knows")
                                       : opened.notAFile;
    return false;
}

RasterResult readRaster(const std::string& path, const RasterRequest& request) {
    RasterSource source;
    RasterResult opened = source.open(path, request);
    if (!opened.ok) return opened;
    return source.read(request.band);
}

RasterResult readRaster(const std::string& path, int band, const RasterLimits& limits) {
    RasterRequest request;
    request.band = band;
    request.limits = limits;
    return readRaster(path, request);
}

}  // namespace raster
