// The module's pictures as stored and as shown: every bitmap a palettized
// DIB that Windows 95 already draws, and each glyph button showing its
// picture exactly as Windows draws the resource.
#include <string>
#include <vector>

#include "Harness.h"

namespace {

using namespace vx::test;

BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR names) {
    if (!IS_INTRESOURCE(name)) reinterpret_cast<std::vector<std::string>*>(names)->push_back(name);
    return TRUE;
}

class StoredPictures : public ModuleTest {
protected:
    std::vector<std::string> BitmapNames() {
        std::vector<std::string> names;
        EnumResourceNamesA(Module().Handle(), RT_BITMAP, CollectName, reinterpret_cast<LONG_PTR>(&names));
        return names;
    }
};

TEST_F(StoredPictures, EveryBitmapIsPalettizedAndSmall) {
    const std::vector<std::string> names = BitmapNames();
    ASSERT_FALSE(names.empty()) << "the module has no bitmap resources";
    DWORD total = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        HRSRC found = FindResourceA(Module().Handle(), name.c_str(), RT_BITMAP);
        ASSERT_NE(found, nullptr);
        const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(Module().Handle(), found)));
        ASSERT_NE(header, nullptr);
        total += SizeofResource(Module().Handle(), found);
        EXPECT_LE(header->biBitCount, 8) << "bits a pixel";
        const bool rle = header->biCompression == BI_RLE8 || header->biCompression == BI_RLE4;
        EXPECT_TRUE(header->biCompression == BI_RGB || rle) << "compression " << header->biCompression;
        EXPECT_NE(header->biClrUsed, 0u) << "no palette cut to the colours used";
        EXPECT_FALSE(LoadBitmapResource(Module().Handle(), name.c_str()).Empty()) << "Windows cannot draw it";
    }
    // The twelve 32 x 32 pictures and four glyphs took 43 KB as 24-bit DIBs.
    EXPECT_LE(total, 16u * 1024) << "bytes of all bitmaps";
}

TEST_F(StoredPictures, TheImageListHoldsTwelvePicturesOfItsSize) {
    const Picture strip = LoadBitmapStrip(Module().Handle(), "IMAGELIST1");
    EXPECT_EQ(strip.width, 12 * 32);
    EXPECT_EQ(strip.height, 32);
}

TEST_F(StoredPictures, EachGlyphButtonShowsItsPictureAsWindowsDrawsIt) {
    struct Row {
        const char* button;
        const char* glyph;
        bool enabled;  // on a fresh form: the normal picture, else the disabled one beside it
    };
    const Row rows[] = {{"T206_SpeedButton_BatAdd", "GLYPH_BATADD", true},
                        {"T206_SpeedButton_BatDel", "GLYPH_BATDEL", false},
                        {"T206_SpeedButton_BatRUN", "GLYPH_BATRUN", false},
                        {"T206_SpeedButton_BatVerz", "GLYPH_BATVERZ", true}};
    ASSERT_NE(CreateForm(), nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        const Picture glyph = LoadBitmapResource(Module().Handle(), row.glyph);
        ASSERT_EQ(glyph.width, 2 * glyph.height) << "a normal and a disabled picture side by side";
        const Picture shown = glyph.Crop(row.enabled ? 0 : glyph.height, 0, glyph.height, glyph.height);
        HWND button = Control(row.button);
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(IsEnabled(button), row.enabled);
        // The lower-left pixel is the clear colour.
        EXPECT_TRUE(FindPicture(CaptureClient(button), shown, glyph.At(0, glyph.height - 1)))
            << "the button does not show its " << (row.enabled ? "normal" : "disabled") << " picture";
    }
}

}  // namespace
