// The descriptions of the realm and creation screens in the demo's pre-game
// set wrap at blanks inside their boxes: no word is cut and every line is
// shown.

#include <gtest/gtest.h>

#include <string>

#include "tests/ui/pregame/pregame_install.h"
#include "ui/framework/factory/control_factory.h"
#include "ui/framework/factory/ui_window.h"
#include "ui/framework/widgets/text/text_area.h"
#include "ui/framework/widgets/text_area_line.h"
#include "ui/pregame/frame/pregame_stage.h"

namespace {

class DescriptionWrap : public PregameInstallTest {};

// Keeps the low byte of each UTF-16 unit, which is exact only for plain ASCII such as the sample
// text; a sample with other letters would not compare equal to its source.
std::string Narrow(const std::u16string& wide) {
    std::string text;
    for (const char16_t unit : wide) text += static_cast<char>(unit);
    return text;
}

// A row may carry the blank it was broken at, so both ends are stripped and the caller can put
// back exactly one blank between rows.
std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

TEST_F(DescriptionWrap, EachDescriptionShowsWholeWordsOnAsManyLinesAsItNeeds) {
    const std::string text =
        "Ruroro is a land of old forests and older oaths, where the wardens of the marches keep the roads "
        "and the old [Shadowblade] guilds keep their counsel.";
    struct Case {
        const char* window;
        int control;
        const char* binding;
        int links;
    };
    // The same text goes to each control, yet its bracketed word counts as a link only in the
    // class description; in the other five the brackets make no link.
    const Case cases[] = {
        {"realm_selection", 1014, "ruroro_desc_text", 0},   {"realm_selection", 1015, "zazired_desc_text", 0},
        {"realm_selection", 1016, "dizazaze_desc_text", 0}, {"character_creation", 2008, "race_desc_text", 0},
        {"character_creation", 1055, "class_desc_text", 1}, {"character_creation", 2021, "stat_desc_text", 0},
    };
    PregameStage stage({-0.25f, 0.25f, 0.1875f, -0.1875f, 1.0f, 1000.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + std::to_string(c.control));
        const WindowDef* def = stage.FindTemplate(c.window);
        ASSERT_NE(def, nullptr);
        UIWindow window(*def, stage.Templates());
        // The text is bound and one tick run before the area is read, so the rows counted below
        // are those laid out for this text.
        stage.Bindings().SetText(c.binding, text);
        stage.Tick({&window});
        auto* area = ControlCast::AsTextArea(window.FindControlById(c.control));
        ASSERT_NE(area, nullptr) << "a description is a text area";
        // More than one row proves that wrapping took place; with a single row the comparison of
        // the joined text would pass without testing a break.
        ASSERT_GT(area->GetTotalLines(), 1);
        ASSERT_LE(area->GetTotalLines(), area->GetVisibleLines()) << "every line fits in the box";
        std::string joined;
        for (int row = 0; row < area->GetTotalLines(); ++row) {
            const std::string line = Trimmed(Narrow(area->GetRows()[static_cast<size_t>(row)]->GetText()));
            EXPECT_FALSE(line.empty());
            joined += (joined.empty() ? "" : " ") + line;
        }
        // Rows were joined with one blank, so a word cut into "fore" and "sts" would come back as
        // "fore sts" and differ from the source, as would a lost row.
        EXPECT_EQ(joined, text) << "the lines break at blanks only";
        EXPECT_EQ(area->GetLinkCount(), c.links);
    }
}

// The realm descriptions and the creation screen's stat rows with their +
// and - buttons stay inside the panel drawn behind them.
TEST_F(DescriptionWrap, ControlsStayInsideThePanelBehindThem) {
    struct Case {
        const char* window;
        int panel;
        int first, last;
    };
    const Case cases[] = {
        {"realm_selection", 2000, 1014, 1016},
        {"character_creation", 2000, 1031, 1046},
        {"character_creation", 2000, 2010, 2017},
        {"character_creation", 2006, 2007, 2008},
        {"character_creation", 2006, 1055, 1055},
        {"character_creation", 2006, 2020, 2021},
    };
    PregameStage stage({-0.25f, 0.25f, 0.1875f, -0.1875f, 1.0f, 1000.0f});
    for (const Case& c : cases) {
        const WindowDef* def = stage.FindTemplate(c.window);
        ASSERT_NE(def, nullptr);
        // No tick runs here: the positions compared are those the controls have as soon as the
        // window is constructed.
        UIWindow window(*def, stage.Templates());
        const UIControl* panel = window.FindControlById(c.panel);
        ASSERT_NE(panel, nullptr) << c.window << " " << c.panel;
        // Ids run from first to last inclusive and each has to exist, so a gap in the numbering
        // ends the test at the assertion.
        for (int id = c.first; id <= c.last; ++id) {
            const UIControl* control = window.FindControlById(id);
            ASSERT_NE(control, nullptr) << c.window << " " << id;
            EXPECT_GE(control->GetPosition().x, panel->GetPosition().x) << c.window << " " << id;
            EXPECT_LE(control->GetPosition().x + control->GetWidth(), panel->GetPosition().x + panel->GetWidth())
                << c.window << " " << id;
            EXPECT_LE(control->GetPosition().y + control->GetHeight(), panel->GetPosition().y + panel->GetHeight())
                << c.window << " " << id;
        }
    }
}

}  // namespace
