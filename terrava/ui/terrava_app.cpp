#include "terrava/ui/terrava_app.h"

#include <wx/config.h>
#include <wx/log.h>

#include "platform/app/message_box.h"
#include "terrava/ui/about_dialog.h"
#include "terrava/ui/main_frame.h"
#include "terrava/ui/terrava_doc.h"
#include "terrava/ui/terrava_view.h"

namespace {
constexpr char kTitle[] = "Terrava";
}  // namespace

CTerravaApp::CTerravaApp(terrava::TerravaOptions options) : options_(std::move(options)) {
    Bind(wxEVT_MENU, &CTerravaApp::OnAppAbout, this, wxID_ABOUT);
}

CTerravaApp::~CTerravaApp() = default;

bool CTerravaApp::InitInstance() {
    SetVendorName(app::kSettingsVendor);
    SetAppName(kTitle);
    SetAppDisplayName(kTitle);
    // Errors that wx itself reports appear as message boxes (through the hook tests use).
    delete wxLog::SetActiveTarget(new app::MessageBoxLog);
    // The one settings file is ours; wx must not make another on its own.
    wxConfigBase::DontCreateOnDemand();

    settings_ = std::make_unique<app::SettingsStore>(kTitle);
    docManager_ = std::make_unique<app::SingleDocManager>(*settings_);
    new wxDocTemplate(docManager_.get(), "All Files", "*", "", "", "Terrava.Document",
                      "Terrava.Document", CLASSINFO(CTerravaDoc), CLASSINFO(CTerravaView));

    frame_ = new CMainFrame(docManager_.get());
    SetTopWindow(frame_);
    if (!frame_->OnCreate()) {
        frame_->Destroy();
        frame_ = nullptr;
        return false;
    }
    docManager_->setRecentFileMenu(frame_->fileMenu());

    // The command line: a file to open, or a new document with the built-in sample.
    wxDocument* doc = options_.file.empty()
                          ? docManager_->CreateNewDocument()
                          : docManager_->CreateDocument(wxString(options_.file.c_str(), *wxConvFileName),
                                                        wxDOC_SILENT);
    if (!doc) {
        frame_->Destroy();
        frame_ = nullptr;
        return false;
    }
    if (CTerravaView* v = view()) {
        terrava::applyOptions(options_, v->state());
        v->invalidate();
    }
    frame_->Show(true);
    frame_->Update();
    return true;
}

int CTerravaApp::OnExit() {
    // The frame has closed the document and its view; the manager goes last.
    docManager_.reset();
    settings_.reset();
    return wxApp::OnExit();
}

void CTerravaApp::OnAppAbout(wxCommandEvent&) {
    CAboutDlg about(frame_);
    about.ShowModal();
}

CTerravaDoc* CTerravaApp::document() const {
    if (!docManager_ || docManager_->GetDocuments().IsEmpty()) return nullptr;
    return dynamic_cast<CTerravaDoc*>(
        static_cast<wxDocument*>(docManager_->GetDocuments().GetFirst()->GetData()));
}

CTerravaView* CTerravaApp::view() const {
    CTerravaDoc* doc = document();
    return doc ? dynamic_cast<CTerravaView*>(doc->GetFirstView()) : nullptr;
}
