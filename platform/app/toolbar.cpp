#include "platform/app/toolbar.h"

#include <dlfcn.h>
#include <wx/menuitem.h>

#include <cassert>
#include <cstring>

namespace app {
namespace {

// The style sheet of a bar named kToolbarName: two pixels round each picture, no
// room at the bar's ends, and separators drawn as a one-pixel line with two
// pixels either side.
constexpr char kToolbarName[] = "fieldviewers-toolbar";
constexpr char kToolbarStyle[] =
    "#fieldviewers-toolbar { padding: 0; }"
    "#fieldviewers-toolbar button { padding: 2px; min-width: 0; min-height: 0; }"
    "#fieldviewers-toolbar separator { margin: 0 2px; }";

// The style sheet is handed to GTK through calls looked up at run time, as the
// toolkit's headers are not ours to include (see SurfaceCanvas); on a toolkit
// without them the bar keeps the theme's room. It goes to the whole screen
// once: only a widget of that name takes it.
bool installToolbarStyle() {
    using NewProvider = void* (*)();
    using LoadData = int (*)(void* provider, const char* data, long length, void** error);
    using DefaultScreen = void* (*)();
    using AddProvider = void (*)(void* screen, void* provider, unsigned priority);
    using Unref = void (*)(void* object);
    const auto newProvider =
        reinterpret_cast<NewProvider>(dlsym(RTLD_DEFAULT, "gtk_css_provider_new"));
    const auto loadData =
        reinterpret_cast<LoadData>(dlsym(RTLD_DEFAULT, "gtk_css_provider_load_from_data"));
    const auto defaultScreen =
        reinterpret_cast<DefaultScreen>(dlsym(RTLD_DEFAULT, "gdk_screen_get_default"));
    const auto addProvider = reinterpret_cast<AddProvider>(
        dlsym(RTLD_DEFAULT, "gtk_style_context_add_provider_for_screen"));
    const auto unref = reinterpret_cast<Unref>(dlsym(RTLD_DEFAULT, "g_object_unref"));
    if (!newProvider || !loadData || !defaultScreen || !addProvider || !unref) return false;
    void* screen = defaultScreen();
    if (!screen) return false;
    void* provider = newProvider();
    if (!provider) return false;
    const bool loaded =
        loadData(provider, kToolbarStyle, static_cast<long>(std::strlen(kToolbarStyle)), nullptr);
    constexpr unsigned kApplicationPriority = 600;  // GTK_STYLE_PROVIDER_PRIORITY_APPLICATION
    if (loaded) addProvider(screen, provider, kApplicationPriority);
    unref(provider);
    return loaded;
}

}  // namespace

void tightenToolbar(wxToolBar& bar) {
    using SetName = void (*)(void* widget, const char* name);
    static const bool installed = installToolbarStyle();
    static const auto setName =
        reinterpret_cast<SetName>(dlsym(RTLD_DEFAULT, "gtk_widget_set_name"));
    // On GTK 3 the bar's widget is the GtkToolbar itself.
    if (installed && setName && bar.GetHandle()) setName(bar.GetHandle(), kToolbarName);
}

void addTools(wxToolBar& bar, std::span<const ToolSpec> tools, std::span<const Command> commands,
              gdi::Size pictureSize) {
    bar.SetToolBitmapSize(wxSize(pictureSize.width, pictureSize.height));
    for (const ToolSpec& t : tools) {
        if (t.id == kSeparator) {
            bar.AddSeparator();
            continue;
        }
        const Command* c = findCommand(commands, t.id);
        assert(c && "every toolbar button has a command");
        if (!c) continue;
        const wxString label = wxMenuItem::GetLabelText(wxString::FromUTF8(c->menuText));
        bar.AddTool(t.id, label, toolBitmap(t.picture, pictureSize), wxNullBitmap,
                    c->checkable ? wxITEM_CHECK : wxITEM_NORMAL, tooltipOf(c->prompt),
                    statusPromptOf(c->prompt));
    }
}

}  // namespace app
