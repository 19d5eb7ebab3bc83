/*
 * Puts the manager's title for the document on the frame; without a frame, document or manager it
 * does nothing.
 */
#include "platform/app/single_view.h"

namespace app {

void SingleView::OnChangeFilename() {
    updateFrameTitle();
}

void SingleView::updateFrameTitle() {
    wxWindow* frame = GetFrame();
    wxDocument* doc = GetDocument();
    if (!frame || !doc || !doc->GetDocumentManager()) return;
    frame->SetLabel(doc->GetDocumentManager()->MakeFrameTitle(doc));
}

}  // namespace app
