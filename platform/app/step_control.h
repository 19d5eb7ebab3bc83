#pragma once
// A model run's step in the frame's toolbar: a spin control of the step's number (from 1)
// and the step's date beside it. The view says which step shows; the control tells the
// view which step the user chose.

#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <functional>
#include <string>

class wxWindow;

namespace app {

class StepControl {
public:
    // Adds the control and its date at the end of frame's toolbar; nothing when the frame
    // has none. chosen is called with each step the user sets.
    void addTo(wxWindow* frame, std::function<void(int step)> chosen);
    // Shows step of count (1 when the document has no steps); the control is enabled and
    // the date, text, shown only when the document has steps.
    void show(int step, int count, bool hasSteps, const std::string& text);

    // The two, or null before addTo or in a frame without a toolbar.
    wxSpinCtrl* control() const { return control_; }
    wxStaticText* label() const { return label_; }

private:
    wxSpinCtrl* control_ = nullptr;
    wxStaticText* label_ = nullptr;
};

// A model run's range of all steps, read while window has nothing else to do: each idle event
// calls advance() once while scanning() holds, and asks for another until it no longer does.
void scanWhileIdle(wxWindow& window, std::function<bool()> scanning, std::function<void()> advance);

}  // namespace app
