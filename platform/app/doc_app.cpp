#include "platform/app/doc_app.h"

#include <wx/config.h>
#include <wx/log.h>

#include "platform/app/file_drop.h"
#include "platform/app/message_box.h"

namespace app {

DocApp::DocApp(const AppDescription& description, std::string file)
    : description_(description), file_(std::move(file)) {
    Bind(wxEVT_MENU, &DocApp::OnAppAbout, this, wxID_ABOUT);
}

DocApp::~DocApp() = default;

std::unique_ptr<SingleDocManager> DocApp::createDocManager(SettingsStore& store) {
    return std::make_unique<SingleDocManager>(store);
}

bool DocApp::InitInstance() {
    const wxString title = wxString::FromUTF8(description_.title);
    SetVendorName(kSettingsVendor);
    SetAppName(title);
    SetAppDisplayName(title);
    // Errors that wx itself reports appear as message boxes (through the hook tests use).
    delete wxLog::SetActiveTarget(new MessageBoxLog);
    // The one settings file is ours; wx must not make another on its own.
    wxConfigBase::DontCreateOnDemand();

    settings_ = std::make_unique<SettingsStore>(title);
    docManager_ = createDocManager(*settings_);
    const wxString type = wxString::FromUTF8(description_.documentTypeName);
    // No filter and no extension: the open dialog lists every file.
    new wxDocTemplate(docManager_.get(), "All Files", "*", "", "", type, type,
                      description_.documentClass, description_.viewClass);

    frame_ = createFrame(docManager_.get());
    if (!frame_) return false;
    frame_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == frame_) frame_ = nullptr;
        event.Skip();
    });
    SetTopWindow(frame_);
    if (!frame_->OnCreate()) return failStart();
    docManager_->setRecentFileMenu(frame_->recentFileMenu());

    wxDocument* doc = nullptr;
    if (file_.empty()) {
        doc = docManager_->CreateNewDocument();
    } else {
        const MessagesToStandardError echo(title.Lower());
        doc = docManager_->CreateDocument(wxString(file_.c_str(), *wxConvFileName), wxDOC_SILENT);
    }
    if (!doc) return failStart();
    // After the document, so that the view's window is there to accept drops too.
    acceptDroppedFiles(*frame_, *docManager_);
    OnStarted();
    frame_->Show(true);
    frame_->Update();
    if (!settings_->problem().empty()) showMessage(settings_->problem(), wxOK | wxICON_WARNING);
    return true;
}

void DocApp::OnAppAbout(wxCommandEvent&) {
    AboutDialog about(frame_, description_.about);
    about.ShowModal();
}

bool DocApp::failStart() {
    if (frame_) frame_->Destroy();
    frame_ = nullptr;
    return false;
}

int DocApp::OnExit() {
    // The frame has closed the document and its view; the manager goes last.
    docManager_.reset();
    settings_.reset();
    return wxApp::OnExit();
}

wxDocument* DocApp::document() const {
    if (!docManager_ || docManager_->GetDocuments().IsEmpty()) return nullptr;
    return static_cast<wxDocument*>(docManager_->GetDocuments().GetFirst()->GetData());
}

wxView* DocApp::view() const {
    wxDocument* doc = document();
    return doc ? doc->GetFirstView() : nullptr;
}

}  // namespace app
