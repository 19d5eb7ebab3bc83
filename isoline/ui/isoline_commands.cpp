/*
 * Describes the window's commands, menus, keys and toolbar as static tables and hands them out as
 * one app::FrameDescription. kViewCommandItems ties each listed view command to its wx id, its
 * label and whether it can be checked, while the prompt texts come from viewCommands();
 * CommandTable joins the two through itemOf. Menus and tools refer to the result by id only. The
 * tables are joined once, on the first call of isolineFrame().
 */
#include "isoline/ui/isoline_commands.h"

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

// Named once here because an id is used in several tables: the command items, the menus and the
// toolbar have to agree on it. Undo and Redo use wx's stock ids instead.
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
};

// The part of a view command that concerns the window. Its prompt is not repeated here but taken
// from the view when CommandTable is built.
struct ViewCommandItem {
    IsolineCommand command;
    int windowId;
    const char* menuText;  // null: toolbar only, labelled with its tooltip
    bool checkable;
};

// A new view command needs a row here, or windowIdOf gives 0 for it and CommandTable leaves it
// out. The order does not matter for lookup, but each command should appear once, since itemOf
// stops at the first match.
const ViewCommandItem kViewCommandItems[] = {
    {CommandBlackWhite, kIdBlackWhite, nullptr, true},
    {CommandTriangleBarycentric, kIdTriangleBarycentric, nullptr, true},
    {CommandTriangleBilinear, kIdTriangleBilinear, nullptr, true},
    {CommandQuadBilinear, kIdQuadBilinear, nullptr, true},
    {CommandZoomIn, kIdZoomIn, nullptr, false},
    {CommandZoomOut, kIdZoomOut, nullptr, false},
    {CommandShowMesh, kIdShowMesh, nullptr, true},
    {CommandShowMap, kIdShowMap, nullptr, true},
    {CommandShowIsolines, kIdShowIsolines, nullptr, true},
    {CommandClearIsoline, kIdClearIsoline, nullptr, false},
    {CommandBuildType, kIdBuildType, nullptr, true},
    {CommandIsolineLabels, kIdIsolineLabels, "Isoline labels", true},
    {CommandAxes, kIdAxes, "&Axes", true},
    {CommandColoursRamp, kIdColoursRamp, "Colours: &ramp", true},
    {CommandColoursViridis, kIdColoursViridis, "Colours: &viridis", true},
    {CommandColoursCividis, kIdColoursCividis, "Colours: &cividis", true},
    {CommandColoursTerrain, kIdColoursTerrain, "Colours: &terrain", true},
    {CommandColoursGray, kIdColoursGray, "Colours: &gray", true},
    {CommandUndo, wxID_UNDO, "&Undo\tCtrl+Z", false},
    {CommandRedo, wxID_REDO, nullptr, false},
};

// A linear search is enough for a table this short. The result points into a static array and
// stays valid; null means the command has no row.
const ViewCommandItem* itemOf(IsolineCommand command) {
    for (const ViewCommandItem& item : kViewCommandItems)
        if (item.command == command) return &item;
    return nullptr;
}

// The whole table, built once: the view commands' texts are the view's own.
struct CommandTable {
    // The commands hold plain char pointers into these strings. A deque does not move its elements
    // when it grows at the end, whereas a vector would, leaving the earlier pointers dangling.
    std::deque<std::string> texts;  // owns the prompts and labels the commands point to
    std::vector<app::Command> commands;

    // Starts with the framework's rows, then follows the order of viewCommands(), not that of
    // kViewCommandItems.
    CommandTable() {
        const std::span<const CommandText> view = viewCommands();
        commands.assign(std::begin(kFrameworkCommands), std::end(kFrameworkCommands));
        for (const CommandText& c : view) {
            const ViewCommandItem* item = itemOf(c.id);
            // A view command without an item has no id or label for the window, so it gets no
            // entry.
            if (!item) continue;
            const std::string& prompt = texts.emplace_back(c.text);
            // A label is the item's menu text or else the tooltip, what follows the line break in
            // the prompt: "Draw the lines\nLines" gives "Lines". Without a line break npos + 1
            // wraps to 0 and the label is the whole prompt.
            const std::string& label = texts.emplace_back(
                item->menuText ? item->menuText : prompt.substr(prompt.find('\n') + 1));
            // Both pointers refer to strings already stored in texts, never to the temporary the
            // label was made from.
            commands.push_back({item->windowId, label.c_str(), prompt.c_str(), item->checkable});
        }
    }
};

const int kFileMenu[] = {wxID_NEW,
                         wxID_OPEN,
                         wxID_SAVE,
                         wxID_SAVEAS,
                         app::kIdExportPicture,
                         kSeparator,
                         app::kRecentFileFirstId,
                         kSeparator,
                         wxID_EXIT};
// Redo is not listed here; it is reached through the toolbar and its accelerator.
const int kEditMenu[] = {wxID_UNDO, kSeparator, wxID_CUT, wxID_COPY, wxID_PASTE};
// Besides the two bars, this holds the view commands that have no tool: labels, axes and the
// colour choices. The colours stand in one group as alternatives to each other.
const int kViewMenu[] = {app::kIdViewToolbar,
                         app::kIdViewStatusBar,
                         kSeparator,
                         kIdIsolineLabels,
                         kIdAxes,
                         kSeparator,
                         kIdColoursRamp,
                         kIdColoursViridis,
                         kIdColoursCividis,
                         kIdColoursTerrain,
                         kIdColoursGray};
// The original's About stood alone at the right of the menu bar; a menu bar here holds menus
// only, so About is a menu of its own holding the one command.
const int kAboutMenu[] = {wxID_ABOUT};

// An ampersand marks the letter that opens the menu with Alt.
const app::MenuSpec kMenus[] = {
    {"&File", kFileMenu}, {"&Edit", kEditMenu}, {"&View", kViewMenu}, {"&About", kAboutMenu}};

// Each entry pairs an id with the function that draws its picture; an empty entry separates
// groups. The ids also need rows in the command table, whose second prompt part is the tooltip.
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

// These stay in the Edit menu although the program does not carry them out; editCommands() passes
// them on as a span over this static array.
const int kDisabled[] = {wxID_CUT, wxID_COPY, wxID_PASTE};

}  // namespace

// 0 stands for a command without a row, so a caller can tell it from a usable id.
int windowIdOf(IsolineCommand command) {
    const ViewCommandItem* item = itemOf(command);
    return item ? item->windowId : 0;
}

std::span<const int> editCommands() {
    return kDisabled;
}

// The three statics are built in this order on the first call, and the description refers to the
// two before it. Being static, they keep the labels and prompts behind the char pointers alive
// until the program ends.
const app::FrameDescription& isolineFrame() {
    static const CommandTable table;
    // Only stock ids and the two pane commands get keys here; the program's own commands have none
    // in this list.
    static const std::vector<app::Accelerator> keys =
        app::stockAccelerators({wxID_NEW, wxID_OPEN, wxID_SAVE, wxID_UNDO, wxID_REDO, wxID_CUT,
                                wxID_COPY, wxID_PASTE, app::kIdNextPane, app::kIdPreviousPane});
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
