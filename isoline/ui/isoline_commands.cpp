#include "isoline/ui/isoline_commands.h"

#include <deque>
#include <string>
#include <vector>

#include "isoline/ui/program_icon.h"
#include "isoline/view/tool_pictures.h"
#include "platform/app/export_picture.h"
#include "platform/app/frame_bars.h"
#include "platform/app/main_frame.h"
#include "platform/app/recent_files.h"
#include "platform/app/stock_pictures.h"

namespace isoline {
namespace {

using app::kSeparator;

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

// The framework's commands: menu text and the standard prompt.
const app::Command kFrameworkCommands[] = {
    {wxID_NEW, "&New\tCtrl+N", "Create a new document\nNew"},
    {wxID_OPEN, "&Open...\tCtrl+O", "Open an existing document\nOpen"},
    {wxID_SAVE, "&Save\tCtrl+S", "Save the active document\nSave"},
    {wxID_SAVEAS, "Save &As...", "Save the active document with a new name\nSave As"},
    {app::kIdExportPicture, app::kExportPictureLabel, app::kExportPicturePrompt},
    {app::kRecentFileFirstId, app::kRecentFilePlaceholder, "Open this document"},
    {wxID_EXIT, "E&xit", "Quit the application; prompts to save documents\nExit"},
    {wxID_CUT, "Cu&t\tCtrl+X", "Cut the selection and put it on the Clipboard\nCut"},
    {wxID_COPY, "&Copy\tCtrl+C", "Copy the selection and put it on the Clipboard\nCopy"},
    {wxID_PASTE, "&Paste\tCtrl+V", "Insert Clipboard contents\nPaste"},
    {app::kIdViewToolbar, "&Toolbar", app::kViewToolbarPrompt, true},
    {app::kIdViewStatusBar, "&Status Bar", app::kViewStatusBarPrompt, true},
    {wxID_ABOUT, "&About", "Display program information, version number and copyright\nAbout"},
};

struct ViewCommandItem {
    IsolineCommand command;
    int windowId;
    const char* menuText;  // null: toolbar only, labelled with its tooltip
    bool checkable;
};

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
    {CommandUndo, wxID_UNDO, "&Undo\tCtrl+Z", false},
    {CommandRedo, wxID_REDO, nullptr, false},
};

const ViewCommandItem* itemOf(IsolineCommand command) {
    for (const ViewCommandItem& item : kViewCommandItems)
        if (item.command == command) return &item;
    return nullptr;
}

// The whole table, built once: the view commands' texts are the view's own.
struct CommandTable {
    std::deque<std::string> texts;  // owns the prompts and labels the commands point to
    std::vector<app::Command> commands;

    CommandTable() {
        const std::span<const CommandText> view = viewCommands();
        commands.assign(std::begin(kFrameworkCommands), std::end(kFrameworkCommands));
        for (const CommandText& c : view) {
            const ViewCommandItem* item = itemOf(c.id);
            if (!item) continue;
            const std::string& prompt = texts.emplace_back(c.text);
            const std::string& label = texts.emplace_back(
                item->menuText ? item->menuText : prompt.substr(prompt.find('\n') + 1));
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
const int kEditMenu[] = {wxID_UNDO, kSeparator, wxID_CUT, wxID_COPY, wxID_PASTE};
const int kViewMenu[] = {app::kIdViewToolbar, app::kIdViewStatusBar};
// The original's About stood alone at the right of the menu bar; a menu bar here holds menus
// only, so About is a menu of its own holding the one command.
const int kAboutMenu[] = {wxID_ABOUT};

const app::MenuSpec kMenus[] = {
    {"&File", kFileMenu}, {"&Edit", kEditMenu}, {"&View", kViewMenu}, {"&About", kAboutMenu}};

const app::Accelerator kAccelerators[] = {
    {wxACCEL_CTRL, 'C', wxID_COPY},
    {wxACCEL_CTRL, WXK_INSERT, wxID_COPY},
    {wxACCEL_SHIFT, WXK_DELETE, wxID_CUT},
    {wxACCEL_CTRL, 'X', wxID_CUT},
    {wxACCEL_CTRL, 'V', wxID_PASTE},
    {wxACCEL_SHIFT, WXK_INSERT, wxID_PASTE},
    {wxACCEL_ALT, WXK_BACK, wxID_UNDO},
    {wxACCEL_CTRL, 'Z', wxID_UNDO},
    {wxACCEL_CTRL, 'Y', wxID_REDO},
    {wxACCEL_CTRL, 'N', wxID_NEW},
    {wxACCEL_CTRL, 'O', wxID_OPEN},
    {wxACCEL_CTRL, 'S', wxID_SAVE},
    {wxACCEL_NORMAL, WXK_F6, app::kIdNextPane},
    {wxACCEL_SHIFT, WXK_F6, app::kIdPreviousPane},
};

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

const int kDisabled[] = {wxID_CUT, wxID_COPY, wxID_PASTE};

}  // namespace

int windowIdOf(IsolineCommand command) {
    const ViewCommandItem* item = itemOf(command);
    return item ? item->windowId : 0;
}

std::span<const int> editCommands() {
    return kDisabled;
}

const app::FrameDescription& isolineFrame() {
    static const CommandTable table;
    static const app::FrameDescription frame{
        .title = "Isoline",
        .initialSize = wxSize(640, 480),
        .commands = table.commands,
        .menus = kMenus,
        .accelerators = kAccelerators,
        .tools = kTools,
        .toolPictureSize = {kToolPictureSide, kToolPictureSide},
        .idleText = "Ready",
        .icon = [] { return isolineIcon(); },
    };
    return frame;
}

}  // namespace isoline
