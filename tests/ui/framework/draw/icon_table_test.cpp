#include <gtest/gtest.h>

#include "engine/core/object/object_ref.h"
#include "ui/framework/draw/emblem_number.h"
#include "ui/framework/draw/icon_table.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/templates/ui_template_store.h"

namespace {

constexpr int kRgba = 1;

// A sheet whose every pixel holds the index of its cell in the red byte and
// the sheet's tag in the green byte.
UIImageElement* MakeSheet(int iCellSize, uint8_t ucTag)
{
    auto* pkSheet = new UIImageElement(kRgba, 10 * iCellSize, 10 * iCellSize);
    for (int y = 0; y < 10 * iCellSize; ++y)
        for (int x = 0; x < 10 * iCellSize; ++x) {
            uint8_t* pucPixel = pkSheet->PixelAt(x, y);
            pucPixel[0] = static_cast<uint8_t>((y / iCellSize) * 10 + x / iCellSize);
            pucPixel[1] = ucTag;
        }
    return pkSheet;
}

// The cell index and the sheet tag seen at two corners of the target.
std::pair<int, int> CellOf(UIImageElement& kTarget)
{
    const uint8_t* pucFirst = kTarget.PixelAt(0, 0);
    const uint8_t* pucLast = kTarget.PixelAt(kTarget.GetWidth() - 1, kTarget.GetHeight() - 1);
    EXPECT_EQ(pucFirst[0], pucLast[0]);
    return {pucFirst[0], pucFirst[1]};
}

TEST(IconTable, CopiesTheCellOfAnIdAndFallsBackToTheFirstIcon)
{
    UITemplateStore kStore;
    kStore.AddCanvas("SPL1_s", MakeSheet(16, 1));
    kStore.AddCanvas("spl1_b", MakeSheet(32, 1));
    kStore.AddCanvas("spl7_s", MakeSheet(16, 12));
    IconTable kTable(kStore);
    EXPECT_EQ(IconTable::Current(), &kTable);

    ObjectRef<UIImageElement> spSmall = new UIImageElement(kRgba, 16, 16);
    ObjectRef<UIImageElement> spBig = new UIImageElement(kRgba, 32, 32);
    struct Case {
        int id;
        bool big;
        std::pair<int, int> cell;
    };
    const Case akCases[] = {
        {1234, false, {34, 12}},  // entry 12, column 4, row 3
        {1299, false, {99, 12}},
        {1234, true, {0, 1}},     // entry 12 has no big picture
        {4250, false, {0, 1}},    // sheet 42 does not exist
        {-7, false, {0, 1}},
        {57, true, {57, 1}},
        {250, false, {0, 1}},     // entry 2 is a placeholder
    };
    for (const Case& c : akCases) {
        UIImageElement& kTarget = c.big ? *spBig : *spSmall;
        kTarget.ClearRect(0, 0, 0, 0);
        kTable.DrawIcon(kTarget, c.id, c.big);
        EXPECT_EQ(CellOf(kTarget), c.cell) << c.id;
    }
    EXPECT_NE(kTable.GetMissingText().find("Missing icon asset 'wpns1_s'!  Some icons will not appear properly"),
              std::string::npos);
    EXPECT_EQ(kTable.GetMissingText().find("'spl7_s'"), std::string::npos);
}

TEST(IconTable, PublishedOnlyWhileItLives)
{
    UITemplateStore kStore;
    {
        IconTable kTable(kStore);
        ObjectRef<UIImageElement> spTarget = new UIImageElement(kRgba, 16, 16);
        // No sheet at all: nothing is copied, nothing breaks.
        kTable.DrawIcon(*spTarget, 5, false);
        EXPECT_EQ(spTarget->PixelAt(3, 3)[0], 0);
    }
    EXPECT_EQ(IconTable::Current(), nullptr);
}

TEST(EmblemNumber, RealmsAndChoices)
{
    struct Case {
        int realm, choice, number;
    };
    const Case akCases[] = {{3, 65, 174}, {2, 40, 174}, {1, 65, 149}, {3, 40, 149}, {1, 0, 1},   {2, 39, 80},
                            {3, 0, 81},   {0, 5, 6},    {-4, 40, 124}, {2, 66, 41}, {2, -1, 41}, {1, 40, 124}};
    for (const Case& c : akCases)
        EXPECT_EQ(EmblemNumber(c.realm, c.choice), c.number) << c.realm << " " << c.choice;
}

}  // namespace
