/*
 * Runs the toolkit's event handling by hand between simulated user actions, and copies what the
 * screen or the clipboard holds into surfaces. Both waiting functions rest on pumpEvents. The
 * readers do not pump, so a test must let its paints run before it reads pixels.
 */
#include "tests/support/gui/gui_events.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

void pumpEvents() {
    for (int round = 0; round < 3; ++round) {
        // With no active loop only the queued wx events and the idle work run. Repeating the round
        // lets events queued by one round's idle work be handled in the next.
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            while (loop->Pending()) loop->Dispatch();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

void showAndSettle(wxWindow& window) {
    window.Show();
    window.Raise();
    window.Update();
    wxTheApp->SafeYield(nullptr, true);
    pumpEvents();
    window.Update();
}

void waitForEvents() {
    // Ten sleeps of 10 ms, at least 100 ms in all, with a pump after each so that one reply can
    // lead to the next.
    for (int i = 0; i < 10; ++i) {
        wxMilliSleep(10);
        pumpEvents();
    }
}

gdi::ColorWord screenPixel(wxWindow& window, int x, int y) {
    wxClientDC dc(&window);
    wxBitmap bitmap(1, 1, 24);
    wxMemoryDC memory(bitmap);
    memory.Blit(0, 0, 1, 1, &dc, x, y);
    memory.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    return gdi::rgb(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

gdi::Surface screenOf(wxWindow& window) {
    const wxSize size = window.GetClientSize();
    if (size.x <= 0 || size.y <= 0) return {};
    wxClientDC dc(&window);
    wxBitmap bitmap(size.x, size.y, 24);
    wxMemoryDC memory(bitmap);
    memory.Blit(0, 0, size.x, size.y, &dc, 0, 0);
    // The bitmap must leave the memory DC before it is converted.
    memory.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    // Image data is packed as three bytes a pixel without row padding, so rgb runs on from row to
    // row.
    const unsigned char* rgb = image.GetData();
    gdi::Surface screen(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        gdi::ColorWord* row = screen.scanline(y);
        for (int x = 0; x < size.x; ++x, rgb += 3) row[x] = gdi::rgb(rgb[0], rgb[1], rgb[2]);
    }
    return screen;
}

gdi::Surface clipboardPicture() {
    wxClipboardLocker clipboard;
    if (!clipboard || !wxTheClipboard->IsSupported(wxDF_BITMAP)) return {};
    wxBitmapDataObject data;
    if (!wxTheClipboard->GetData(data) || !data.GetBitmap().IsOk()) return {};
    const wxImage image = data.GetBitmap().ConvertToImage();
    gdi::Surface picture(image.GetWidth(), image.GetHeight());
    const unsigned char* rgb = image.GetData();
    for (int y = 0; y < image.GetHeight(); ++y) {
        gdi::ColorWord* row = picture.scanline(y);
        for (int x = 0; x < image.GetWidth(); ++x, rgb += 3)
            row[x] = gdi::rgb(rgb[0], rgb[1], rgb[2]);
    }
    return picture;
}
