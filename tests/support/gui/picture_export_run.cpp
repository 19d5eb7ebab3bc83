/*
 * Swaps in hooks that answer the file dialog and message boxes, sends the export command to the
 * main window and returns what the hooks recorded.
 */
#include "tests/support/gui/picture_export_run.h"

#include "platform/app/export_picture.h"
#include "platform/app/message_box.h"

PictureExportRun exportPictureThroughMenu(AppRun& run, const std::string& path, int filterIndex,
                                          int replaceAnswer) {
    PictureExportRun result;
    const app::PictureDialogHook previousDialog = app::setPictureDialogHook(
        [&](const app::PictureDialogSpec& request, app::PictureChoice& choice) {
            result.dialogTitles.push_back(request.message);
            result.filters.push_back(request.wildcard);
            choice = {path, filterIndex};
            return true;
        });
    const app::MessageHook previousMessage = app::setMessageHook([&](const app::MessageRequest& m) {
        result.messages.push_back(m.text.utf8_string());
        // Only a yes/no question gets replaceAnswer; other boxes are just acknowledged.
        return (m.style & wxYES_NO) ? replaceAnswer : wxOK;
    });
    run.command(app::kIdExportPicture);
    // Both hooks hold references to this call's locals, so they must be replaced before it
    // returns.
    app::setMessageHook(previousMessage);
    app::setPictureDialogHook(previousDialog);
    return result;
}
