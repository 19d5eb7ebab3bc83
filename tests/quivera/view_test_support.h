#pragma once
// Helpers for the view tests: a document with a generator of its own and its view, the
// parameters applied as the dialog's OK applies typed texts, and pixel searches.

#include <gtest/gtest.h>

#include <clocale>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/gdi/surface.h"
#include "quivera/field/parameters.h"
#include "quivera/field/quivera_document.h"
#include "quivera/view/quivera_view.h"
#include "tests/support/scoped_locale.h"

namespace quivera::test {

struct ViewFixture {
    RandomSource random;
    QuiveraDocument document{nullptr, random};
    QuiveraView view{document};

    explicit ViewFixture(gdi::Size client = {800, 600}) { view.OnSize(client); }

    // One edit of the dialog: which text, and what is typed there.
    using Edit = std::pair<std::string ParameterTexts::*, std::string>;

    // Types the edits over the dialog's texts and presses OK; the formulas count as
    // edited when their text changed.
    void apply(std::initializer_list<Edit> edits) {
        const ParameterTexts before = parameterTextsOf(document.field());
        ParameterTexts texts = before;
        for (const Edit& edit : edits) (texts.*edit.first).assign(edit.second);
        const FieldResult applied = document.applyParameters(readParameterTexts(
            texts, texts.xFunction != before.xFunction, texts.yFunction != before.yFunction));
        ASSERT_TRUE(applied.ok) << applied.message;
    }
};

inline int countPixels(const gdi::Surface& s, gdi::ColorWord c) {
    int count = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) count += s.pixel(x, y) == c ? 1 : 0;
    return count;
}

// Whether every pixel of r (clipped to the surface) has colour c.
inline bool allPixels(const gdi::Surface& s, const gdi::Rect& r, gdi::ColorWord c) {
    const gdi::Rect area = r.intersected(s.bounds());
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (s.pixel(x, y) != c) return false;
    return true;
}

}  // namespace quivera::test
