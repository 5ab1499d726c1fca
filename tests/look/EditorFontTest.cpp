// The editor's font keeps batch code in columns: "Courier" at -11 asked for
// with a fixed pitch of the modern family, so that where that face is not
// there the font mapper still picks a monospaced one.
#include "LookTest.h"

namespace look {
namespace {

using namespace vx::test;

class EditorFont : public LookTest {};

TEST_F(EditorFont, IsAskedForAsFixedPitchAndDrawsEveryCharacterEquallyWide) {
    HWND form = CreateForm();
    ASSERT_NE(form, nullptr);
    HWND memo = Control("T206_Memo");
    ASSERT_NE(memo, nullptr);
    const auto font = reinterpret_cast<HFONT>(SendMessageA(memo, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTA asked{};
    ASSERT_EQ(GetObjectA(font, sizeof asked, &asked), static_cast<int>(sizeof asked));
    EXPECT_STREQ(asked.lfFaceName, "Courier");
    EXPECT_EQ(asked.lfHeight, -11);
    EXPECT_EQ(asked.lfPitchAndFamily & 0x03, FIXED_PITCH) << "pitch asked for";
    EXPECT_EQ(asked.lfPitchAndFamily & 0xF0, FF_MODERN) << "family asked for";

    HDC dc = GetDC(memo);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, sizeof face, face);
    struct Run {
        const char* text;
        SIZE size{};
    };
    Run runs[] = {{"iiiiiiii"}, {"WWWWWWWW"}, {"        "}, {"@echo %%"}};
    for (Run& r : runs) GetTextExtentPoint32A(dc, r.text, 8, &r.size);
    SelectObject(dc, old);
    ReleaseDC(memo, dc);

    // TMPF_FIXED_PITCH set means a variable pitch (the name says the opposite).
    EXPECT_FALSE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH) << "the mapper chose the proportional face " << face;
    for (const Run& r : runs)
        EXPECT_EQ(r.size.cx, runs[0].size.cx) << "\"" << r.text << "\" in " << face << " is not as wide as \""
                                               << runs[0].text << "\"";
}

}  // namespace
}  // namespace look
