#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/object/object_ref.h"
#include "platform/font/glyph_face.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/window_def.h"

class Button;
class FullResizeImage;
class HorizontalResizeImage;
class ImageArea;
class StaticFileImage;
class VerticalResizeImage;
class VerticalScrollbar;
class HorizontalSlider;
class InvisibleButton;
class Icon;
class IconSet;
class ImagePicker;
class InterfaceDataStore;
class StatusBar;
class TextArea;
class VerticalStatusBar;
class StatusIcon;
class CompassControl;
class CheckBox;
class TreeControl;
class DockableIcon;
class ListModel;
struct IconBindings;
struct ProgressValue;
class TabsControl;
class HorizontalResizeButton;
class ListBox;
class Menu;
class ComboBox;
class ExpandableMenu;
class EditBox;
class ChatControl;
class ChatLineBuffer;
class DynamicImage;
class FrameAnim;
class IconGroup;
class StagedStatusBar;
class RenderArea;
struct NiRGBA;
class UIFont;
class UIImageElement;
class UIWindowBase;
struct DataStoreColor;
struct DataStoreText;
class UITexture;
class UIWindow;

// Template names compare without regard to ASCII case.
struct TemplateNameLess {
    bool operator()(const TemplateName& a, const TemplateName& b) const;
};

// The templates of one kind by name. Inserting a name that is there
// replaces its value; the last definition wins.
template <class Value>
class TemplateCollection {
public:
    // False (nothing stored) for an empty name.
    bool Insert(const char* pcName, Value kValue);
    void Remove(const char* pcName);
    // None when absent.
    const Value* Find(const char* pcName) const;

private:
    std::map<TemplateName, Value, TemplateNameLess> m_kValues;
};

// The interface's named fonts, textures, canvases and control and window
// templates, filled from the template files.
class UITemplateStore {
public:
    UITemplateStore();
    ~UITemplateStore();
    UITemplateStore(const UITemplateStore&) = delete;
    UITemplateStore& operator=(const UITemplateStore&) = delete;

    // Reads the main file "folder/file" and its includes, adds the default
    // window "notfound" and chooses the default font by the text size.
    void LoadTemplateFile(const char* pcFileName, const char* pcFolder, const char* pcIncludeFolder,
                          const char* pcResourceFolder, int iTextSize);

    void AddFont(const char* pcName, std::unique_ptr<UIFont> spFont);
    void AddTexture(const char* pcName, UITexture* pkTexture);
    void AddCanvas(const char* pcName, UIImageElement* pkCanvas);
    void AddWindowTemplate(const char* pcName, std::unique_ptr<WindowDef> spDef);
    // The add operation of a control template record kind.
    template <class Record>
    void AddTemplate(const char* pcName, std::unique_ptr<Record> spRecord);

    UIFont* FindFont(const char* pcName) const;
    // The texture under the name, which may itself be none; a missing name
    // other than "none" is logged.
    UITexture* FindTexture(const char* pcName) const;
    // The texture collection's entry without a message.
    UITexture* FindTextureQuietly(const char* pcName) const;
    // The canvas with one more reference for the caller.
    ObjectRef<UIImageElement> FindCanvas(const char* pcName) const;
    template <class Record>
    const Record* FindTemplate(const char* pcName) const;
    // The named window template, else the default "notfound" one.
    const WindowDef* FindWindowTemplate(const char* pcName) const;
    // A window built from the named window template, or none.
    std::unique_ptr<UIWindow> CreateWindow(const char* pcName);

    // The controls built from templates; none (after a log line) when the
    // template is missing.
    std::unique_ptr<Button> CreateButton(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                         const char* pcLabel, UIWindowBase* pkWindow, uint32_t uiAlignment,
                                         int iLabelAlignment, DataStoreText* pkTextValue,
                                         DataStoreColor* pkColorValue);
    std::unique_ptr<InvisibleButton> CreateInvisibleButton(int iHeight, int iWidth, int iControlId, UIPoint kPosition,
                                                           int iClickEvent, UIWindowBase* pkWindow,
                                                           uint32_t uiAlignment);

    std::unique_ptr<HorizontalResizeImage> CreateHorizontalResizeImage(const char* pcTemplate, int iControlId,
                                                                       UIPoint kPosition, int iWidth,
                                                                       uint32_t uiAlignment, UIWindowBase* pkWindow);
    std::unique_ptr<VerticalResizeImage> CreateVerticalResizeImage(const char* pcTemplate, int iControlId,
                                                                   UIPoint kPosition, int iHeight,
                                                                   uint32_t uiAlignment);
    std::unique_ptr<FullResizeImage> CreateFullResizeImage(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                                           int iHeight, int iWidth, uint32_t uiAlignment);
    std::unique_ptr<StaticFileImage> CreateStaticFileImage(const char* pcCanvas, int iControlId, UIPoint kPosition);
    std::unique_ptr<ImageArea> CreateImageArea(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                               uint32_t uiAlignment);
    std::unique_ptr<ImageArea> CreateImageAreaFromTemplate(const ImageAreaTemplate& kTemplate, int iControlId,
                                                           UIPoint kPosition, uint32_t uiAlignment);

    std::unique_ptr<VerticalScrollbar> CreateVerticalScrollbar(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                                               int iHeight);
    std::unique_ptr<HorizontalSlider> CreateHorizontalSlider(const char* pcTemplate, int iControlId, int iWidth,
                                                             UIPoint kPosition, UIWindowBase* pkWindow,
                                                             ProgressValue* pkValue, uint32_t uiAlignment,
                                                             int iTicks);

    // Icons, gauges, lists and trees (the store's messages name the template).
    std::unique_ptr<Icon> CreateIcon(const char* pcTemplate, int iControlId, UIPoint kPosition, int iIconId,
                                     const char* pcLabel, UIWindowBase* pkWindow, const IconBindings& kBindings,
                                     bool bShowLabel, uint32_t uiAlignment, int iClickEvent);
    std::unique_ptr<IconSet> CreateIconSet(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                           uint32_t uiAlignment, const char* pcBaseName, int iRows, int iColumns,
                                           InterfaceDataStore* pkData);
    std::unique_ptr<ImagePicker> CreateImagePicker(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                                   uint32_t uiAlignment, const char* pcBackground,
                                                   UIWindowBase* pkWindow);
    std::unique_ptr<StatusBar> CreateStatusBar(const char* pcTemplate, int iControlId, UIPoint kPosition, int iWidth,
                                               uint32_t uiAlignment, ProgressValue* pkValue);
    std::unique_ptr<VerticalStatusBar> CreateVerticalStatusBar(const char* pcTemplate, int iControlId,
                                                               UIPoint kPosition, int iHeight, uint32_t uiAlignment,
                                                               ProgressValue* pkValue, bool bDontDrawWhenZero);
    std::unique_ptr<StatusIcon> CreateStatusIcon(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                                 UIWindowBase* pkWindow, ProgressValue* pkValue);
    std::unique_ptr<CompassControl> CreateCompass(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                                         UISize kSize, uint32_t uiAlignment, ProgressValue* pkHeading);
    std::unique_ptr<CheckBox> CreateCheckBox(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                             const char* pcLabel, int iLabelWidth, UIWindowBase* pkWindow,
                                             ProgressValue* pkValue, DataStoreText* pkTextValue, uint32_t uiAlignment);
    std::unique_ptr<TreeControl> CreateTreeControl(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                                   UISize kSize, uint32_t uiAlignment, int iColumn1Offset,
                                                   int iColumn2Offset, int iColumn1Width, int iColumn2Width,
                                                   ListModel* pkSource, UIWindowBase* pkWindow);
    std::unique_ptr<DockableIcon> CreateDockableIcon(const char* pcIconTemplate, int iControlId, UIPoint kPosition,
                                                     int iClickEvent, UIWindowBase* pkWindow);
    // Lists, menus, text entry, chat, pictures and tabs.
    std::unique_ptr<HorizontalResizeButton> CreateHorizontalResizeButton(
        const char* pcTemplate, int iControlId, UIPoint kPosition, int iWidth, uint32_t uiAlignment,
        const char* pcLabel, UIWindowBase* pkWindow, int iLabelAlignment, DataStoreText* pkTextValue,
        DataStoreColor* pkColorValue);
    std::unique_ptr<ListBox> CreateListBox(const char* pcTemplate, int iControlId, int iWidth, int iHeight,
                                           UIPoint kPosition, ListModel* pkModel, const char* pcFontName,
                                           UIWindowBase* pkWindow, uint32_t uiAlignment, int iRowHeight,
                                           bool bEllipsis, bool bDefaultTooltips, int iHeaderClickEvent);
    std::unique_ptr<Menu> CreateMenu(const char* pcTemplate, UIPoint kPosition, int iControlId,
                                     UIWindowBase* pkListener);
    std::unique_ptr<ComboBox> CreateComboBox(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                             UIWindowBase* pkWindow);
    std::unique_ptr<ExpandableMenu> CreateExpandableMenu(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                                         UIWindowBase* pkWindow);
    std::unique_ptr<EditBox> CreateEditBox(const char* pcTemplate, int iControlId, int iWidth, int iHeight,
                                           UIPoint kPosition, int iCapacity, UIWindowBase* pkWindow,
                                           DataStoreText* pkTextValue, uint32_t uiAlignment,
                                           DataStoreColor* pkColorValue);
    std::unique_ptr<ChatControl> CreateChatControl(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                                   int iWidth, int iHeight, int iLinePadding, UIPoint kTextOffset,
                                                   ChatLineBuffer* pkBuffer, UIWindowBase* pkWindow,
                                                   uint32_t uiAlignment);
    std::unique_ptr<TextArea> CreateTextArea(const char* pcTemplate, int iControlId, int iWidth, int iHeight,
                                             UIPoint kPosition, bool bLinks, UIWindowBase* pkWindow,
                                             DataStoreText* pkTextValue, uint32_t uiAlignment, char cOpenBracket);
    std::unique_ptr<DynamicImage> CreateDynamicImage(const char* pcTextureName, int iControlId, UIPoint kPosition,
                                                     uint32_t uiAlignment, UIPoint kSourceOrigin, UISize kSize);
    // Frame animations and staged status bars cut their frames out of the
    // named texture.
    std::unique_ptr<FrameAnim> CreateFrameAnim(const char* pcTextureName, int iControlId, UIPoint kPosition,
                                               UISize kSize, uint32_t uiAlignment, int iMaxFrames,
                                               UIPoint kFrameSize);
    std::unique_ptr<StagedStatusBar> CreateStagedStatusBar(const char* pcTextureName, int iControlId,
                                                           UIPoint kPosition, UISize kSize, uint32_t uiAlignment,
                                                           int iMaxStates, bool bZeroFrameFirst, UIPoint kStateSize);
    std::unique_ptr<IconGroup> CreateIconGroup(int iControlId, UIPoint kPosition, UISize kSize, uint32_t uiAlignment);
    std::unique_ptr<RenderArea> CreateRenderArea(int iControlId, UIPoint kPosition, uint32_t uiAlignment,
                                                 UISize kSize, UIWindowBase* pkWindow, int iUseRenderToTexture,
                                                 int iUpdateManually, const NiRGBA& kBackground, UISize kResolution);
    std::unique_ptr<TabsControl> CreateTabs(const char* pcTemplate, UIPoint kPosition, int iControlId, int iWidth,
                                            int iHeight, uint32_t uiAlignment,
                                            const std::map<int, std::string>& kTabNames,
                                            const std::multimap<int, int>& kTabControls);

    UIFont* GetDefaultFont() const { return m_pkDefaultFont; }
    // The files the store's system-face fonts open their faces through; they
    // stay open while the store lives.
    GlyphFaceFiles& GetFaceFiles() { return m_kFaceFiles; }

private:
    UIFont* m_pkDefaultFont = nullptr;
    // Declared before the collections, so that it closes after their fonts.
    GlyphFaceFiles m_kFaceFiles;
    struct Collections;
    std::unique_ptr<Collections> m_spCollections;
};

// The paths read during the current store's load.
void NoteTemplateFileLoaded(const std::string& kPath);
// Whether a path was read during the current store's load.
bool IsTemplateFileLoaded(const std::string& kPath);
