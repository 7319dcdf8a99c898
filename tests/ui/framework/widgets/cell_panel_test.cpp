/*
 * Checks the order in which CellPanel calls its own hooks and its cells. The panel and its one
 * cell write their overridden calls into a shared journal, and the tests compare the whole
 * journal, so a missing, extra or misplaced call fails. Where an earlier step would blur the
 * result, the journal is cleared first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/widgets/lists/cell_panel.h"

namespace {

using Journal = std::vector<std::string>;

// A cell that writes every call into the shared journal.
class JournalCell : public ListCell {
public:
    explicit JournalCell(Journal& kJournal) : m_kJournal(kJournal) {}
    void Attach() override { m_kJournal.push_back("cell first"); }
    void Detach() override { m_kJournal.push_back("cell second"); }
    void Draw(UIOverlay*) override { m_kJournal.push_back("cell draw"); }
    void SetAlphaPercent(int iPercent) override { m_kJournal.push_back("cell alpha " + std::to_string(iPercent)); }
    void Move(int iDx, int iDy) override
    {
        m_kJournal.push_back("cell move " + std::to_string(iDx) + "," + std::to_string(iDy));
    }

private:
    Journal& m_kJournal;
};

class JournalPanel : public CellPanel {
public:
    JournalPanel(UIImageElement* pkSource, Journal& kJournal) : CellPanel(pkSource, 0), m_kJournal(kJournal) {}
    void OnSetOrigin(int32_t iX, int32_t iY) override
    {
        m_kJournal.push_back("origin " + std::to_string(iX) + "," + std::to_string(iY));
    }
    void OnSetAlpha(int32_t iPercent) override { m_kJournal.push_back("alpha " + std::to_string(iPercent)); }
    void OnRedraw() override { m_kJournal.push_back("redraw"); }
    void OnUpdate() override { m_kJournal.push_back("update"); }

private:
    Journal& m_kJournal;
};

struct CellPanelFixture : ::testing::Test {
    CellPanelFixture() : spSource(new UIImageElement(NiPixelLayout::LAYOUT_RGBA, 64, 32)), kPanel(spSource, kJournal)
    {
        kPanel.GetCells().PushBack(std::make_unique<JournalCell>(kJournal));
    }

    // Declared before the panel because members are built in this order, and both the panel and
    // its cell keep a reference to the journal.
    Journal kJournal;
    ObjectRef<UIImageElement> spSource;
    JournalPanel kPanel;
};

TEST_F(CellPanelFixture, RedrawHooksRunOnlyWithTheMark)
{
    kPanel.redraw = true;
    kPanel.Draw();
    // A marked draw runs Detach on the cell before the update and Attach after it; an unmarked one
    // leaves out the redraw hook and Detach.
    EXPECT_EQ(kJournal, (Journal{"redraw", "cell second", "update", "cell first"}));
    EXPECT_FALSE(kPanel.redraw);
    kJournal.clear();
    kPanel.Draw();
    EXPECT_EQ(kJournal, (Journal{"update", "cell first"}));
}

TEST_F(CellPanelFixture, MovingCarriesTheCellsAndDrawsAtOnce)
{
    kPanel.SetOrigin(10, 20);
    kJournal.clear();
    kPanel.SetOrigin(15, 18);
    // Cells are given the difference, 15 - 10 = 5 and 18 - 20 = -2, before the hook is given the
    // new origin.
    EXPECT_EQ(kJournal, (Journal{"cell move 5,-2", "origin 15,18", "update", "cell first"}));
    int32_t iX = 0, iY = 0;
    kPanel.GetPosition(iX, iY);
    EXPECT_EQ(iX, 15);
    EXPECT_EQ(iY, 18);
}

TEST_F(CellPanelFixture, FadingAndOverlayReachTheCells)
{
    kPanel.SetAlphaPercent(40);
    kPanel.DrawOverlay(nullptr);
    // The panel's hook runs before the cell gets the same percentage.
    EXPECT_EQ(kJournal, (Journal{"alpha 40", "cell alpha 40", "cell draw"}));
    EXPECT_EQ(kPanel.alphaPercent, 40);
}

}  // namespace
