/*
 * Plain string functions that turn file names, GDAL's units and read sizes into text for the user,
 * plus one test that tells GDAL dataset names from local paths. They share no state and do not
 * call each other, so their order is free. Only isGdalName looks at the disk.
 */
#include "platform/raster/raster_files.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace raster {

std::string openDialogFilters(std::string_view nativeName, std::string_view nativePatterns) {
    const std::string_view rasters(kRasterFilter);
    // Cuts the name off at the first '|', so the combined entry and the rasters' own entry take
    // their patterns from the same constant.
    const std::string_view rasterPatterns = rasters.substr(rasters.find('|') + 1);
    std::string patterns(nativePatterns);
    patterns += ';';
    patterns += rasterPatterns;
    std::string filters = "All supported files|" + patterns;
    filters += '|';
    filters += nativeName;
    filters += " (";
    filters += nativePatterns;
    filters += ")|";
    filters += nativePatterns;
    filters += '|';
    filters += rasters;
    filters += "|All Files (*)|*";
    return filters;
}

std::string neitherReadableText(std::string_view file, std::string_view native,
                                std::string_view nativeWhy, std::string_view rasterReason) {
    std::string_view rasterWhy = rasterReason;
    const std::string prefix = std::string(file) + ": ";
    // Dropped only on an exact match: for file "a.dat", "a.dat: bad header" becomes "bad header",
    // while a reason naming another path stays whole. substr stops at the text's end, so a shorter
    // reason is fine.
    if (rasterWhy.substr(0, prefix.size()) == prefix) rasterWhy.remove_prefix(prefix.size());
    std::string text(file);
    // "an Isoline mesh file", "a Terrava data file".
    const bool vowel =
        !native.empty() && std::string_view("AEIOUaeiou").find(native[0]) != std::string_view::npos;
    text += vowel ? ": not an " : ": not a ";
    text += native;
    text += " (";
    text += nativeWhy;
    text += ") and not a raster GDAL can read (";
    text += rasterWhy;
    text += ')';
    return text;
}

bool isGdalName(const std::string& path) {
    if (path.rfind("/vsi", 0) == 0) return true;
    // DRIVER:...: a driver's name of at least two letters (so "C:" stays a drive) ending
    // in a colon, for a name that is no file of its own.
    std::size_t n = 0;
    while (n < path.size() &&
           (std::isalnum(static_cast<unsigned char>(path[n])) != 0 || path[n] == '_'))
        ++n;
    // "C:/dem.tif" stops at n = 1 and is rejected; NETCDF:"f.nc":sst stops at n = 6 on the colon
    // and goes on to the disk test; "dem.tif" stops on the dot and is rejected.
    if (n < 2 || n >= path.size() || path[n] != ':' ||
        std::isalpha(static_cast<unsigned char>(path[0])) == 0)
        return false;
    std::error_code error;
    // This overload reports a failed lookup as false instead of throwing, so such a name counts as
    // GDAL's.
    return !std::filesystem::exists(path, error);
}

std::string unitSymbol(std::string_view units) {
    if (units == "metre" || units == "meter" || units == "m") return "m";
    if (units == "degree" || units == "degrees") return "\u00b0";
    return std::string(units);
}

std::string valueUnitSymbol(std::string_view units) {
    for (const char* celsius : {"degC", "deg_C", "degrees_C", "degree_C", "degree_Celsius",
                                "degrees_Celsius", "Celsius", "celsius", "C"})
        if (units == celsius) return "\u00b0C";
    if (units == "1") return {};
    return std::string(units);
}

std::string reductionText(int reduction, int sourceColumns, int sourceRows, int columns, int rows,
                          int overviewColumns, int overviewRows) {
    // Tested before the reduction, because an overview read is reported even when its rounded
    // reduction is 1.
    if (overviewColumns > 0) {
        return "read at 1:" + std::to_string(reduction) +
               " from its overviews: " + std::to_string(sourceColumns) + " x " +
               std::to_string(sourceRows) + " pixels shown as " + std::to_string(columns) + " x " +
               std::to_string(rows) + " nodes, from its overview of " +
               std::to_string(overviewColumns) + " x " + std::to_string(overviewRows) + " pixels";
    }
    if (reduction <= 1) return {};
    const std::string k = std::to_string(reduction);
    return "read at 1:" + k + ": " + std::to_string(sourceColumns) + " x " +
           std::to_string(sourceRows) + " pixels shown as " + std::to_string(columns) + " x " +
           std::to_string(rows) + " nodes, each the mean of the valid values of " + k + " x " + k +
           " pixels";
}

}  // namespace raster
