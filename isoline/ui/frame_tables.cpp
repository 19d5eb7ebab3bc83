/*
 * Lays out the main window as static data: ids, texts, keys and pictures, gathered into one
 * app::FrameDescription. The menus and the toolbar hold bare ids; CommandTable supplies the
 * matching labels and prompts by joining the framework's rows with those from viewCommands().
 * windowIdOf turns a view command into a wx id, and both this table and the view's event bindings
 * go through it. isolineFrame() builds the table on its first call, then the keys read from it,
 * then the description, and returns the same object from then on.
 */
#include "isoline/ui/frame_tables.h"

#include <wx/stockitem.h>

#include <deque>
#include <string>
#include <vector>

#include "isoline/ui/program_icon.h"
#include "isoline/view/tool_pictures.h"
#include "platform/app/main_frame.h"
#include "platform/app/stock_commands.h"
#include "platform/app/stock_pictures.h"

namespace isoline {
namespace {

using app::kSeparator;

// These ids must equal what windowIdOf gives for the same command, or a menu entry or tool would
// send an id the view has not bound. Both sides use programCommandId, so they agree. Undo and Redo
// have no constant because the tables name their stock ids directly.
constexpr int kIdBlackWhite = app::programCommandId(CommandBlackWhite);
constexpr int kIdTriangleBarycentric = app::programCommandId(CommandTriangleBarycentric);
constexpr int kIdTriangleBilinear = app::programCommandId(CommandTriangleBilinear);
constexpr int kIdQuadBilinear = app::programCommandId(CommandQuadBilinear);
constexpr int kIdZoomIn = app::programCommandId(CommandZoomIn);
constexpr int kIdZoomOut = app::programCommandId(CommandZoomOut);
constexpr int kIdShowMesh = app::programCommandId(CommandShowMesh);
constexpr int kIdShowMap = app::programCommandId(CommandShowMap);
constexpr int kIdShowIsolines = app::programCommandId(CommandShowIsolines);
constexpr int kIdClearIsoline = app::programCommandId(CommandClearIsoline);
constexpr int kIdBuildType = app::programCommandId(CommandBuildType);
constexpr int kIdIsolineLabels = app::programCommandId(CommandIsolineLabels);
constexpr int kIdAxes = app::programCommandId(CommandAxes);
constexpr int kIdColoursRamp = app::programCommandId(CommandColoursRamp);
constexpr int kIdColoursViridis = app::programCommandId(CommandColoursViridis);
constexpr int kIdColoursCividis = app::programCommandId(CommandColoursCividis);
constexpr int kIdColoursTerrain = app::programCommandId(CommandColoursTerrain);
constexpr int kIdColoursGray = app::programCommandId(CommandColoursGray);
constexpr int kIdNextStep = app::programCommandId(CommandNextStep);
constexpr int kIdPreviousStep = app::programCommandId(CommandPreviousStep);
constexpr int kIdFixedRange = app::programCommandId(CommandFixedRange);
constexpr int kIdRelief = app::programCommandId(CommandRelief);

// The framework's commands: menu text and the standard prompt.
const app::Command kFrameworkCommands[] = {
    app::kNewCommand,
    app::kOpenCommand,
    app::kSaveCommand,
    app::kSaveAsCommand,
    app::kExportPictureCommand,
    app::kRecentFileCommand,
    app::kExitCommand,
    app::kCutCommand,
    app::kCopyCommand,
    app::kPasteCommand,
    app::kViewToolbarCommand,
    app::kViewStatusBarCommand,
    {wxID_ABOUT, "&About", app::kAboutPrompt},
    {kIdLevels, "&Levels...",
     "Choose the raster's levels: about N round ones, an interval, a list, a range\nLevels"},
};

// Zoom+ and Zoom- also answer the keypad's + and -, and the key that carries + (= on many
// keyboards), with or without Shift.
const app::Accelerator kMoreZoomKeys[] = {
    {wxACCEL_CTRL | wxACCEL_SHIFT, '+', kIdZoomIn},  {wxACCEL_CTRL, '=', kIdZoomIn},
    {wxACCEL_CTRL | wxACCEL_SHIFT, '=', kIdZoomIn},  {wxACCEL_CTRL, WXK_NUMPAD_ADD, kIdZoomIn},
    {wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, kIdZoomOut},
};

// The whole table, built once: the view commands' texts are the view's own.
struct CommandTable {
    // A deque because emplace_back leaves its existing elements where they are. A growing vector
    // would move the strings, and the c_str() pointers already stored in commands would dangle.
    // For the same reason a copy of this struct would still point into the texts of the first one.
    std::deque<std::string> texts;  // owns the prompts and labels the commands point to
    std::vector<app::Command> commands;

    // The framework's rows go in first and need no storage in texts. Each view row then adds two
    // strings, its prompt and its label, and one command pointing at both.
    CommandTable() {
        commands.assign(std::begin(kFrameworkCommands), std::end(kFrameworkCommands));
        for (const CommandRow& row : viewCommands()) {
            const std::string& prompt = texts.emplace_back(row.text);
            // Without a menu text of its own, a row is labelled with the tooltip, the part of the
            // prompt after the line break: "Show the grid\nGrid" gives "Grid". If there is no line
            // break, find returns npos, npos + 1 wraps to 0 and the whole text becomes the label.
            std::string menuText =
                row.menuText ? row.menuText : prompt.substr(prompt.find('\n') + 1);
            // wx reads what follows a tab in a menu text as the shortcut. isolineFrame() also
            // takes keys from these texts, so a shortcut given in the view's row needs no second
            // entry here.
            if (row.shortcut) menuText = menuText + "\t" + row.shortcut;
            const std::string& label = texts.emplace_back(std::move(menuText));
            commands.push_back({windowIdOf(row.id), label.c_str(), prompt.c_str(), row.checkable});
        }
    }
};

// Ids in the order shown. An id added to a menu also needs a row in the command table, which
// carries its text.
const int kFileMenu[] = {wxID_NEW,
                         wxID_OPEN,
                         wxID_SAVE,
                         wxID_SAVEAS,
                         app::kIdExportPicture,
                         kSeparator,
                         app::kRecentFileFirstId,
                         kSeparator,
                         wxID_EXIT};
// Undo and Redo have no framework row; their texts come from the view's rows, which windowIdOf
// maps to these stock ids.
const int kEditMenu[] = {wxID_UNDO, wxID_REDO, kSeparator, wxID_CUT, wxID_COPY, wxID_PASTE};
// Every command of the toolbar is in a menu too, below the bars' own two.
const int kViewMenu[] = {app::kIdViewToolbar, app::kIdViewStatusBar,
                         kSeparator,          kIdTriangleBarycentric,
                         kIdQuadBilinear,     kIdTriangleBilinear,
                         kSeparator,          kIdBlackWhite,
                         kSeparator,          kIdShowMesh,
                         kIdShowMap,          kIdShowIsolines,
                         kSeparator,          kIdBuildType,
                         kSeparator,          kIdZoomIn,
                         kIdZoomOut,          kSeparator,
                         kIdClearIsoline,     kSeparator,
                         kIdIsolineLabels,    kIdAxes,
                         kIdRelief,           kSeparator,
                         kIdColoursRamp,      kIdColoursViridis,
                         kIdColoursCividis,   kIdColoursTerrain,
                         kIdColoursGray,      kSeparator,
                         kIdNextStep,         kIdPreviousStep,
                         kIdFixedRange,       kIdLevels};
// The original's About stood alone at the right of the menu bar; a menu bar here holds menus
// only, so About is a menu of its own holding the one command.
const int kAboutMenu[] = {wxID_ABOUT};

const app::MenuSpec kMenus[] = {
    {"&File", kFileMenu}, {"&Edit", kEditMenu}, {"&View", kViewMenu}, {"&About", kAboutMenu}};

// Ids with the functions that draw their pictures, from left to right; an empty entry parts two
// groups. The last three, the interpolation modes, follow About without a gap.
const app::ToolSpec kTools[] = {
    {wxID_NEW, app::drawNewPicture},
    {wxID_OPEN, app::drawOpenPicture},
    {},
    {kIdBlackWhite, drawBlackWhitePicture},
    {},
    {kIdBuildType, drawBuildTypePicture},
    {},
    {kIdShowMesh, drawMeshPicture},
    {kIdShowMap, drawMapPicture},
    {kIdShowIsolines, drawIsolinesPicture},
    {},
    {kIdClearIsoline, drawClearIsolinePicture},
    {},
    {kIdZoomIn, drawZoomInPicture},
    {kIdZoomOut, drawZoomOutPicture},
    {},
    {wxID_UNDO, drawUndoPicture},
    {wxID_REDO, drawRedoPicture},
    {},
    {wxID_ABOUT, app::drawAboutPicture},
    {kIdTriangleBarycentric, drawTriangleBarycentricPicture},
    {kIdQuadBilinear, drawQuadBilinearPicture},
    {kIdTriangleBilinear, drawTriangleBilinearPicture},
};

// Copy is the view's (the picture to the clipboard).
const int kDisabled[] = {wxID_CUT, wxID_PASTE};

}  // namespace

// The program's numbers moved below wx's limit; Undo and Redo are wx's own.
int windowIdOf(IsolineCommand command) {
    // Undo and Redo are tested first, since programCommandId would give them ids of the program's
    // own instead of the stock ones used by the menus, the toolbar and the accelerators.
    if (command == CommandUndo) return wxID_UNDO;
    if (command == CommandRedo) return wxID_REDO;
    // A command without a row in the view's table gives 0 rather than an id that has no text.
    return commandRowOf(command) ? app::programCommandId(command) : 0;
}

// The span points at a static array, so callers may keep it.
std::span<const int> editCommands() {
    return kDisabled;
}

const app::FrameDescription& isolineFrame() {
    static const CommandTable table;
    // Built after table, which the lambda reads. The keys come from three sources: the stock
    // commands, the shortcuts in the menu texts and the additional zoom keys.
    static const std::vector<app::Accelerator> keys = [] {
        std::vector<app::Accelerator> all =
            app::stockAccelerators({wxID_NEW, wxID_OPEN, wxID_SAVE, wxID_UNDO, wxID_REDO, wxID_CUT,
                                    wxID_COPY, wxID_PASTE, app::kIdNextPane, app::kIdPreviousPane});
        // Keys of stock ids are left out here because the stock list above already brings them;
        // Ctrl+Z from an Undo label would otherwise stand in the list twice.
        for (const app::Accelerator& key : app::menuTextAccelerators(table.commands))
            if (!wxIsStockID(key.id)) all.push_back(key);
        all.insert(all.end(), std::begin(kMoreZoomKeys), std::end(kMoreZoomKeys));
        return all;
    }();
    // Declared last because it refers to table and keys. All three are static, so the texts and
    // rows behind the description last as long as the program runs.
    static const app::FrameDescription frame{
        .title = "Isoline",
        .initialSize = wxSize(640, 480),
        .commands = table.commands,
        .menus = kMenus,
        .accelerators = keys,
        .tools = kTools,
        .toolPictureSize = {kToolPictureSide, kToolPictureSide},
        .idleText = "Ready",
        .icon = [] { return isolineIcon(); },
    };
    return frame;
}

}  // namespace isoline
