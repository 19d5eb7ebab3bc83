/*
 * Defines the wx class information through which both fakes are created.
 */
#include "tests/app/fake_document.h"

wxIMPLEMENT_DYNAMIC_CLASS(FakeDoc, app::ReadOnlyDocument);
wxIMPLEMENT_DYNAMIC_CLASS(FakeView, app::CanvasView);
