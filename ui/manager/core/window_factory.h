#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class DockHost;
class GridPanel;
class InterfaceDataStore;
class InterfaceHost;
class UIWindowBase;
struct ChampionLineSet;
class FontWidthTable;
class IconSheetSet;
class ManagedEffectIcons;
class ManagedQuickbar;
class PixelFont;
class UIImageElement;
class UITemplateStore;
class UITexture;
class UIWindow;
struct WindowDef;

// A value of the data store that rebuilds itself in the store's per-frame
// refresh (the clock of the interface).
class InterfaceFrameValue {
public:
    virtual ~InterfaceFrameValue() = default;
    virtual void Update() = 0;
};

// What a code-built window is made of: its skin image, the skin's numbered
// pixel fonts, the icon sheets and the interface's button sheet. Any of them
// may be missing; a window leaves out what needs it.
struct CodeBuiltParts {
    UIImageElement* skin = nullptr;
    FontWidthTable* fonts = nullptr;
    IconSheetSet* icons = nullptr;
    UITexture* buttons = nullptr;

    // The pixel font of a number, none without fonts or for an empty slot.
    PixelFont* Font(int iNumber) const;
};

// The game's window classes, handed to the manager at start-up by the
// windows' owner: the class of a template-built window by its window index,
// the code-built windows and the quick bars. Without a factory, template
// windows are plain template windows and code-built windows are absent.
struct WindowFactory {
    std::unique_ptr<UIWindow> (*templateWindow)(int iWindowIndex, const WindowDef& kDef,
                                                UITemplateStore& kStore) = nullptr;
    // The code-built window of an index made of its parts, or none.
    std::unique_ptr<GridPanel> (*codeBuiltWindow)(int iWindowIndex, const CodeBuiltParts& kParts) = nullptr;
    // Quick bar 0, 1 or 2.
    std::unique_ptr<ManagedQuickbar> (*quickbar)(int iBar, IconSheetSet* pkIcons) = nullptr;
    // The player's effect icons over the icon sheets.
    std::unique_ptr<ManagedEffectIcons> (*effectIcons)(InterfaceHost* pkHost, const IconSheetSet* pkIcons) = nullptr;
    // The dock table that the dockable icon controls share.
    std::unique_ptr<DockHost> (*dockTable)() = nullptr;
    // The value "time_of_day" over its text in the store, refreshed after the
    // game time each frame.
    std::unique_ptr<InterfaceFrameValue> (*clock)(InterfaceDataStore& kStore) = nullptr;
    // Hands the champion data the service sent to the champion window.
    void (*championData)(UIWindowBase& kWindow, const ChampionLineSet& kData) = nullptr;
    // The champion window's selected ability (line x 256 + ability, -1 for
    // none) and the subclass it shows.
    int (*championSelection)(const UIWindowBase& kWindow) = nullptr;
    int (*championSubclass)(const UIWindowBase& kWindow) = nullptr;
    // Loads the recipes of the crafting realm 1, 2 or 3 for the trade skill
    // window.
    void (*craftRealm)(int iRealm) = nullptr;
    // Shows the trade skill window on a trade skill, or hides it when it
    // shows that skill already.
    void (*toggleTradeSkill)(int iSkill) = nullptr;
    // The info window's title and text for a recipe number: its name, its
    // level and its ingredients.
    void (*recipeInfo)(int iRecipe, std::string& kTitle, std::string& kText) = nullptr;
    // The player's trade skills (20 records of 92 bytes) for the trade
    // skill window; it sets each record's icon from the recipes.
    void (*tradeSkills)(std::uint8_t* pucRecords) = nullptr;
    // The icon and the quick-bar object index of the recipe item a recipe
    // number names (trade skill x 100000 + group x 200 + entry); false when
    // the recipes hold no such item.
    bool (*recipeEntry)(int iRecipe, int& iIcon, int& iObjectIndex) = nullptr;
    // The layout file's [Chat] values (key to value as read, absent keys
    // take their defaults) given to the chat window once the file is read,
    // and taken back from it before the file is written.
    // The player's figure on the character sheet's inventory page and the
    // ridden mount's in the mount window (figure, size, animation); false
    // when the figure has no loaded template.
    bool (*dollFigure)(GridPanel& kStats, int iFigure, int iSize, int iAnimation) = nullptr;
    bool (*mountFigure)(UIWindowBase& kMount, int iFigure, int iSize, int iAnimation) = nullptr;
    // The lines of the character stats window's pages as they show them:
    // the combat window's 10 lines into its list groups and the spells
    // page's 30 lines into its second list, which their tooltips and
    // examine routines read.
    // The count of the stack in an item slot of the character sheet (its
    // interface slot number), 0 for none; the vault asks it of a dragged
    // inventory item.
    int (*inventoryStackCount)(GridPanel& kStats, int iSlot) = nullptr;
    void (*statsListGroups)(GridPanel& kStats, const std::uint8_t* pucLines) = nullptr;
    // The character sheet's page (0-5, 6 for none) shown by the sheet and
    // lit on its page index; either window may be missing.
    void (*statsPage)(GridPanel* pkStats, UIWindowBase* pkIndex, int iPage) = nullptr;
    void (*statsSecondList)(GridPanel& kStats, const std::uint8_t* pucLines) = nullptr;
    void (*applyChatLayout)(UIWindow& kChat, const std::map<std::string, std::string>& kValues) = nullptr;
    void (*storeChatLayout)(const UIWindow& kChat, std::map<std::string, std::string>& kValues) = nullptr;
};

void SetWindowFactory(const WindowFactory& kFactory);
const WindowFactory& GetWindowFactory();
