#pragma once
// What a program that opens both its own files and rasters tells its user about them:
// the Open dialog's filters, and the one message for a file that is neither.

#include <string>
#include <string_view>

namespace raster {

// The Open dialog's filter for rasters, in the dialog's "NAME|PATTERNS" form.
inline constexpr const char* kRasterFilter =
    "Rasters (*.tif *.tiff *.asc *.nc *.img *.vrt *.xyz ...)|"
    "*.tif;*.tiff;*.TIF;*.TIFF;*.asc;*.nc;*.img;*.vrt;*.xyz;*.dem;*.grd;*.hgt;*.bil;*.flt";

// The Open dialog's filters: "All supported files" (the program's own patterns and the
// rasters'), the program's own, "Rasters (...)", then every file, since the program's own
// files and many rasters are recognised by their content, not their names.
// nativeName: "Terrava data files"; nativePatterns: "*.dat" (several joined by ';').
std::string openDialogFilters(std::string_view nativeName, std::string_view nativePatterns);

// "FILE: not a NATIVE (NATIVE_WHY) and not a raster GDAL can read (RASTER_WHY)" ("an"
// before a vowel: "not an Isoline mesh file"), where
// rasterReason is the raster reader's "FILE: why" (the file's name is said once).
std::string neitherReadableText(std::string_view file, std::string_view native,
                                std::string_view nativeWhy, std::string_view rasterReason);

// Whether path names something only GDAL opens, not a file of the local disk to read as
// a program's own text: a virtual file (/vsizip/a.zip/dem.tif, /vsigzip/dem.asc.gz,
// /vsicurl/...) or a variable of a file (NETCDF:"f.nc":sst, HDF5:"f.h5"://sst). A local
// file whose name merely looks so (a file called "a:b" that exists) is not one. Both
// programs send such a name straight to GDAL.
bool isGdalName(const std::string& path);

// The coordinates' units as a readout writes them after a position: "m" for metres, "°"
// for degrees, the name GDAL gives otherwise; empty when unknown.
std::string unitSymbol(std::string_view units);

// The values' unit as written after a value: "°C" for NetCDF's "degC", "degree_Celsius"
// and their kin, nothing for a dimensionless "1", the unit as GDAL gives it otherwise.
std::string valueUnitSymbol(std::string_view units);

// What a raster read at 1:k says, in the status bar and on standard error:
// "read at 1:5: 20000 x 20000 pixels shown as 4000 x 4000 nodes, each the mean of the
// valid values of 5 x 5 pixels"; empty for a raster read whole. A raster read from its
// overviews (overviewColumns above 0) says so: "read at 1:10 from its overviews: 60000 x 60000
// pixels shown as 6000 x 6000 nodes, from its overview of 7500 x 7500 pixels".
std::string reductionText(int reduction, int sourceColumns, int sourceRows, int columns, int rows,
                          int overviewColumns = 0, int overviewRows = 0);

}  // namespace raster
