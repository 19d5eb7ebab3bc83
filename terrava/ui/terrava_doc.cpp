#include "terrava/ui/terrava_doc.h"

#include "platform/app/message_box.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTerravaDoc, app::ReadOnlyDocument);

bool CTerravaDoc::readFile(const wxString& path) {
    const terrava::LoadResult result = core_.openFile(std::string(path.fn_str()));
    if (!result.ok) app::showMessage(wxString::FromUTF8(result.reason), wxOK | wxICON_EXCLAMATION);
    return result.ok;
}

bool CTerravaDoc::OnNewDocument() {
    if (!app::ReadOnlyDocument::OnNewDocument()) return false;
    core_.newDocument();
    return true;
}
