/*
 * Puts a step chooser on a frame's toolbar, handing the user's choice out through a callback and
 * taking the step to display through show(), and runs a long scan in slices from idle events.
 */
#include "platform/app/step_control.h"

#include <wx/frame.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <utility>

namespace app {

void StepControl::addTo(wxWindow* frame, std::function<void(int step)> chosen) {
    auto* shown = wxDynamicCast(frame, wxFrame);
    wxToolBar* bar = shown != nullptr ? shown->GetToolBar() : nullptr;
    if (bar == nullptr) return;
    bar->AddSeparator();
    control_ = new wxSpinCtrl(bar, wxID_ANY, "1", wxDefaultPosition, wxSize(70, -1),
                              wxSP_ARROW_KEYS, 1, 1, 1);
    control_->SetToolTip("Step");
    label_ = new wxStaticText(bar, wxID_ANY, wxString(' ', 18));
    bar->AddControl(control_);
    bar->AddControl(label_);
    bar->Realize();
    control_->Bind(wxEVT_SPINCTRL, [chosen = std::move(chosen)](wxSpinEvent& event) {
        chosen(event.GetPosition());
    });
}

void StepControl::show(int step, int count, bool hasSteps, const std::string& text) {
    if (control_ == nullptr) return;
    // The range goes first because SetValue keeps to it; a count of 0 still gives 1..1. SetValue
    // sends no wxEVT_SPINCTRL, so showing a step does not call chosen.
    control_->SetRange(1, std::max(count, 1));
    control_->SetValue(step);
    control_->Enable(hasSteps);
    label_->SetLabel(hasSteps ? wxString::FromUTF8(text) : wxString());
}

void scanWhileIdle(wxWindow& window, std::function<bool()> scanning,
                   std::function<void()> advance) {
    window.Bind(wxEVT_IDLE,
                [scanning = std::move(scanning), advance = std::move(advance)](wxIdleEvent& event) {
                    if (scanning()) {
                        advance();
                        // Asked again because advance() may have ended the scan; without
                        // RequestMore the next slice would wait for some other event.
                        if (scanning()) event.RequestMore();
                    }
                    event.Skip();
                });
}

}  // namespace app
