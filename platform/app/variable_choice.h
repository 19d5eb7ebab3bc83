#pragma once

#include <wx/window.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/raster/raster_reader.h"

// The window's question when a file of several variables (NetCDF, HDF) opens without
// one named: a list of them, each with its name, GDAL's description and its size, through
// one door so that tests can take the place of the user.
namespace app {

// The row the list shows for a variable: "sst    sea surface temperature (16-bit
// integer)    64 x 33 x 36".
wxString variableRow(const raster::RasterVariable& variable);

// The chosen variable's index, or -1 when the user cancels. Installing a hook (an empty
// one restores the dialog) answers instead of the user; returns the previous hook.
using VariableHook =
    std::function<int(const std::string& file, const std::vector<raster::RasterVariable>&)>;
VariableHook setVariableHook(VariableHook hook);
int chooseVariable(const std::string& file, const std::vector<raster::RasterVariable>& variables,
                   wxWindow* parent = nullptr);

}  // namespace app
