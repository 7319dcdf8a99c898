/*
 * Builds the options window shown before play, fills its choice lists, loads their values from the
 * user's settings and writes them back when Accept is clicked. BuildLayout creates only the
 * controls the environment supports, while m_akLists holds a position for each list whether or not
 * it has a row on screen, so loading, presets and saving work without asking what is visible.
 * Clicks on arrows, water checks and buttons arrive in OnControlClick. The bracketed links are
 * plain labels: HandleMouseMove notes the help region under the mouse in m_iHoveredHelp, and
 * PressAt acts on that number, so a move has to come before a press. Edits and presets change only
 * the controls and list positions until SaveValues runs.
 */
#include "ui/windows/options/pregame_options_window.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "game/state/settings/menu_options.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/button.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/resize_image.h"
#include "ui/framework/text/ui_font.h"
#include "ui/framework/widgets/text/text_area.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_batch.h"
#include "util/ini/ini_file.h"
#include "util/string_table.h"

namespace {

const NiRGBA kHeaderColour{1.0f, 0.8f, 0.3f, 1.0f};
const NiRGBA kLabelColour{0.5765f, 0.5686f, 0.5686f, 1.0f};
const NiRGBA kLinkColour{1.0f, 1.0f, 1.0f, 1.0f};
const NiRGBA kNoticeColour{0.3725f, 0.3725f, 0.3725f, 1.0f};

// The layout below uses fixed pixel positions for this size. A list row takes 11 + 140 + 11 = 162
// pixels from its left arrow, so the right column's rows, which start at 530, end at 692 inside
// the 750.
constexpr int kWindowWidth = 750;
constexpr int kWindowHeight = 550;
constexpr int kValueWidth = 140;
constexpr int kArrowWidth = 11;
constexpr int kTextHeight = 15;
constexpr int kCheckWidth = 200;
// The width per character of a text without a font.
constexpr int kFallbackCharWidth = 8;
constexpr int kDescriptionCapacity = 1024;

// The three checks that exclude each other. ChooseWater walks this array, so a further kind of
// water has to be added here as well as in BuildLayout, LoadValues and SaveValues.
constexpr int kWaterChecks[] = {PregameOptionsWindow::kClassicWater, PregameOptionsWindow::kNerewynWater,
                                PregameOptionsWindow::kReflectiveWater};
// Serves two purposes: the mode list when the environment supplies none, and the table that
// LoadValues indexes with the stored "resolution" number 0 to 4. Reordering or removing entries
// would change what a stored number means.
constexpr PregameOptionsEnvironment::ModeSize kFixedSizes[] = {
    {800, 600}, {1024, 768}, {1152, 864}, {1280, 1024}, {1600, 1200}};

// Also accepts numbers that are no check at all: OnControlClick passes any id minus kFirstCheck,
// and whatever is not in the list gives false.
bool IsWaterCheck(int iCheck)
{
    for (const int iWater : kWaterChecks)
        if (iWater == iCheck)
            return true;
    return false;
}

// Adds up the advance of each byte in pixels. Without a font it assumes 8 pixels per character, so
// "None" counts as 32.
int TextWidth(UIFont* pkFont, const char* pcText)
{
    if (!pkFont)
        return static_cast<int>(std::strlen(pcText)) * kFallbackCharWidth;
    const GlyphMetrics kMetrics(*pkFont);
    int iWidth = 0;
    // The cast keeps bytes of 128 and above from becoming negative where char is signed.
    for (const char* pc = pcText; *pc; ++pc)
        iWidth += kMetrics.Advance(static_cast<unsigned char>(*pc));
    return iWidth;
}

// The row is narrowed to 16 bits, so it must lie between 0 and 65535; the highest one used here is
// 2046.
const char* Text(const char* pcDefault, int iRow) { return GetGameText(pcDefault, static_cast<std::uint16_t>(iRow)); }


// Reads one number from the "main" section of the user's settings. iValue starts out as the
// default, so it holds a defined number even if the read leaves it alone.
int MainInt(const char* pcKey, int iDefault)
{
    int iValue = iDefault;
    IniGetInt(UserSettingsPath().c_str(), "main", pcKey, &iValue, iDefault, false);
    return iValue;
}

// Maps the help number of a region to its description. Numbers without a text, including the -1
// that HandleMouseMove uses for "no region", give an empty string, which blanks the description
// when the mouse leaves a region.
const char* HelpText(int iHelp)
{
    switch (iHelp) {
    case 1: return Text("This feature is not supported by your graphics card.", 1653);
    case 2: return Text("Select what monitor resolution to use when playing.", 1654);
    case 4:
        return Text("This feature will not work on many systems.\nIt could result in system crashes, low frame "
                    "rates, and other problems.\n\nIf you enable windowed mode and it doesn't work correctly, you "
                    "must return to normal mode before calling customer support.\n\nThe support pages of our web "
                    "site list the systems known to work.\n\nYou must restart the game for changes to take effect.",
                    1704);
    case 5:
        return Text("(Affects Nerewyn water only)\n\nControls how often the water reflection image is updated."
                    "\n\nUpdating the reflection more often will increase the visual quality of the water but it "
                    "will have an impact on your framerate.",
                    1708);
    case 6:
        return Text("(Affects Nerewyn and Reflective Water only)\n\nControls the sharpness of the water reflection."
                    "\n\nLarger reflection maps will make the reflection look better, but requires more texture "
                    "memory.\n\nHigh Quality Reflection Maps are recommended only for cards with at least 64MBs of "
                    "video memory.",
                    1707);
    case 7:
        return Text("If checked, trees in Nerewyn and Classic zones will be replaced with the new Sundrift-style "
                    "trees.",
                    1658);
    case 8:
        return Text("Controls how far in the distance you can see.  On low end systems, lowering this value can "
                    "improve your framerate.",
                    1659);
    case 9: return Text("If checked, the terrain will be drawn using new higher resolution textures.", 1660);
    case 10: return Text("Configure your keyboard controls and hotkeys", 1661);
    case 11:
        return Text("(Affects Dynamic Shadows only)\n\nControls the sharpness of the shadows cast by players and "
                    "buildings.\n\nLarger shadow maps will make the shadows more accurate, but requires more "
                    "texture memory.\n\nHigh Detail Maps are recommended only for cards with at least 64MBs of "
                    "video memory.",
                    1705);
    case 12:
        return Text("(Affects Dynamic Shadows only)\n\nControls how many nearby figures to cast shadows from.", 1706);
    case 13: return Text("Chooses the default settings for your hardware.", 1655);
    case 14: return Text("Enables all graphical features that your video card supports.", 1656);
    case 15: return Text("Disables all optional graphical features in favor of better framerates.", 1657);
    case 17:
        return Text("(for Advanced Users Only)\n\nControls when the client will 'sleep' to use less CPU time.\n\n"
                    "Minimized will sleep only when the client is minimized.\n\nBackground will sleep anytime the "
                    "client is not the active window.\n\nThis may be adjusted in-game with the command "
                    "/clientsleep",
                    1907);
    case 19:
        return Text("If checked, the font used to display monster, player, and NPC names will use the font from "
                    "the Nerewyn/Sundrift clients instead of the newer font from Skellmoor.",
                    1991);
    case 20: return Text("Controls which figure version is displayed for each race/gender combination.", 1990);
    default: return "";
    }
}

}  // namespace

// The order of the steps matters: the font must be chosen before BuildLayout measures and creates
// labels with it, and the labels must exist before FillLists writes the first entries into them.
PregameOptionsWindow::PregameOptionsWindow(const WindowDef& kDef, UITemplateStore& kStore,
                                           PregameOptionsEnvironment kEnvironment)
    : UIWindow(kDef, kStore), m_kEnvironment(std::move(kEnvironment))
{
    // The mode list must never be empty, because SaveValues indexes it with the resolution
    // position without a check of its own.
    if (m_kEnvironment.modes.empty())
        m_kEnvironment.modes.assign(std::begin(kFixedSizes), std::end(kFixedSizes));
    m_pkFont = kStore.FindFont("arial11");
    if (!m_pkFont)
        m_pkFont = kStore.GetDefaultFont();
    SetSize(UISize{kWindowWidth, kWindowHeight});
    SetPosition(UIPoint{137, 109});
    BuildLayout(kStore);
    FillLists();
}

// Gives each list its texts. The position within a list is the number that is stored for most
// options, so the order of the texts is part of the settings format and not just a matter of
// display.
void PregameOptionsWindow::FillLists()
{
    const auto kSet = [this](int iList, std::vector<std::string> kTexts) {
        m_akLists[static_cast<size_t>(iList)].texts = std::move(kTexts);
    };
    // One text per mode in the same order, so that a position in the resolution list is also an
    // index into m_kEnvironment.modes.
    std::vector<std::string> kModes;
    for (const PregameOptionsEnvironment::ModeSize& kMode : m_kEnvironment.modes) {
        char acText[32];
        // 32 bytes are enough for two full-range 32-bit numbers: 11 characters each, the "x" and
        // the terminator make 24.
        std::snprintf(acText, sizeof acText, "%dx%d", kMode.width, kMode.height);
        kModes.emplace_back(acText);
    }
    kSet(kResolution, std::move(kModes));
    kSet(kShadowQuality, {Text("High", 1689), Text("Low", 1690)});
    kSet(kShadowFigures, {Text("All Figures", 1694), Text("Self Only", 1695), Text("Near 5 Figures", 1696),
                          Text("Near 10 Figures", 1697), Text("None", 248)});
    kSet(kReflectionQuality, {Text("High Quality", 1665), Text("Medium Quality", 1666), Text("Low Quality", 1667)});
    kSet(kReflectionUpdate, {Text("Often", 1668), Text("Occasional", 1669), Text("Seldom", 1670)});
    kSet(kClipPlane, {Text("Far", 1676), Text("Medium", 1677), Text("Near", 1678)});
    kSet(kPrecache,
         {Text("Disable Precaching", 1662), Text("Precache Armor Skins", 1663), Text("Precache All Skins", 1664)});
    kSet(kMouseSensitivity, {Text("High", 1671), Text("Medium", 1672), Text("Low", 1673)});
    kSet(kFontSize, {Text("Normal", 1674), Text("Small", 1675)});
    // Skins are the exception to storing the position: m_kSkinOfPosition translates it. Texts and
    // numbers must have the same length and order, since SaveValues looks up the number by list
    // position. With the full list, position 1 is stored as 4 and position 2 as 7.
    if (m_kEnvironment.nerewynContentOnly) {
        kSet(kSkin, {Text("Nerewyn Skin", 1683)});
        m_kSkinOfPosition = {0};
    } else {
        kSet(kSkin, {Text("Sundrift Skin", 1679), Text("Nerewyn Skin", 1683), Text("Custom Skin", 1686)});
        m_kSkinOfPosition = {0, 4, 7};
    }
    // Relies on the volume lists having consecutive numbers. Each has 11 entries, from position 0
    // for "Full" to position 10 for "Off", so a higher stored number means a quieter sound.
    for (int iList = kMusicVolume; iList <= kAmbientSoundVolume; ++iList)
        kSet(iList, {Text("Full", 1687), "9", "8", "7", "6", "5", "4", "3", "2", "1", Text("Off", 1688)});
    kSet(kMouseMode, {Text("Mouselook On", 1691), Text("Mouselook Reverse", 1692), Text("Mouselook Off", 1693)});
    kSet(kSleepMode, {Text("Minimized", 1881), Text("Background", 1882), Text("Never", 1883)});
    // Puts the first entry into the value labels, which BuildLayout created with the text
    // "<option>".
    for (int iList = 0; iList < kListCount; ++iList)
        SetListPosition(0, iList);
}

// Adds a label and, for a help number above 0, a help region of the same size, which is also what
// makes a link react to a press. A width of 0 means the measured text width plus 2 pixels. The
// window takes ownership; the returned pointer is only for access.
Label* PregameOptionsWindow::AddText(UIPoint kAt, const char* pcText, const NiRGBA& kColour, int iHelp, int iWidth,
                                     bool bCentred)
{
    const int iTextWidth = iWidth > 0 ? iWidth : TextWidth(m_pkFont, pcText) + 2;
    Label* pkLabel = AdoptControl(*this, std::make_unique<Label>(kAt, -1, iTextWidth, kTextHeight, m_pkFont, kColour, pcText,
                                                                128, false, bCentred, nullptr, nullptr,
                                                                0, this));
    if (iHelp > 0)
        AddHelpRegion(kAt.x, kAt.y, iTextWidth, kTextHeight, iHelp);
    return pkLabel;
}

// Builds a caption, left arrow, value and right arrow side by side. With the arrow at 170 the
// value starts at 181 and the right arrow at 321. The three control ids are each a range start
// plus the list number, which is how OnControlClick and SetListPosition find their way between
// control and list.
void PregameOptionsWindow::AddRow(UITemplateStore& kStore, UIPoint kLabelAt, int iArrowX, const char* pcText,
                                  int iList, int iHelp)
{
    TemplateWidgetFactory kFactory(kStore);
    // The caption is as wide as the gap up to the arrow, for example 170 - 30 = 140. It gets help
    // number 0, so only the arrows and the value show the row's description.
    AddText(kLabelAt, pcText, kLabelColour, 0, iArrowX - kLabelAt.x);
    const int iY = kLabelAt.y;
    AdoptControl(*this, kFactory.CreateButton("button_left", kFirstLeftArrow + iList, UIPoint{iArrowX, iY}, "", this, 0,
                                              -1, nullptr, nullptr));
    AdoptControl(*this, std::make_unique<Label>(UIPoint{iArrowX + kArrowWidth, iY}, kFirstListValue + iList, kValueWidth,
                                                kTextHeight, m_pkFont, kLabelColour, "<option>", 64, false, true, nullptr,
                                                nullptr, 0, this));
    AdoptControl(*this, kFactory.CreateButton("button_right", kFirstRightArrow + iList,
                                            UIPoint{iArrowX + kArrowWidth + kValueWidth, iY}, "", this, 0, -1, nullptr,
                                            nullptr));
    if (iHelp > 0)
        AddHelpRegion(iArrowX, iY, 2 * kArrowWidth + kValueWidth, kTextHeight, iHelp);
}

// The check's state lives in the control alone. No member mirrors it, so IsChecked and SetChecked
// look the control up by kFirstCheck plus the check number.
void PregameOptionsWindow::AddCheck(UITemplateStore& kStore, UIPoint kAt, const char* pcText, int iCheck, int iHelp)
{
    TemplateWidgetFactory kFactory(kStore);
    AdoptControl(*this, kFactory.CreateCheckBox("generic_check", kFirstCheck + iCheck, kAt, pcText, kCheckWidth, this,
                                                nullptr, nullptr, 0));
    if (iHelp > 0)
        AddHelpRegion(kAt.x, kAt.y, kCheckWidth, kTextHeight, iHelp);
}

// Stores edges instead of sizes. Right and bottom are exclusive in HandleMouseMove, so regions
// that touch do not overlap. Where regions do overlap, the one added first wins.
void PregameOptionsWindow::AddHelpRegion(int iLeft, int iTop, int iWidth, int iHeight, int iHelp)
{
    m_kHelpRegions.push_back(HelpRegion{iLeft, iTop, iLeft + iWidth, iTop + iHeight, iHelp});
}

// Places everything at fixed coordinates, the left column first and then the right one. Options
// that the environment rules out get a grey notice or are left out, and the blocks below move up
// to fill the space.
void PregameOptionsWindow::BuildLayout(UITemplateStore& kStore)
{
    TemplateWidgetFactory kFactory(kStore);
    const bool bShaders = m_kEnvironment.shaders;
    AdoptControl(*this,
                 kFactory.CreateFullResizeImage("pregame_panel", -1, UIPoint{0, 0}, kWindowHeight, kWindowWidth, 0));
    // The label spans the whole window width, so centring its text centres the title in the
    // window.
    AddText(UIPoint{0, 3}, Text("Options Menu", 1604), kLinkColour, 0, kWindowWidth, true);
    AddText(UIPoint{15, 25}, Text("Graphics Options", 1605), kHeaderColour, 0);
    AddRow(kStore, UIPoint{30, 40}, 170, Text("Resolution: ", 1606), kResolution, 2);
    AddRow(kStore, UIPoint{30, 58}, 170, Text("Clip Plane Distance", 1607), kClipPlane, 8);
    AddCheck(kStore, UIPoint{30, 76}, Text("Enable Windowed Mode", 1609), kWindowed, 4);
    AddCheck(kStore, UIPoint{30, 94}, Text("Use Sundrift Trees", 1610), kSundriftTrees, 7);
    const int iWaterTop = bShaders ? 181 : 148;
    if (bShaders) {
        AddCheck(kStore, UIPoint{30, 112}, Text("Use Sundrift Terrain", 1611), kSundriftTerrain, 9);
        AddCheck(kStore, UIPoint{30, 130}, Text("Dynamic Shadows", 1613), kDynamicShadows, 0);
        AddRow(kStore, UIPoint{45, 145}, 170, Text("Shadow Quality:", 1614), kShadowQuality, 11);
        AddRow(kStore, UIPoint{45, 163}, 170, Text("Shadow Figures:", 1615), kShadowFigures, 12);
        AddText(UIPoint{30, iWaterTop}, Text("Water Options", 1619), kLabelColour, 0);
        AddCheck(kStore, UIPoint{45, iWaterTop + 18}, Text("Classic Water", 1620), kClassicWater, 0);
        AddCheck(kStore, UIPoint{45, iWaterTop + 33}, Text("Nerewyn Water", 1621), kNerewynWater, 0);
        // Without reflective water the check is not created at all. A stored choice of reflective
        // water then sets none of the three checks, and SaveValues writes it back as classic
        // water.
        if (m_kEnvironment.reflectiveWater)
            AddCheck(kStore, UIPoint{45, iWaterTop + 48}, Text("Reflective Water", 1622), kReflectiveWater, 0);
        else
            AddText(UIPoint{45, iWaterTop + 48}, Text("(Reflective water is not available)", 1623), kNoticeColour,
                    kHelpUnsupported);
        AddRow(kStore, UIPoint{45, iWaterTop + 66}, 170, Text("Reflection Quality", 1624), kReflectionQuality, 6);
        AddRow(kStore, UIPoint{45, iWaterTop + 84}, 170, Text("Reflection Update", 1625), kReflectionUpdate, 5);
    } else {
        AddText(UIPoint{30, 112}, Text("(Sundrift Terrain not available)", 1612), kNoticeColour, kHelpUnsupported);
        AddText(UIPoint{30, 130}, Text("(Dynamic Shadows are not available)", 1616), kNoticeColour,
                kHelpUnsupported);
        AddText(UIPoint{30, iWaterTop}, Text("(Reflective water is not available)", 1626), kNoticeColour,
                kHelpUnsupported);
    }
    // Base line of the lower left block: 181 + 84 = 265 with shaders, the top of the last water
    // row, or 148 without them, the top of the single notice. The next row follows 18 pixels below
    // either one.
    const int iLower = bShaders ? iWaterTop + 84 : iWaterTop;
    AddRow(kStore, UIPoint{30, iLower + 18}, 170, Text("Sleep Mode", 1988), kSleepMode, 17);
    // The help number given to a link doubles as its command: PressAt switches on the same number
    // that selects the description.
    if (m_kEnvironment.hardwareFigures)
        AddText(UIPoint{30, iLower + 36}, Text("[Configure Figure Versions...]", 1987), kLinkColour,
                kHelpFigureVersions);
    else
        AddText(UIPoint{30, iLower + 36}, "(Skellmoor Figure Models are not available)", kNoticeColour,
                kHelpUnsupported);
    AddText(UIPoint{15, iLower + 72}, Text("Graphics Options Presets", 1627), kHeaderColour, 0);
    AddText(UIPoint{30, iLower + 90}, Text("[Default Settings]", 1628), kLinkColour, kHelpDefaultPreset);
    AddText(UIPoint{30, iLower + 108}, Text("[Best Visual Quality]", 1629), kLinkColour, kHelpBestPreset);
    AddText(UIPoint{30, iLower + 126}, Text("[Highest Framerate]", 1630), kLinkColour, kHelpFastPreset);
    char acCard[160];
    std::snprintf(acCard, sizeof acCard, Text("Your Video Card: %s", 1631), m_kEnvironment.adapterDescription.c_str());
    // The fixed width of 330 ends the line at 345, short of the right column at 360, however long
    // the adapter's name is.
    AddText(UIPoint{15, iLower + 162}, acCard, kHeaderColour, 0, 330);
    const std::pair<int, const char*> kSupport[] = {
        {180, Text("For more information visit:", 1632)}, {195, Text("our web site's support pages", 1633)},
        {213, Text("Technical support webform:", 1634)},  {228, Text("our web site's support form", 1635)},
        {246, Text("Email technical support:", 1636)},     {261, Text("our support address", 1637)}};
    for (const auto& [iOffset, pcLine] : kSupport)
        AddText(UIPoint{15, iLower + iOffset}, pcLine, kLabelColour, 0, 330);

    AddText(UIPoint{360, 25}, Text("Controls", 1638), kHeaderColour, 0);
    AddText(UIPoint{375, 40}, Text("[Configure Keyboard...]", 1639), kLinkColour, kHelpKeyboard);
    AddRow(kStore, UIPoint{375, 58}, 530, Text("Mouse Mode:", 1640), kMouseMode, 0);
    AddRow(kStore, UIPoint{375, 76}, 530, Text("Mouse Sensitivity:", 1641), kMouseSensitivity, 0);
    AddText(UIPoint{360, 112}, Text("Interface", 1642), kHeaderColour, 0);
    AddRow(kStore, UIPoint{375, 127}, 530, Text("Font Size:", 1643), kFontSize, 0);
    AddRow(kStore, UIPoint{375, 145}, 530, Text("Skin Choice:", 1644), kSkin, 0);
    if (!m_kEnvironment.multibyte)
        AddCheck(kStore, UIPoint{375, 163}, Text("Use Classic Name Font", 2046), kClassicNameFont, 19);
    // The name font check takes up one row of 18 pixels. Where it is left out, the sound block
    // starts that much higher, at 181 instead of 199.
    const int iSound = m_kEnvironment.multibyte ? 181 : 199;
    AddText(UIPoint{360, iSound}, Text("Sound Options", 1645), kHeaderColour, 0);
    AddRow(kStore, UIPoint{375, iSound + 15}, 530, Text("Music Volume", 1646), kMusicVolume, 0);
    AddRow(kStore, UIPoint{375, iSound + 33}, 530, Text("Sound Volume", 1647), kSoundVolume, 0);
    AddRow(kStore, UIPoint{375, iSound + 51}, 530, Text("Ambient Music Volume", 1648), kAmbientMusicVolume, 0);
    AddRow(kStore, UIPoint{375, iSound + 69}, 530, Text("Ambient Sound Volume", 1649), kAmbientSoundVolume, 0);
    AddText(UIPoint{360, iSound + 105}, Text("Description", 1650), kHeaderColour, 0);
    const UIPoint kDescriptionAt{375, iSound + 123};
    // The height shrinks as the top moves down, so the area always ends at 520: from 322 with a
    // height of 198, or from 304 with a height of 216.
    m_pkDescriptionArea = AdoptControl(*this, kFactory.CreateTextArea("nobg_textarea", kDescription, 365, 397 - iSound,
                                                                    kDescriptionAt, false, this, nullptr, 0, '['));
    // Stands in when the text area could not be created. One of the two pointers may therefore be
    // null, and HandleMouseMove tests both before it writes.
    if (!m_pkDescriptionArea)
        m_pkDescriptionLabel = AdoptControl(*this, std::make_unique<Label>(kDescriptionAt, kDescription, 365, 397 - iSound,
                                                                           m_pkFont, kLabelColour, "", kDescriptionCapacity,
                                                                           false, false, nullptr, nullptr, 0, this));
    AdoptControl(*this, kFactory.CreateButton("button_large", kCancel, UIPoint{590, 515}, Text("Cancel", 1651), this, 0,
                                              -1, nullptr, nullptr));
    AdoptControl(*this, kFactory.CreateButton("button_large", kAccept, UIPoint{670, 515}, Text("Accept", 1652), this, 0,
                                              -1, nullptr, nullptr));
}

// Sets a position and shows its text. Positions outside the list fall back to 0, so numbers read
// from the settings can be passed in unchecked. The position is kept even if the list has no
// label, as with kPrecache, which gets no row in BuildLayout.
void PregameOptionsWindow::SetListPosition(int iPosition, int iList)
{
    OptionList& kList = m_akLists[static_cast<size_t>(iList)];
    if (iPosition < 0 || iPosition >= static_cast<int>(kList.texts.size()))
        iPosition = 0;
    kList.position = iPosition;
    if (auto* pkValue = dynamic_cast<Label*>(FindControlById(kFirstListValue + iList)))
        pkValue->SetText(-1, kList.texts.empty() ? "" : kList.texts[static_cast<size_t>(iPosition)].c_str());
}

// A check that BuildLayout left out counts as not checked, which decides what SaveValues writes
// for it.
bool PregameOptionsWindow::IsChecked(int iCheck) const
{
    const auto* pkCheck = dynamic_cast<const CheckBox*>(FindControlById(kFirstCheck + iCheck));
    return pkCheck && pkCheck->IsChecked();
}

// Does nothing when the check was not created, so LoadValues and the presets need not test for
// each one.
void PregameOptionsWindow::SetChecked(int iCheck, bool bChecked)
{
    if (auto* pkCheck = dynamic_cast<CheckBox*>(FindControlById(kFirstCheck + iCheck)))
        pkCheck->SetChecked(bChecked);
}

// Clears what an earlier use left behind: m_bKeyboardRequested is set by PressAt, m_bClosing by
// Cancel and Accept in OnControlClick.
void PregameOptionsWindow::ResetEditFlags()
{
    m_bKeyboardRequested = false;
    m_bClosing = false;
}

// Returns the exact mode if there is one, otherwise the last mode in list order that is neither
// wider nor higher, and 0 if none fits. With the fixed sizes, 1366x768 gives index 1 (1024x768),
// because 1152x864 is too high.
int PregameOptionsWindow::ModeForSize(int iWidth, int iHeight) const
{
    int iFound = -1;
    const auto& kModes = m_kEnvironment.modes;
    for (size_t i = 0; i < kModes.size(); ++i) {
        if (kModes[i].width == iWidth && kModes[i].height == iHeight)
            return static_cast<int>(i);
        if (kModes[i].width <= iWidth && kModes[i].height <= iHeight)
            iFound = static_cast<int>(i);
    }
    return iFound < 0 ? 0 : iFound;
}

// Brings all lists and checks in line with the stored settings. It has to mirror SaveValues item
// by item, including the values that are stored inverted or translated.
void PregameOptionsWindow::LoadValues()
{
    int iResolution = -1;
    IniGetInt(UserSettingsPath().c_str(), "resolution", "item1", &iResolution, -1, false);
    int iWidth = MainInt("screen_width", -1);
    int iHeight = MainInt("screen_height", -1);
    // -1 means that the entry is absent. With neither a resolution number nor a size, the window
    // starts at 1024x768. If only one of width and height is stored, number 0 is used, and the
    // missing half becomes 0 below.
    if (iResolution == -1) {
        if (iWidth == -1 && iHeight == -1) {
            iResolution = 1;
            iWidth = 1024;
            iHeight = 768;
        } else {
            iResolution = 0;
        }
    }
    if (iWidth < 0)
        iWidth = 0;
    if (iHeight < 0)
        iHeight = 0;
    // An incomplete size is replaced as a whole by the size for the resolution number. A stored 3
    // without a size gives 1280x1024, while a number outside 1 to 4 gives 800x600. A complete
    // stored size takes precedence over the number.
    if (iWidth == 0 || iHeight == 0) {
        const int iSize = iResolution >= 1 && iResolution <= 4 ? iResolution : 0;
        iWidth = kFixedSizes[iSize].width;
        iHeight = kFixedSizes[iSize].height;
    }
    SetListPosition(ModeForSize(iWidth, iHeight), kResolution);

    // The same item holds both the quality and the off state: 0 and 1 are the list positions, 2
    // means no dynamic shadows. A 2 lies past the two entries, so the quality list shows position
    // 0 while the check is cleared.
    SetListPosition(GetMenuOption(kMenuShadows, 1), kShadowQuality);
    SetListPosition(GetMenuOption(kMenuShadows, 2), kShadowFigures);
    SetChecked(kDynamicShadows, GetMenuOption(kMenuShadows, 1) != 2);
    SetListPosition(GetMenuOption(kMenuPerformance, kPerformanceClipPlaneItem), kClipPlane);
    SetListPosition(GetMenuOption(kMenuWater, 2), kReflectionUpdate);
    SetListPosition(GetMenuOption(kMenuWater, 3), kReflectionQuality);
    // Stored as 0 for reflective, 1 for classic and 2 for Nerewyn water, which is not the order of
    // the checks on screen.
    const int iWater = GetMenuOption(kMenuWater, kWaterKindItem);
    SetChecked(kClassicWater, iWater == 1);
    SetChecked(kReflectiveWater, iWater == 0);
    SetChecked(kNerewynWater, iWater == 2);
    // Trees and terrain are stored the other way round: 0 means the Sundrift version is on, 1
    // means it is off.
    SetChecked(kSundriftTrees, GetMenuOption(kMenuInternal, 1) == 0);
    SetChecked(kSundriftTerrain, GetMenuOption(kMenuInternal, 2) == 0);
    SetChecked(kClassicNameFont, MainInt("ClassicNameFont", 0) != 0);
    SetListPosition(GetMenuOption(kMenuPerformance, kPerformancePrecacheItem), kPrecache);
    SetListPosition(GetMenuOption(kMenuPerformance, kPerformanceSleepItem), kSleepMode);
    SetChecked(kWindowed, GetMenuOption(kMenuPerformance, kPerformanceWindowedItem) != 0);
    SetListPosition(GetMenuOption(kMenuGame, 2), kMouseMode);
    SetListPosition(GetMenuOption(kMenuGame, 3), kMouseSensitivity);
    SetListPosition(GetMenuOption(kMenuInterface, 2), kFontSize);
    const int iSkin = GetMenuOption(kMenuInterface, kInterfaceSkinItem);
    // A stored skin number that is not on offer selects position 0, so accepting the window then
    // replaces it with 0.
    int iSkinPosition = 0;
    for (size_t i = 0; i < m_kSkinOfPosition.size(); ++i)
        if (m_kSkinOfPosition[i] == iSkin)
            iSkinPosition = static_cast<int>(i);
    SetListPosition(iSkinPosition, kSkin);
    SetListPosition(GetMenuOption(kMenuSound, 1), kSoundVolume);
    SetListPosition(GetMenuOption(kMenuSound, 2), kMusicVolume);
    SetListPosition(GetMenuOption(kMenuSound, 3), kAmbientSoundVolume);
    SetListPosition(GetMenuOption(kMenuSound, 4), kAmbientMusicVolume);
}

// Writes the state of the controls back in the form LoadValues expects. Options without a control
// are written too: lists keep the position they were loaded with, while absent checks count as
// cleared.
void PregameOptionsWindow::SaveValues() const
{
    const PregameOptionsEnvironment::ModeSize& kMode =
        m_kEnvironment.modes[static_cast<size_t>(ListPosition(kResolution))];
    const std::string kUser = UserSettingsPath();
    // Created before the first write and named, so that it lives until the end of the method and
    // spans all writes below.
    IniWriteBatch kBatch(kUser.c_str());
    IniSetInt(kUser.c_str(), "main", "screen_width", kMode.width);
    IniSetInt(kUser.c_str(), "main", "screen_height", kMode.height);
    // Clearing the check stores 2 in place of the quality, so the chosen quality is not kept while
    // the shadows are off.
    SetMenuOption(kMenuShadows, 1, IsChecked(kDynamicShadows) ? ListPosition(kShadowQuality) : 2);
    SetMenuOption(kMenuShadows, 2, ListPosition(kShadowFigures));
    SetMenuOption(kMenuPerformance, kPerformanceClipPlaneItem, ListPosition(kClipPlane));
    SetMenuOption(kMenuWater, 2, ListPosition(kReflectionUpdate));
    SetMenuOption(kMenuWater, 3, ListPosition(kReflectionQuality));
    // Classic water is the fallback: without shaders none of the three checks exists, and 1 is
    // written.
    SetMenuOption(kMenuWater, kWaterKindItem, IsChecked(kNerewynWater) ? 2 : (IsChecked(kReflectiveWater) ? 0 : 1));
    SetMenuOption(kMenuInternal, 1, IsChecked(kSundriftTrees) ? 0 : 1);
    SetMenuOption(kMenuInternal, 2, IsChecked(kSundriftTerrain) ? 0 : 1);
    SetMenuOption(kMenuPerformance, kPerformancePrecacheItem, ListPosition(kPrecache));
    SetMenuOption(kMenuPerformance, kPerformanceWindowedItem, IsChecked(kWindowed) ? 1 : 0);
    // The windowed state goes to two places, which have to agree. LoadValues reads only the menu
    // option written above.
    IniSetInt(kUser.c_str(), "main", "windowed", IsChecked(kWindowed) ? 1 : 0);
    SetMenuOption(kMenuPerformance, kPerformanceSleepItem, ListPosition(kSleepMode));
    SetMenuOption(kMenuGame, 2, ListPosition(kMouseMode));
    SetMenuOption(kMenuGame, 3, ListPosition(kMouseSensitivity));
    SetMenuOption(kMenuInterface, 2, ListPosition(kFontSize));
    SetMenuOption(kMenuInterface, kInterfaceSkinItem, m_kSkinOfPosition[static_cast<size_t>(ListPosition(kSkin))]);
    // This item and item 5 below are set to 0 on each save; no control in this window stands for
    // them.
    SetMenuOption(kMenuInternal, 3, 0);
    SetMenuOption(kMenuSound, 1, ListPosition(kSoundVolume));
    SetMenuOption(kMenuSound, 2, ListPosition(kMusicVolume));
    SetMenuOption(kMenuSound, 3, ListPosition(kAmbientSoundVolume));
    SetMenuOption(kMenuSound, 4, ListPosition(kAmbientMusicVolume));
    SetMenuOption(kMenuInternal, 5, 0);
    IniSetInt(kUser.c_str(), "main", "ClassicNameFont", IsChecked(kClassicNameFont) ? 1 : 0);
}

// Moves a list by one entry and wraps at both ends: from position 0 a step of -1 leads to the last
// entry, and a step past the end leads back to 0. The wrap must happen here, since SetListPosition
// would turn -1 into 0.
void PregameOptionsWindow::StepList(int iList, int iStep)
{
    const int iCount = static_cast<int>(m_akLists[static_cast<size_t>(iList)].texts.size());
    if (iCount == 0)
        return;
    int iPosition = ListPosition(iList) + iStep;
    if (iPosition < 0)
        iPosition = iCount - 1;
    else if (iPosition >= iCount)
        iPosition = 0;
    SetListPosition(iPosition, iList);
}

// Makes the three checks behave like radio buttons. The clicked one is set explicitly, so clicking
// the current choice again keeps it chosen.
void PregameOptionsWindow::ChooseWater(int iCheck)
{
    for (const int iWater : kWaterChecks)
        SetChecked(iWater, iWater == iCheck);
}

// Releases the button after its click has been handled. Ids that belong to no button are ignored.
void PregameOptionsWindow::ClearButtonSelection(int iId)
{
    if (auto* pkButton = dynamic_cast<ButtonBase*>(FindControlById(iId)))
        pkButton->SetPressed(false);
}

// Sorts clicks by id range. Checks other than the water ones need no handling, because SaveValues
// reads their state from the controls.
void PregameOptionsWindow::OnControlClick(UIControl* pkControl)
{
    const int iId = pkControl->GetControlId();
    if (iId >= kFirstListValue && iId <= kLastListControl) {
        // Assumes the id ranges follow one another as values, left arrows and right arrows. A
        // click on the value itself is neither left nor right and changes nothing.
        const bool bLeft = iId >= kFirstLeftArrow && iId < kFirstRightArrow;
        const bool bRight = iId >= kFirstRightArrow;
        const int iList = bLeft ? iId - kFirstLeftArrow : (bRight ? iId - kFirstRightArrow : iId - kFirstListValue);
        if (iList >= kListCount || (!bLeft && !bRight))
            return;
        // The volumes run from "Full" to "Off": left steps towards "Off".
        const bool bVolume = iList >= kMusicVolume && iList <= kAmbientSoundVolume;
        // For ordinary lists left gives -1 and right gives 1; for volumes it is reversed. Left on
        // "Full" therefore moves from 0 to 1, which is "9", and right on "Full" wraps round to
        // "Off".
        StepList(iList, (bLeft != bVolume) ? -1 : 1);
    } else if (IsWaterCheck(iId - kFirstCheck)) {
        ChooseWater(iId - kFirstCheck);
    } else if (iId == kCancel) {
        // Nothing is written or put back here: the controls keep the edited values until
        // LoadValues sets them again.
        m_bClosing = true;
        PostUIEvent(GetWindowId(), kCancel, kCancelledEvent, 0, 0);
        ClearButtonSelection(kCancel);
    } else if (iId == kAccept) {
        // The order counts: the options are saved first, then loaded again, and only then is the
        // event posted, so whoever handles it finds both steps done.
        SaveValues();
        LoadMenuOptions();
        m_bClosing = true;
        PostUIEvent(GetWindowId(), kAccept, kAcceptedEvent, 0, 0);
        ClearButtonSelection(kAccept);
    }
}

// Takes a point in the window's own coordinates, as the regions are stored, and finds the region
// below it. The result also determines what PressAt will do.
void PregameOptionsWindow::HandleMouseMove(UIPoint kLocal)
{
    int iHelp = -1;
    for (const HelpRegion& kRegion : m_kHelpRegions) {
        if (kLocal.x >= kRegion.left && kLocal.x < kRegion.right && kLocal.y >= kRegion.top &&
            kLocal.y < kRegion.bottom) {
            iHelp = kRegion.help;
            break;
        }
    }
    // Skips the update while the help number stays the same, also when the mouse passes between
    // two regions that share one, so the text is not set again on each move.
    if (iHelp == m_iHoveredHelp)
        return;
    m_iHoveredHelp = iHelp;
    m_kDescription = HelpText(iHelp);
    if (m_pkDescriptionArea)
        m_pkDescriptionArea->SetText(m_kDescription.c_str());
    if (m_pkDescriptionLabel)
        m_pkDescriptionLabel->SetText(-1, m_kDescription.c_str());
}

// Decides by the hovered help number and not by the point passed in, which matters only for
// presses that hit no link. Those go on to OnLeftButtonDown, and its result is returned; a press
// on a link counts as handled.
bool PregameOptionsWindow::PressAt(UIPoint kScreenPoint)
{
    switch (m_iHoveredHelp) {
    case kHelpKeyboard:
        PostUIEvent(GetWindowId(), 0, kKeyboardEvent, 0, 0);
        m_bKeyboardRequested = true;
        return true;
    case kHelpDefaultPreset: ApplyDefaultPreset(); return true;
    case kHelpBestPreset: ApplyBestQualityPreset(); return true;
    case kHelpFastPreset: ApplyHighestFrameratePreset(); return true;
    case kHelpFigureVersions: PostUIEvent(GetWindowId(), 0, kFigureVersionsEvent, 0, 0); return true;
    default: return OnLeftButtonDown(kScreenPoint);
    }
}

// More than 600 MB selects precaching all skins, more than 400 MB only armour skins, anything less
// disables it. For example, 512 gives position 1 and exactly 400 gives 0. This list has no arrows,
// so here and LoadValues are the places that set it after start-up.
void PregameOptionsWindow::SetPrecacheByMemory()
{
    const int iMemory = m_kEnvironment.physicalMemoryMb;
    SetListPosition(iMemory > 600 ? 2 : (iMemory > 400 ? 1 : 0), kPrecache);
}

// Middle settings for the hardware described by the environment. The clip plane and windowed mode
// stay as the user left them. Like the other presets it changes only the controls, so Cancel still
// leaves the stored settings alone.
void PregameOptionsWindow::ApplyDefaultPreset()
{
    SetPrecacheByMemory();
    const bool bShaders = m_kEnvironment.shaders;
    // Starts from classic water and moves up to the best kind available: reflective first,
    // otherwise Nerewyn if there are shaders.
    ChooseWater(kClassicWater);
    if (m_kEnvironment.reflectiveWater)
        ChooseWater(kReflectiveWater);
    else if (bShaders)
        ChooseWater(kNerewynWater);
    SetListPosition(1, kReflectionQuality);
    SetListPosition(1, kReflectionUpdate);
    if (bShaders)
        SetChecked(kDynamicShadows, true);
    SetListPosition(1, kShadowQuality);
    SetListPosition(2, kShadowFigures);
    SetChecked(kSundriftTrees, bShaders);
    SetChecked(kSundriftTerrain, m_kEnvironment.noSundriftTerrainQuirk);
}

// Sets the checks without asking for shaders, because SetChecked ignores those that were not
// created. Windowed mode is left unchanged.
void PregameOptionsWindow::ApplyBestQualityPreset()
{
    SetPrecacheByMemory();
    ChooseWater(m_kEnvironment.reflectiveWater ? kReflectiveWater : kNerewynWater);
    SetChecked(kSundriftTerrain, true);
    SetChecked(kDynamicShadows, true);
    SetChecked(kSundriftTrees, true);
    SetListPosition(0, kShadowQuality);
    // Position 3 is "Near 10 Figures"; "All Figures" at position 0 is left to the user's own
    // choice.
    SetListPosition(3, kShadowFigures);
    SetListPosition(0, kReflectionUpdate);
    SetListPosition(0, kReflectionQuality);
    SetListPosition(0, kClipPlane);
}

// Turns off the optional effects and windowed mode but leaves the clip plane distance alone. The
// shadow quality set here is only what the list shows: with dynamic shadows cleared, SaveValues
// stores 2 instead.
void PregameOptionsWindow::ApplyHighestFrameratePreset()
{
    SetPrecacheByMemory();
    ChooseWater(kClassicWater);
    SetChecked(kSundriftTerrain, false);
    SetChecked(kDynamicShadows, false);
    SetChecked(kSundriftTrees, false);
    SetListPosition(1, kShadowQuality);
    SetListPosition(1, kShadowFigures);
    SetListPosition(2, kReflectionUpdate);
    SetListPosition(2, kReflectionQuality);
    SetChecked(kWindowed, false);
}
