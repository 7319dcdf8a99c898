/*
 * Loads small font lists written by the test and checks which slots of a FontSet end up filled and
 * with what kind of font. Load writes fonts.dat, makes the all-null IniGetString call and then
 * reads the file; keep that order. The same call is made again after each test.
 */
#include <gtest/gtest.h>

#include "tests/ui/framework/support/template_folder.h"
#include "ui/framework/templates/font_set.h"
#include "ui/framework/text/gdi_pixel_font.h"
#include "ui/framework/text/pixel_font.h"
#include "util/ini/ini_file.h"

namespace {

class FontSetFile : public ::testing::Test {
protected:
    void TearDown() override { IniGetString(nullptr, nullptr, nullptr, nullptr, 0, nullptr, false); }

    FontSet& Load(const std::string& kText)
    {
        m_kFolder.Write("fonts.dat", kText);
        IniGetString(nullptr, nullptr, nullptr, nullptr, 0, nullptr, false);
        return LoadFontSet(m_kSet, m_kFolder.Path("fonts.dat").c_str(), FontSet::kDefaultStyle);
    }
    GdiPixelFont* Gdi(int iSlot) { return dynamic_cast<GdiPixelFont*>(m_kSet.Get(iSlot)); }

    TemplateFolder m_kFolder;
    FontSet m_kSet;
};

// Settings left out of the section take defaults: the normal colour set and no flags.
TEST_F(FontSetFile, OneGdiSectionFillsOnlyItsSlot)
{
    Load("[font03]\ntype=gdi\nheight=12\n");
    for (int i = 0; i < FontSet::kSlots; ++i)
        EXPECT_EQ(m_kSet.Get(i) != nullptr, i == 3) << i;
    ASSERT_NE(Gdi(3), nullptr);
    EXPECT_EQ(Gdi(3)->GetRequestedHeight(), 12);
    EXPECT_EQ(Gdi(3)->GetColorSet(), GdiPixelFont::COLOR_SET_NORMAL);
    EXPECT_EQ(Gdi(3)->GetFlags(), 0);
}

TEST_F(FontSetFile, TypesFlagsAndColourSetsAsWritten)
{
    // Type names match in either case, and a bitmap font is made even though its file is missing.
    Load("[font00]\ntype=Bitmap\nfile=missing.bmp\ncolors=3\n"
         "[font01]\ntype=GDI\ncolorset=0\nbold=1\nrgb=1\nface=Serif\n"
         "[font02]\ntype=gdi\nantialias=2\nshadow=1\nttf=x.ttf\n"
         "[font04]\ntype=vector\n"
         "[font16]\ntype=gdi\n[font19]\ntype=bitmap\n");
    auto* pkBitmap = dynamic_cast<BitmapPixelFont*>(m_kSet.Get(0));
    ASSERT_NE(pkBitmap, nullptr);
    EXPECT_EQ(pkBitmap->GetColorCount(), 3);
    ASSERT_NE(Gdi(1), nullptr);
    EXPECT_EQ(Gdi(1)->GetColorSet(), GdiPixelFont::COLOR_SET_ALTERNATE);
    // bold and rgb together give 16 + 1 = 17.
    EXPECT_EQ(Gdi(1)->GetFlags(), 17);
    EXPECT_EQ(Gdi(1)->GetFace(), "Serif");
    ASSERT_NE(Gdi(2), nullptr);
    EXPECT_EQ(Gdi(2)->GetFlags(), GdiPixelFont::FLAG_ANTIALIAS | GdiPixelFont::FLAG_SHADOW);
    EXPECT_EQ(Gdi(2)->GetFontFile(), "x.ttf");
    // An unknown type leaves the slot empty.
    EXPECT_EQ(m_kSet.Get(4), nullptr);
    EXPECT_EQ(m_kSet.Get(16), nullptr);
}

TEST_F(FontSetFile, MissingFileGivesTheBuiltInBitmapFonts)
{
    Load("[font03]\ntype=gdi\n");
    // Loads into the set that already holds a Gdi font in slot 3; the fallback replaces it, and
    // slots above 12 stay empty.
    LoadFontSet(m_kSet, m_kFolder.Path("absent.dat").c_str(), FontSet::kDefaultStyle);
    for (int i = 0; i < FontSet::kSlots; ++i)
        EXPECT_EQ(dynamic_cast<BitmapPixelFont*>(m_kSet.Get(i)) != nullptr, i <= 12) << i;
    EXPECT_EQ(m_kSet.Get(1)->GetColorCount(), 11);
    EXPECT_EQ(m_kSet.Get(9)->GetColorCount(), 7);
}

}  // namespace
