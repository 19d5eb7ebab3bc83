#pragma once

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/raster/level_rule.h"

// View > Levels...: the level rule and range of a raster, as the command line's --levels,
// --interval, --offset, --levels-list, --index-every and --range set them, through one door
// so that tests can take the place of the user.
namespace app {

class LevelsDialog : public wxDialog {
public:
    LevelsDialog(wxWindow* parent, const raster::LevelSettings& current);

    raster::LevelTexts texts() const;
    void setTexts(const raster::LevelTexts& texts);
    // Reads the fields (raster::readLevelTexts): "" with settings() set, or the message
    // naming the wrong field. OK runs it; a message keeps the dialog open.
    std::string accept();
    const raster::LevelSettings& settings() const { return settings_; }

private:
    wxTextCtrl* count_ = nullptr;
    wxTextCtrl* interval_ = nullptr;
    wxTextCtrl* offset_ = nullptr;
    wxTextCtrl* list_ = nullptr;
    wxTextCtrl* indexEvery_ = nullptr;
    wxTextCtrl* range_ = nullptr;
    raster::LevelSettings settings_;
};

// The settings chosen, or nothing when the user cancels. Installing a hook (an empty one
// restores the dialog) answers instead of the user; returns the previous hook.
using LevelsHook =
    std::function<std::optional<raster::LevelSettings>(const raster::LevelSettings& current)>;
LevelsHook setLevelsHook(LevelsHook hook);
std::optional<raster::LevelSettings> askLevels(const raster::LevelSettings& current,
                                               wxWindow* parent = nullptr);

}  // namespace app
