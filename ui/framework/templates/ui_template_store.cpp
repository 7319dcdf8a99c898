/*
 * Keeps the parsed interface definitions in one name-keyed map per kind and answers lookups by
 * name. LoadTemplateFile passes the store to the file reader, and finished objects arrive through
 * the Add methods, which hand ownership to TemplateCollection::Insert and log a line. The Find
 * methods lend out pointers that the store goes on owning, except FindCanvas, which returns a
 * reference of its own; a lent pointer can dangle once its entry is replaced or the store is
 * destroyed. The fallback window and the default font are set up after the files are read, so
 * lookups that need them belong after LoadTemplateFile.
 */
#include "ui/framework/templates/ui_template_store.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <tuple>
#include <vector>

#include <libxml/parser.h>

#include "ui/framework/core/ui_log.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/templates/template_reader.h"
#include "ui/framework/text/ui_font.h"

namespace {

// Declared without a body, so AddTemplate for a record kind that has no TEMPLATE_KIND line fails
// to compile.
template <class Record>
struct KindInfo;

// A new record kind needs three entries in this file: a TEMPLATE_KIND line, a place in
// Collections::records and an INSTANTIATE_TEMPLATE_KIND line. The message serves as the format
// string of UILog, so it must keep exactly one %s for the name.
#define TEMPLATE_KIND(Record, Message)                   \
    template <>                                          \
    struct KindInfo<Record> {                            \
        static constexpr const char* kAdd = Message;     \
    };
TEMPLATE_KIND(ButtonTemplate, "\tAdding button template '%s'\n")
TEMPLATE_KIND(VerticalResizeImageTemplate, "\tAdding vertical resize image template '%s'\n")
TEMPLATE_KIND(HorizontalResizeImageTemplate, "\tAdding horizontal resize image template '%s'\n")
TEMPLATE_KIND(VerticalScrollbarTemplate, "\tAdding vertical scrollbar template '%s'\n")
TEMPLATE_KIND(FullResizeImageTemplate, "\tAdding full resize image template '%s'\n")
TEMPLATE_KIND(MenuTemplate, "\tAdding menu template '%s'\n")
TEMPLATE_KIND(ExpandableMenuTemplate, "\tAdding expandable menu template '%s'\n")
TEMPLATE_KIND(ComboBoxTemplate, "\tAdding combo box template '%s'\n")
TEMPLATE_KIND(ListBoxTemplate, "\tAdding list box template '%s'\n")
TEMPLATE_KIND(TextAreaTemplate, "\tAdding text area template '%s'\n")
TEMPLATE_KIND(StatusBarTemplate, "\tAdding status bar template '%s'\n")
TEMPLATE_KIND(ImageAreaTemplate, "\tAdding image area template '%s'\n")
TEMPLATE_KIND(StatusIconTemplate, "\tAdding status icon template '%s'\n")
TEMPLATE_KIND(IconTemplate, "\tAdding icon template '%s'\n")
TEMPLATE_KIND(ChatControlTemplate, "\tAdding chat control template '%s'\n")
TEMPLATE_KIND(CheckBoxTemplate, "\tAdding checkbox template '%s'\n")
TEMPLATE_KIND(VerticalStatusBarTemplate, "\tAdding vertical status bar template '%s'\n")
TEMPLATE_KIND(CompassControlTemplate, "\tAdding compass control template '%s'\n")
TEMPLATE_KIND(TreeControlTemplate, "\tAdding tree control template '%s'\n")
TEMPLATE_KIND(IconSetTemplate, "\tAdding icon set template '%s'\n")
TEMPLATE_KIND(EditBoxTemplate, "\tAdding edit box template '%s'\n")
TEMPLATE_KIND(HorizontalSliderTemplate, "\tAdding horizontal slider template '%s'\n")
TEMPLATE_KIND(ImagePickerTemplate, "\tAdding image picker template '%s'\n")
TEMPLATE_KIND(TabsTemplate, "\tAdding tabs template '%s'\n")
TEMPLATE_KIND(HorizontalResizeButtonTemplate, "\tAdding horizontal resize template '%s'\n")
TEMPLATE_KIND(ListBoxHeaderTemplate, "\tAdding listbox header template '%s'\n")
#undef TEMPLATE_KIND

template <class... Records>
using RecordCollections = std::tuple<TemplateCollection<std::unique_ptr<Records>>...>;

// The name of the default window template and its title.
constexpr const char* kNotFoundTemplate = "notfound";
// Second name given to the chosen default font, so that a lookup of this name follows the text
// size.
constexpr const char* kResizeFont = "resize_font";
// Default fonts of the text sizes 0 to 3.
constexpr const char* kTextSizeFonts[] = {"arial9", "arial11", "arial14", "arial11"};

}  // namespace

// Members are destroyed from last to first: records, windows, canvases, textures, then fonts.
// Moving a member changes that order.
struct UITemplateStore::Collections {
    // Shared, because LoadTemplateFile puts one font under two names.
    TemplateCollection<std::shared_ptr<UIFont>> fonts;
    // A texture whose file did not load is still held, as none.
    struct TextureHolder {
        // Insert refuses a value that tests false. The holder itself is never null, so a name
        // whose texture is none can still be stored and later told apart from an unknown name.
        ObjectRef<UITexture> texture;
    };
    TemplateCollection<std::unique_ptr<TextureHolder>> textures;
    TemplateCollection<ObjectRef<UIImageElement>> canvases;
    TemplateCollection<std::unique_ptr<WindowDef>> windows;
    // std::get selects a collection by its type, which compiles only while each record type is
    // listed once.
    RecordCollections<ButtonTemplate, VerticalResizeImageTemplate, HorizontalResizeImageTemplate,
                      VerticalScrollbarTemplate, FullResizeImageTemplate, MenuTemplate, ExpandableMenuTemplate,
                      ComboBoxTemplate, ListBoxTemplate, TextAreaTemplate, StatusBarTemplate, ImageAreaTemplate,
                      StatusIconTemplate, IconTemplate, ChatControlTemplate, CheckBoxTemplate,
                      VerticalStatusBarTemplate, CompassControlTemplate, TreeControlTemplate, IconSetTemplate,
                      EditBoxTemplate, HorizontalSliderTemplate, ImagePickerTemplate, TabsTemplate,
                      HorizontalResizeButtonTemplate, ListBoxHeaderTemplate>
        records;
};

// Orders names by their lower-cased bytes, as the map needs. "abc" against "ABD" is decided at the
// third byte, 99 < 100, so it gives true; "ab" sorts before "abc" because its terminator 0 is less
// than 99. "Button" and "button" are not less either way round and so are one key.
bool TemplateNameLess::operator()(const TemplateName& a, const TemplateName& b) const
{
    for (size_t i = 0; i < sizeof(a.text); ++i) {
        // std::tolower is defined only for EOF and unsigned char values, so a byte above 127 must
        // be cast before the call.
        const auto ca = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(a.text[i])));
        const auto cb = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(b.text[i])));
        if (ca != cb)
            return ca < cb;
        // Both names ended together. Stopping here keeps whatever bytes follow the terminator out
        // of the comparison.
        if (ca == 0)
            return false;
    }
    return false;
}

// Takes ownership of the value. On false the value is destroyed on return, since the parameter was
// its owner.
template <class Value>
bool TemplateCollection<Value>::Insert(const char* pcName, Value kValue)
{
    if (!pcName || !*pcName || !kValue)
        return false;
    TemplateName kKey;
    // The key is cut to 31 characters, so two names that differ only after that point share one
    // entry.
    CopyName32(kKey, pcName);
    auto it = m_kValues.find(kKey);
    // emplace leaves an existing entry untouched, so the old one has to be erased first. That
    // destroys the old value, or drops its reference, and pointers obtained earlier from Find for
    // this name dangle.
    if (it != m_kValues.end()) {
        UILog("\tReplacing template '%s'!\n", pcName);
        m_kValues.erase(it);
    }
    m_kValues.emplace(kKey, std::move(kValue));
    return true;
}

template <class Value>
void TemplateCollection<Value>::Remove(const char* pcName)
{
    TemplateName kKey;
    CopyName32(kKey, pcName);
    m_kValues.erase(kKey);
}

// The result points into the map. std::map does not move its nodes, so it survives the insertion
// of other names, but not the replacement or removal of its own.
template <class Value>
const Value* TemplateCollection<Value>::Find(const char* pcName) const
{
    if (!pcName)
        return nullptr;
    TemplateName kKey;
    CopyName32(kKey, pcName);
    auto it = m_kValues.find(kKey);
    return it == m_kValues.end() ? nullptr : &it->second;
}

// Defined here because make_unique needs the complete Collections type, which the header only
// declares.
UITemplateStore::UITemplateStore() : m_spCollections(std::make_unique<Collections>()) {}

UITemplateStore::~UITemplateStore()
{
    // Windows keep pointers into the records; the fonts go last.
    if (m_pkDefaultFont)
        m_spCollections->fonts.Remove(kResizeFont);
    // Empties the collections while m_kFaceFiles is still open, since the fonts open their faces
    // through it. The member order in the class keeps the same sequence.
    m_spCollections.reset();
}

// Compares the whole path with regard to case, so two spellings of one path count as two files.
bool UITemplateStore::IsFileLoaded(const std::string& kPath) const
{
    return std::find(m_kLoadedFiles.begin(), m_kLoadedFiles.end(), kPath) != m_kLoadedFiles.end();
}

void UITemplateStore::NoteFileLoaded(const std::string& kPath) { m_kLoadedFiles.push_back(kPath); }

void UITemplateStore::LoadTemplateFile(const char* pcFileName, const char* pcFolder, const char* pcIncludeFolder,
                                       const char* pcResourceFolder, int iTextSize)
{
    ReadTemplateFile(pcFileName, pcFolder, pcIncludeFolder, pcResourceFolder, *this);
    // Acts on libxml2's global parser state, so it comes after the reading and not between files.
    xmlCleanupParser();

    auto spDefault = std::make_unique<WindowDef>();
    CopyName32(spDefault->name, "NOT FOUND");
    spDefault->closeButton = true;
    spDefault->moveButton = true;
    spDefault->windowId = -1;
    spDefault->width = spDefault->height = 100;
    spDefault->minWidth = spDefault->minHeight = 100;
    // Added after the files are read, so it replaces a window that a file may have defined under
    // the same name.
    AddWindowTemplate(kNotFoundTemplate, std::move(spDefault));

    // Out-of-range sizes go to the nearest end: -2 becomes 0 and picks "arial9", 7 becomes 3 and
    // picks "arial11".
    const int iSize = std::clamp(iTextSize, 0, 3);
    // Cleared first, so the default font stays null when the files define no font of the wanted
    // name.
    m_pkDefaultFont = nullptr;
    if (const auto* pspFont = m_spCollections->fonts.Find(kTextSizeFonts[iSize])) {
        // Copying the shared_ptr gives the font a second owner; its entry under the original name
        // stays in place.
        std::shared_ptr<UIFont> spFont = *pspFont;
        m_pkDefaultFont = spFont.get();
        m_spCollections->fonts.Insert(kResizeFont, std::move(spFont));
    }
}

void UITemplateStore::AddFont(const char* pcName, std::unique_ptr<UIFont> spFont)
{
    if (!spFont)
        return;
    m_spCollections->fonts.Insert(pcName, std::shared_ptr<UIFont>(std::move(spFont)));
    UILog("\tAdding font '%s'\n", pcName);
}

// The texture may be null. The holder is created in either case, so the name is registered all the
// same.
void UITemplateStore::AddTexture(const char* pcName, UITexture* pkTexture)
{
    auto spHolder = std::make_unique<Collections::TextureHolder>();
    spHolder->texture = pkTexture;
    m_spCollections->textures.Insert(pcName, std::move(spHolder));
    UILog("\tAdding texture '%s'\n", pcName ? pcName : "");
}

void UITemplateStore::AddCanvas(const char* pcName, UIImageElement* pkCanvas)
{
    if (!pkCanvas)
        return;
    m_spCollections->canvases.Insert(pcName, ObjectRef<UIImageElement>(pkCanvas));
    UILog("\tAdding canvas '%s'\n", pcName ? pcName : "");
}

void UITemplateStore::AddWindowTemplate(const char* pcName, std::unique_ptr<WindowDef> spDef)
{
    if (!spDef)
        return;
    m_spCollections->windows.Insert(pcName, std::move(spDef));
    UILog("\tAdding window template '%s'\n", pcName ? pcName : "");
}

// The record type alone decides which collection and which log text are used; a null record is
// ignored without a message.
template <class Record>
void UITemplateStore::AddTemplate(const char* pcName, std::unique_ptr<Record> spRecord)
{
    if (!spRecord)
        return;
    std::get<TemplateCollection<std::unique_ptr<Record>>>(m_spCollections->records).Insert(pcName, std::move(spRecord));
    UILog(KindInfo<Record>::kAdd, pcName ? pcName : "");
}

// Null for an absent name, with no message, so reporting is left to the caller, as CreateTabs
// does.
template <class Record>
const Record* UITemplateStore::FindTemplate(const char* pcName) const
{
    const auto* pspRecord = std::get<TemplateCollection<std::unique_ptr<Record>>>(m_spCollections->records).Find(pcName);
    return pspRecord ? pspRecord->get() : nullptr;
}

UIFont* UITemplateStore::FindFont(const char* pcName) const
{
    const auto* pspFont = m_spCollections->fonts.Find(pcName);
    return pspFont ? pspFont->get() : nullptr;
}

// Null both for an unknown name and for a known name whose texture is none; the result doesn't
// tell the two apart.
UITexture* UITemplateStore::FindTextureQuietly(const char* pcName) const
{
    const auto* pspHolder = m_spCollections->textures.Find(pcName);
    return pspHolder ? (*pspHolder)->texture.Get() : nullptr;
}

UITexture* UITemplateStore::FindTexture(const char* pcName) const
{
    const auto* pspHolder = m_spCollections->textures.Find(pcName);
    if (!pspHolder) {
        // "none" is the way to ask for no texture and stays silent. This test regards case
        // although the lookup does not, so an absent "None" is logged. A name held with no texture
        // skips this branch and returns null without a message.
        if (pcName && std::strcmp(pcName, "none") != 0)
            UILog("ERROR:  unable to find texture '%s'!\n", pcName);
        return nullptr;
    }
    return (*pspHolder)->texture;
}

// The reference is returned by value, so the caller's canvas outlives a later replacement of the
// entry. An absent name gives an empty reference.
ObjectRef<UIImageElement> UITemplateStore::FindCanvas(const char* pcName) const
{
    const auto* pspCanvas = m_spCollections->canvases.Find(pcName);
    if (!pspCanvas) {
        if (pcName && std::strcmp(pcName, "none") != 0)
            UILog("ERROR:  unable to find canvas '%s'!\n", pcName);
        return nullptr;
    }
    return *pspCanvas;
}

// A null name also ends at the default window, because Find answers null for it.
const WindowDef* UITemplateStore::FindWindowTemplate(const char* pcName) const
{
    UILog("Attempting to create window from template '%s'...\n", pcName ? pcName : "");
    if (const auto* pspDef = m_spCollections->windows.Find(pcName))
        return pspDef->get();
    UILog("ERROR:  unable to find window template '%s'!  Returning a default window.\n", pcName ? pcName : "");
    // Looked up at each miss instead of being cached, so a replaced default is picked up. Null is
    // possible only while nothing is stored under "notfound", as before LoadTemplateFile.
    const auto* pspDefault = m_spCollections->windows.Find(kNotFoundTemplate);
    return pspDefault ? pspDefault->get() : nullptr;
}

// The template bodies are in this source file, so other files can link only against the kinds
// instantiated here.
#define INSTANTIATE_TEMPLATE_KIND(Record)                                                              \
    template void UITemplateStore::AddTemplate<Record>(const char*, std::unique_ptr<Record>);          \
    template const Record* UITemplateStore::FindTemplate<Record>(const char*) const;
INSTANTIATE_TEMPLATE_KIND(ButtonTemplate)
INSTANTIATE_TEMPLATE_KIND(VerticalResizeImageTemplate)
INSTANTIATE_TEMPLATE_KIND(HorizontalResizeImageTemplate)
INSTANTIATE_TEMPLATE_KIND(VerticalScrollbarTemplate)
INSTANTIATE_TEMPLATE_KIND(FullResizeImageTemplate)
INSTANTIATE_TEMPLATE_KIND(MenuTemplate)
INSTANTIATE_TEMPLATE_KIND(ExpandableMenuTemplate)
INSTANTIATE_TEMPLATE_KIND(ComboBoxTemplate)
INSTANTIATE_TEMPLATE_KIND(ListBoxTemplate)
INSTANTIATE_TEMPLATE_KIND(TextAreaTemplate)
INSTANTIATE_TEMPLATE_KIND(StatusBarTemplate)
INSTANTIATE_TEMPLATE_KIND(ImageAreaTemplate)
INSTANTIATE_TEMPLATE_KIND(StatusIconTemplate)
INSTANTIATE_TEMPLATE_KIND(IconTemplate)
INSTANTIATE_TEMPLATE_KIND(ChatControlTemplate)
INSTANTIATE_TEMPLATE_KIND(CheckBoxTemplate)
INSTANTIATE_TEMPLATE_KIND(VerticalStatusBarTemplate)
INSTANTIATE_TEMPLATE_KIND(CompassControlTemplate)
INSTANTIATE_TEMPLATE_KIND(TreeControlTemplate)
INSTANTIATE_TEMPLATE_KIND(IconSetTemplate)
INSTANTIATE_TEMPLATE_KIND(EditBoxTemplate)
INSTANTIATE_TEMPLATE_KIND(HorizontalSliderTemplate)
INSTANTIATE_TEMPLATE_KIND(ImagePickerTemplate)
INSTANTIATE_TEMPLATE_KIND(TabsTemplate)
INSTANTIATE_TEMPLATE_KIND(HorizontalResizeButtonTemplate)
INSTANTIATE_TEMPLATE_KIND(ListBoxHeaderTemplate)
#undef INSTANTIATE_TEMPLATE_KIND

template class TemplateCollection<std::unique_ptr<WindowDef>>;
