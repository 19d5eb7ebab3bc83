#pragma once

#include "platform/app/read_only_document.h"
#include "terrava/model/terrava_document.h"

// Terrava's document: the one grid function of the run, the built-in sample
// until a data file or a raster is opened. A file that fails to load changes nothing and
// the user is told why; no data file is ever written.
class CTerravaDoc : public app::ReadOnlyDocument {
public:
    CTerravaDoc() = default;

    terrava::TerravaDocument& core() { return core_; }
    terrava::GridFunction& grid() { return core_.grid; }

    // Loads the data file or raster into the function; on failure shows the
    // reason ("Wrong file format!", why the file cannot be read, or why it is
    // neither a data file nor a raster).
    bool readFile(const wxString& path) override;
    // A new document keeps the function; only the title becomes "Untitled".
    bool OnNewDocument() override;

private:
    terrava::TerravaDocument core_;

    wxDECLARE_DYNAMIC_CLASS(CTerravaDoc);
};
