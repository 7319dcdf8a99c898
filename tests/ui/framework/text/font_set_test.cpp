/*
 * Loads font sets from small ini texts and checks which font each slot ends up with. The fixture
 * writes the text to a file and loads it into its one font set, and the tests then inspect the
 * slots by class, flags and size. Fonts of a set are also compared pixel by pixel with fonts built
 * alone, and a missing file must give the built-in set.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/object/object_ref.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/ni_pixel_layout.h"

#include "tests/ui/framework/support/template_folder.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/text/font_set.h"
#include "ui/framework/text/gdi_pixel_font.h"
#include "ui/framework/text/pixel_font.h"
#include "util/ini/ini_file.h"

namespace {

class FontSetFile : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the folder still exists during this
    // call.
    void TearDown() override { IniGetString(nullptr, nullptr, nullptr, nullptr, 0, nullptr, false); }

    // The order is fixed: write the file, make the all-null ini call, then load. Each call reuses
    // the same file name and the same set.
    FontSet& Load(const std::string& kText)
    {
        m_kFolder.Write("fonts.dat", kText);
        IniGetString(nullptr, nullptr, nullptr, nullptr, 0, nullptr, false);
        return LoadFontSet(m_kSet, m_kFolder.Path("fonts.dat").c_str(), FontSet::kDefaultStyle);
    }
    // Gives null for an empty slot as well as for a font of another class, so a non-null result
    // proves both presence and type.
    GdiPixelFont* Gdi(int iSlot) { return dynamic_cast<GdiPixelFont*>(m_kSet.Get(iSlot)); }

    TemplateFolder m_kFolder;
    FontSet m_kSet;
};

TEST_F(FontSetFile, OneGdiSectionFillsOnlyItsSlot)
{
    Load("[font03]\ntype=gdi\nheight=12\n");
    // The section number picks the slot: font03 fills slot 3, and the others must stay null.
    for (int i = 0; i < FontSet::kSlots; ++i)
        EXPECT_EQ(m_kSet.Get(i) != nullptr, i == 3) << i;
    ASSERT_NE(Gdi(3), nullptr);
    EXPECT_EQ(Gdi(3)->GetRequestedHeight(), 12);
    EXPECT_EQ(Gdi(3)->GetColorSet(), GdiPixelFont::COLOR_SET_NORMAL);
    EXPECT_EQ(Gdi(3)->GetFlags(), 0);
}

TEST_F(FontSetFile, TypesFlagsAndColourSetsAsWritten)
{
    // The type is accepted in different letter cases. "vector" is no known type, and font16 has a
    // valid type but must still give no font.
    Load("[font00]\ntype=Bitmap\nfile=missing.bmp\ncolors=3\n"
         "[font01]\ntype=GDI\ncolorset=0\nbold=1\nrgb=1\nface=Serif\n"
         "[font02]\ntype=gdi\nantialias=2\nshadow=1\nttf=x.ttf\n"
         "[font04]\ntype=vector\n"
         "[font16]\ntype=gdi\n[font19]\ntype=bitmap\n");
    auto* pkBitmap = dynamic_cast<BitmapPixelFont*>(m_kSet.Get(0));
    ASSERT_NE(pkBitmap, nullptr);
    EXPECT_EQ(pkBitmap->GetColorCount(), 3);
    ASSERT_NE(Gdi(1), nullptr);
    // A written 0 selects the alternate set, while a section without colorset gets the normal one,
    // as the test above shows.
    EXPECT_EQ(Gdi(1)->GetColorSet(), GdiPixelFont::COLOR_SET_ALTERNATE);
    // 17 is 16 + 1, two bits for the two switches bold and rgb.
    EXPECT_EQ(Gdi(1)->GetFlags(), 17);
    EXPECT_EQ(Gdi(1)->GetFace(), "Serif");
    ASSERT_NE(Gdi(2), nullptr);
    EXPECT_EQ(Gdi(2)->GetFlags(), GdiPixelFont::FLAG_ANTIALIAS | GdiPixelFont::FLAG_SHADOW);
    EXPECT_EQ(Gdi(2)->GetFontFile(), "x.ttf");
    EXPECT_EQ(m_kSet.Get(4), nullptr);
    EXPECT_EQ(m_kSet.Get(16), nullptr);
}

// The set's system-face fonts open each font file once between them, and
// each measures and draws as a font opened on its own.
TEST_F(FontSetFile, GdiFontsShareTheirFontFilesAndDrawAsFontsAlone)
{
    Load("[font00]\ntype=gdi\nheight=12\nface=DejaVu Sans\n"
         "[font01]\ntype=gdi\nheight=20\nshadow=1\nantialias=1\nface=DejaVu Sans\n"
         "[font02]\ntype=gdi\nheight=14\nbold=1\nrgb=1\nface=DejaVu Sans\n"
         "[font03]\ntype=gdi\nheight=9\nface=No Such Family\n");
    // Four fonts share two files, so the unknown family of font03 must not add a third.
    EXPECT_EQ(m_kSet.GetFaceFiles().GetOpenFiles(), 2) << "the plain and the bold file";
    const char* pcText = "Share Wg@1 ok";
    for (int i = 0; i < 4; ++i) {
        GdiPixelFont* pkShared = Gdi(i);
        ASSERT_NE(pkShared, nullptr);
        // Built from the shared font's own settings but without the set, as the reference to
        // compare with.
        GdiPixelFont kAlone(pkShared->GetRequestedHeight(), pkShared->GetFlags(), 0, pkShared->GetColorSet(),
                            pkShared->GetFace().c_str(), "");
        PixelTextSize kSharedSize, kAloneSize;
        pkShared->MeasureNarrow(pcText, kSharedSize);
        kAlone.MeasureNarrow(pcText, kAloneSize);
        EXPECT_EQ(kSharedSize.width, kAloneSize.width) << i;
        EXPECT_EQ(kSharedSize.height, kAloneSize.height) << i;
        // Only font02 sets rgb, so it alone draws into an RGBA image; the others use a palette
        // image.
        const int iKind = (pkShared->GetFlags() & GdiPixelFont::FLAG_RGB) ? NiPixelLayout::LAYOUT_RGBA : NiPixelLayout::LAYOUT_PAL;
        ObjectRef<UIImageElement> spShared = new UIImageElement(iKind, 160, 40);
        ObjectRef<UIImageElement> spAlone = new UIImageElement(iKind, 160, 40);
        pkShared->DrawNarrow(3, 2, 5, pcText, spShared);
        kAlone.DrawNarrow(3, 2, 5, pcText, spAlone);
        const NiPixelData* pkSharedPixels = spShared->GetPixels();
        const NiPixelData* pkAlonePixels = spAlone->GetPixels();
        // Compares the whole image, so stray pixels outside the text count too.
        EXPECT_EQ(std::memcmp(pkSharedPixels->GetPixels(), pkAlonePixels->GetPixels(), pkAlonePixels->GetTotalSizeInBytes()), 0)
            << i;
    }
}

TEST_F(FontSetFile, MissingFileGivesTheBuiltInBitmapFonts)
{
    // Fills slot 3 with a GDI font first, so the next load also has to replace what the set held.
    Load("[font03]\ntype=gdi\n");
    LoadFontSet(m_kSet, m_kFolder.Path("absent.dat").c_str(), FontSet::kDefaultStyle);
    for (int i = 0; i < FontSet::kSlots; ++i)
        EXPECT_EQ(dynamic_cast<BitmapPixelFont*>(m_kSet.Get(i)) != nullptr, i <= 12) << i;
    EXPECT_EQ(m_kSet.Get(1)->GetColorCount(), 11);
    EXPECT_EQ(m_kSet.Get(9)->GetColorCount(), 7);
}

}  // namespace
