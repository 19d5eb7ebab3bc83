#include "terrava/ui/terrava_doc.h"

#include "platform/app/message_box.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTerravaDoc, app::ReadOnlyDocument);

bool CTerravaDoc::readFile(const wxString& path) {
    const std::string file(path.fn_str());
    const terrava::LoadResult result = core_.openFile(file);
    if (!result.ok) {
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
