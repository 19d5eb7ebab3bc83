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

    // Loads the data file or raster into the function, read off the window's thread with
    // its progress in the status bar; on failure shows the reason ("Wrong file format!", why
    // the file cannot be read, or why it is neither a data file nor a raster). A read
    // cancelled with Escape changes nothing and shows nothing.
    bool readFile(const wxString& path) override;
    // A new document keeps the function; only the title becomes "Untitled".
    bool OnNewDocument() override;

private:
    // Reads file on a thread of its own (the window goes on answering, Escape cancels) and
    // takes it into the document when the read succeeds.
    terrava::LoadResult openInBackground(const std::string& file);

    terrava::TerravaDocument core_;

    wxDECLARE_DYNAMIC_CLASS(CTerravaDoc);
};
