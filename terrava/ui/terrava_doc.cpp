/*
 * Loads a file into the document without blocking the window. openInBackground lets a worker read
 * into a separate result, and only then does the calling thread take it into core_. readFile may
 * do this up to three times: as asked, again with the variable the user picked, and again once the
 * user has allowed a refused source. Answers are passed on through core_.rasterOptions, which each
 * read copies at its start.
 */
#include "terrava/ui/terrava_doc.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <optional>

#include "platform/app/background_read.h"
#include "platform/app/message_box.h"
#include "platform/app/variable_choice.h"
#include "terrava/ui/terrava_app.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTerravaDoc, app::ReadOnlyDocument);

terrava::LoadResult CTerravaDoc::openInBackground(const std::string& file) {
    // A copy, so the worker shares no options with the document.
    terrava::RasterOptions options = core_.rasterOptions;
    std::optional<terrava::FunctionRead> read = app::readInBackground<terrava::FunctionRead>(
        wxString::FromUTF8(file), [options, file](base::Progress& progress) mutable {
            // Set in the lambda's own copy, which is why the lambda is mutable.
            options.limits.progress = &progress;
            return terrava::readFunction(file, options);
        });
    if (!read) {
        // Another file is being read: this one waits for no one.
        wxBell();
        terrava::LoadResult busy;
        // Reported as cancelled so that readFile gives up without a message.
        busy.cancelled = true;
        return busy;
    }
    return core_.take(std::move(*read));
}

bool CTerravaDoc::readFile(const wxString& path) {
    const std::string file(path.fn_str());
    // A raster is shown with the command line's levels, colours, size and band.
    if (auto* app = dynamic_cast<CTerravaApp*>(wxTheApp))
        core_.rasterOptions = app->rasterOptions();
    // The options have just been replaced by the application's, so a variable or permission chosen
    // for an earlier file does not carry over.
    terrava::LoadResult result = openInBackground(file);
    // Tested before result.ok after each read, so that cancelling never leads to a question or an
    // error message.
    if (result.cancelled) return false;
    if (!result.ok && !result.variables.empty()) {
        // A file of several variables: the user picks one, or nothing changes.
        const int chosen = app::chooseVariable(file, result.variables);
        if (chosen < 0) return false;
        // With variables t and p, a choice of 1 reads p; negative choices have already returned.
        core_.rasterOptions.variable = result.variables[static_cast<std::size_t>(chosen)].name;
        result = openInBackground(file);
        if (result.cancelled) return false;
    }
    if (!result.ok && !result.refusedSource.empty() &&
        app::askToAllowSources(wxString::FromUTF8(terrava::messageBoxText(result, file)),
                               wxString::FromUTF8(result.refusedSource))) {
        core_.rasterOptions.limits.allowSources = true;
        result = openInBackground(file);
        if (result.cancelled) return false;
    }
    // A refused source was already explained in the question above, so declining it brings no
    // second message.
    if (!result.ok && result.refusedSource.empty()) {
        app::showMessage(wxString::FromUTF8(terrava::messageBoxText(result, file)),
                         wxOK | wxICON_EXCLAMATION);
    }
    return result.ok;
}

bool CTerravaDoc::OnNewDocument() {
    if (!app::ReadOnlyDocument::OnNewDocument()) return false;
    core_.newDocument();
    return true;
}
