#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/math/ni_color.h"
#include "ui/framework/factory/ui_window.h"

class Label;
class TextArea;
class UIFont;

// What the character selection's options window needs to know of the
// display adapter and the installation; the client hands it over before the
// selection screen is built.
struct PregameOptionsEnvironment {
    struct ModeSize {
        int width = 0;
        int height = 0;
    };
    // The display modes offered for the resolution; none keeps the five
    // fixed sizes.
    std::vector<ModeSize> modes;
    bool shaders = false;           // a pixel-shader major version of 1 or more
    bool reflectiveWater = false;   // feature 1 of the adapter report
    bool hardwareFigures = false;   // the new figure models can be drawn
    bool nerewynContentOnly = false;
    bool multibyte = false;
    bool noSundriftTerrainQuirk = true;  // neither adapter quirk 4 nor 8
    int physicalMemoryMb = 0;
    std::string adapterDescription;
};

// The options dialog of the character selection, built in code: graphics,
// control, interface and sound options over the option menus of user.dat
// and a few [main] keys. Hovering shows a help text in the description
// area; the preset links fill the controls with recommended values.
class PregameOptionsWindow : public UIWindow {
public:
    enum ControlId : int {
        kFirstListValue = 1000,
        kFirstLeftArrow = 1200,
        kFirstRightArrow = 1400,
        kLastListControl = 1599,
        kFirstCheck = 2000,
        kLastCheck = 2199,
        kDescription = 3000,
        kCancel = 5000,
        kAccept = 5001,
    };
    enum Event : int {
        kAcceptedEvent = 444,
        kCancelledEvent = 445,
        kKeyboardEvent = 446,
        kFigureVersionsEvent = 447,
    };
    enum List : int {
        kResolution = 0,
        kShadowQuality = 1,
        kShadowFigures = 2,
        kReflectionQuality = 3,
        kReflectionUpdate = 4,
        kClipPlane = 5,
        kPrecache = 6,
        kMouseSensitivity = 7,
        kFontSize = 8,
        kSkin = 9,
        kMusicVolume = 10,
        kSoundVolume = 11,
        kAmbientMusicVolume = 12,
        kAmbientSoundVolume = 13,
        kMouseMode = 14,
        kSleepMode = 15,
        kListCount = 16,
    };
    enum Check : int {
        kDynamicShadows = 0,
        kClassicWater = 1,
        kNerewynWater = 2,
        kReflectiveWater = 3,
        kSundriftTrees = 4,
        kSundriftTerrain = 6,
        kWindowed = 7,
        kClassicNameFont = 11,
    };
    enum Help : int {
        kHelpUnsupported = 1,
        kHelpKeyboard = 10,
        kHelpDefaultPreset = 13,
        kHelpBestPreset = 14,
        kHelpFastPreset = 15,
        kHelpFigureVersions = 20,
    };

    PregameOptionsWindow(const WindowDef& kDef, UITemplateStore& kStore, PregameOptionsEnvironment kEnvironment);

    // Sets every control from the settings.
    void LoadValues();
    // Writes the controls to the settings.
    void SaveValues() const;
    // The screen resets these before it shows the window.
    void ResetEditFlags();

    void OnControlClick(UIControl* pkControl) override;
    void HandleMouseMove(UIPoint kLocal) override;
    // A left press (screen point): the keyboard and figure-version links
    // post their events, the preset links apply their preset; anywhere else
    // the ordinary press handling.
    bool PressAt(UIPoint kScreenPoint);

    void SetListPosition(int iPosition, int iList);
    int ListPosition(int iList) const { return m_akLists[static_cast<size_t>(iList)].position; }
    const std::vector<std::string>& ListTexts(int iList) const { return m_akLists[static_cast<size_t>(iList)].texts; }
    // A check box that the layout left out reads as clear.
    bool IsChecked(int iCheck) const;
    void SetChecked(int iCheck, bool bChecked);
    int HoveredHelp() const { return m_iHoveredHelp; }
    const std::string& Description() const { return m_kDescription; }
    bool KeyboardRequested() const { return m_bKeyboardRequested; }
    bool Closing() const { return m_bClosing; }

    void ApplyDefaultPreset();
    void ApplyBestQualityPreset();
    void ApplyHighestFrameratePreset();

private:
    struct OptionList {
        std::vector<std::string> texts;
        int position = 0;
    };
    struct HelpRegion {
        int left, top, right, bottom, help;
    };

    void FillLists();
    void BuildLayout(UITemplateStore& kStore);
    Label* AddText(UIPoint kAt, const char* pcText, const NiRGBA& kColour, int iHelp, int iWidth = 0,
                   bool bCentred = false);
    void AddRow(UITemplateStore& kStore, UIPoint kLabelAt, int iArrowX, const char* pcText, int iList, int iHelp);
    void AddCheck(UITemplateStore& kStore, UIPoint kAt, const char* pcText, int iCheck, int iHelp);
    void AddHelpRegion(int iLeft, int iTop, int iWidth, int iHeight, int iHelp);
    void StepList(int iList, int iStep);
    void ChooseWater(int iCheck);
    void SetPrecacheByMemory();
    void ClearButtonSelection(int iId);
    // The index of the display mode for a size: exact, else the last no
    // larger in both directions, else 0.
    int ModeForSize(int iWidth, int iHeight) const;

    PregameOptionsEnvironment m_kEnvironment;
    UIFont* m_pkFont = nullptr;
    std::array<OptionList, kListCount> m_akLists;
    std::vector<int> m_kSkinOfPosition;
    std::vector<HelpRegion> m_kHelpRegions;
    int m_iHoveredHelp = -1;
    std::string m_kDescription;
    TextArea* m_pkDescriptionArea = nullptr;
    Label* m_pkDescriptionLabel = nullptr;
    bool m_bKeyboardRequested = false;
    bool m_bClosing = false;
};
