// The DLL's toolbar bitmaps as the IDE cuts them into glyphs, and the hidden
// owner window of the template menu.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "AddinTestSupport.h"
#include "addin/CMenuOwnerWnd.h"
#include "idestandin/CWindowDriver.h"
#include "resources/resource.h"

namespace {

// One toolbar bitmap copied out of the DLL's resources. LoadBitmapResource fills it. Pixel assumes
// two pixels to a byte, which the sizes test confirms by expecting biBitCount 4.
struct BitmapResource {
    BITMAPINFOHEADER header = {};
    std::vector<RGBQUAD> palette;
    std::vector<unsigned char> bits;  // bottom row first, rows padded to 4 bytes

    int Pixel(int x, int y) const {
        // Rows are padded to whole 32-bit words: 112 pixels of 4 bits are 448 bits, so 14 words or
        // 56 bytes; 64 pixels give 32 bytes.
        const int stride = ((header.biWidth * header.biBitCount + 31) / 32) * 4;
        // Callers count y from the top while the bits begin with the bottom row, so in a 16-row
        // bitmap y 0 reads stored row 15.
        const int row = header.biHeight - 1 - y;
        const unsigned char byte = bits[static_cast<size_t>(row * stride + x / 2)];
        // The left pixel of a pair sits in the high four bits.
        return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
    }
};

bool LoadBitmapResource(int id, BitmapResource& out) {
    HMODULE module = addintest::AddInModule();
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2) /* RT_BITMAP */);
    if (!found) return false;
    const auto* data = static_cast<const unsigned char*>(::LockResource(::LoadResource(module, found)));
    const DWORD size = ::SizeofResource(module, found);
    if (!data || size < sizeof(BITMAPINFOHEADER)) return false;
    std::memcpy(&out.header, data, sizeof out.header);
    // A biClrUsed of zero means a full palette, so 4 bits a pixel give 1 << 4 = 16 colours.
    const DWORD colours = out.header.biClrUsed ? out.header.biClrUsed : (1u << out.header.biBitCount);
    const size_t paletteBytes = colours * sizeof(RGBQUAD);
    // Checked before the palette is copied, so that a resource too short for it returns false
    // instead of being read past its end.
    if (size < out.header.biSize + paletteBytes) return false;
    const auto* palette = reinterpret_cast<const RGBQUAD*>(data + out.header.biSize);
    out.palette.assign(palette, palette + colours);
    out.bits.assign(data + out.header.biSize + paletteBytes, data + size);
    return true;
}

// The glyph's pixels, left to right and top to bottom.
std::vector<int> Glyph(const BitmapResource& bitmap, int index, int size) {
    // Glyphs stand side by side in one strip: index 2 at size 16 covers columns 32 to 47.
    std::vector<int> pixels;
    for (int y = 0; y < size; ++y)
        for (int x = index * size; x < (index + 1) * size; ++x) pixels.push_back(bitmap.Pixel(x, y));
    return pixels;
}

TEST(ToolbarBitmaps, SizesAndSixteenColours) {
    const struct {
        int id;
        LONG width, height;
    } cases[] = {{IDB_TOOLBAR_MEDIUM, 112, 16}, {IDB_TOOLBAR_LARGE, 64, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        BitmapResource bitmap;
        ASSERT_TRUE(LoadBitmapResource(c.id, bitmap));
        EXPECT_EQ(bitmap.header.biWidth, c.width);
        EXPECT_EQ(bitmap.header.biHeight, c.height);
        EXPECT_EQ(bitmap.header.biBitCount, 4);
        EXPECT_EQ(bitmap.header.biCompression, DWORD(BI_RGB));
        EXPECT_EQ(bitmap.palette.size(), 16u);
        const size_t stride = static_cast<size_t>(((c.width * 4 + 31) / 32) * 4);
        // At least, not exactly, so bytes after the last row do no harm: 56 * 16 = 896 for the
        // medium bitmap, 32 * 32 = 1024 for the large one.
        EXPECT_GE(bitmap.bits.size(), stride * static_cast<size_t>(c.height));
    }
}

TEST(ToolbarBitmaps, EveryGlyphIsDrawnAndDiffersFromTheOthers) {
    const struct {
        int id;
        int glyphs, size;
    } cases[] = {{IDB_TOOLBAR_MEDIUM, 7, 16}, {IDB_TOOLBAR_LARGE, 2, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        BitmapResource bitmap;
        ASSERT_TRUE(LoadBitmapResource(c.id, bitmap));
        // The top-left pixel is the background that the IDE leaves transparent.
        const int background = bitmap.Pixel(0, 0);
        std::set<std::vector<int>> seen;
        for (int i = 0; i < c.glyphs; ++i) {
            std::vector<int> glyph = Glyph(bitmap, i, c.size);
            size_t drawn = 0;
            for (int pixel : glyph) drawn += pixel != background;
            // The floor is a twentieth, rounded down: a 16-pixel glyph needs more than 12 of its
            // 256 pixels drawn, a 32-pixel one more than 51 of 1024.
            EXPECT_GT(drawn, glyph.size() / 20) << "glyph " << i << " is nearly empty";
            EXPECT_TRUE(seen.insert(glyph).second) << "glyph " << i << " repeats an earlier one";
        }
    }
}

TEST(MenuOwnerWindow, AHiddenTopLevelDialogWithNoControlsThatGoesWithItsObject) {
    // Declared outside the block so that the handle can still be tested after the owner's
    // destructor has run.
    HWND window = nullptr;
    {
        CMenuOwnerWnd owner;
        EXPECT_EQ(owner.Handle(), nullptr);
        ASSERT_TRUE(owner.Create(addintest::AddInModule()));
        window = owner.Handle();
        ASSERT_TRUE(::IsWindow(window));

        EXPECT_FALSE(::IsWindowVisible(window));
        EXPECT_EQ(::GetParent(window), nullptr);
        EXPECT_EQ(::GetWindow(window, GW_OWNER), nullptr);
        EXPECT_EQ(::GetWindow(window, GW_CHILD), nullptr);
        EXPECT_EQ(standin::CWindowDriver::GetClass(window), "#32770") << "a dialog window";
    }
    EXPECT_FALSE(::IsWindow(window)) << "the window outlived its object";
}

}  // namespace
