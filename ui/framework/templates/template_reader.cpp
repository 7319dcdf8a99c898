/*
 * Turns an XML template file into entries of a UITemplateStore. ReadTemplateFile parses the
 * document, walks the root's children in order, follows Include elements by calling itself and
 * passes other elements to the reader that kElements pairs with their name. Fonts, textures and
 * canvases have readers of their own, while the control records share ReadRecordTemplate, which
 * fills a record from the table given by TemplateFieldsOf. The resource folder is shared state:
 * ReadTemplateFile has to set it before a font or texture reader builds a path.
 */
#include "ui/framework/templates/template_reader.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <libxml/parser.h>

#include "engine/render/texture/ni_source_texture.h"
#include "ui/framework/core/ui_log.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/templates/template_fields.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/templates/xml_values.h"
#include "ui/framework/text/font.h"
#include "ui/framework/text/gdi_font.h"
#include "util/stream/file_stream.h"
#include "util/text/code_page.h"

namespace {

using namespace xml_values;

constexpr int kCodePageJapanese = 932;
constexpr int kCodePageKorean = 949;
// Paths are built in buffers of 128 bytes.
constexpr size_t kPathSize = 128;

// Set at the start of each ReadTemplateFile call, nested ones included, and read back by
// ResourcePath.
std::string g_kResourceDir;

std::string JoinPath(const char* pcFolder, const char* pcName)
{
    // snprintf cuts a longer path to 127 characters and still ends it with a zero. The noted path
    // and the include check are both built here, so they are cut alike.
    char acPath[kPathSize];
    std::snprintf(acPath, sizeof(acPath), "%s/%s", pcFolder, pcName);
    return acPath;
}

std::string ResourcePath(const std::string& kFile)
{
    // No separator is added, so the folder text has to bring its own: "res/" and "a.tga" give
    // "res/a.tga". The cut at 127 characters leaves room for the zero.
    return (g_kResourceDir + kFile).substr(0, kPathSize - 1);
}

bool IsElement(const xmlNode* pkNode) { return pkNode->type == XML_ELEMENT_NODE; }

// Picks the conversion from the type of the member the field points at, so the table needs no
// separate type tag.
template <class Record>
void SetField(Record& kRecord, const TemplateField<Record>& kField, const xmlNode* pkNode)
{
    std::visit(
        [&](auto pMember) {
            using Member = std::remove_reference_t<decltype(kRecord.*pMember)>;
            // The final else takes the one type left, uint32_t, and reads it as an alignment. A
            // type added to TemplateField::Member needs its own branch before it.
            if constexpr (std::is_same_v<Member, int>)
                kRecord.*pMember = Int(pkNode);
            else if constexpr (std::is_same_v<Member, bool>)
                kRecord.*pMember = Bool(pkNode);
            else if constexpr (std::is_same_v<Member, UIPoint>)
                kRecord.*pMember = Point(pkNode);
            else if constexpr (std::is_same_v<Member, TemplateColor>)
                kRecord.*pMember = Color(pkNode);
            else if constexpr (std::is_same_v<Member, TemplateName>)
                Name(pkNode, kRecord.*pMember);
            else
                kRecord.*pMember = Alignment(pkNode);
        },
        kField.member);
}

// Sets the fields of one group ("" for the element's own children) from the
// node; false when the node named none of them.
template <class Record>
bool ReadGroupField(Record& kRecord, const char* pcGroup, const xmlNode* pkNode)
{
    bool bKnown = false;
    // The loop goes on after a match, so entries that share a group and name are all set from the
    // one node.
    for (const TemplateField<Record>& kField : TemplateFieldsOf<Record>()) {
        // A null pcGroup selects the entries without a group. The null test on kField.group comes
        // before strcmp, which must not be given a null pointer.
        const bool bInGroup = pcGroup ? (kField.group && std::strcmp(kField.group, pcGroup) == 0) : !kField.group;
        if (bInGroup && NameIs(pkNode, kField.name)) {
            SetField(kRecord, kField, pkNode);
            bKnown = true;
        }
    }
    return bKnown;
}

template <class Record>
bool ReadNestedGroup(Record& kRecord, const xmlNode* pkNode)
{
    for (const TemplateField<Record>& kField : TemplateFieldsOf<Record>()) {
        // The first entry of a matching group is enough to recognise the node; ReadGroupField then
        // searches the whole table again for each child.
        if (!kField.group || !NameIs(pkNode, kField.group))
            continue;
        // The result of ReadGroupField is dropped here, so an unknown child inside a known group
        // raises no warning.
        for (const xmlNode* pkChild = pkNode->children; pkChild; pkChild = pkChild->next)
            if (IsElement(pkChild))
                ReadGroupField(kRecord, kField.group, pkChild);
        return true;
    }
    return false;
}

// "HeaderControl" of a list box: column 1 to 20 names a header template;
// the first for a column stays.
void ReadHeaderControl(ListBoxTemplate& kRecord, const xmlNode* pkNode)
{
    // Zero lies outside the accepted range, so an element without a Column child is dropped by the
    // test below.
    int iColumn = 0;
    TemplateName kTemplate;
    for (const xmlNode* pkChild = pkNode->children; pkChild; pkChild = pkChild->next) {
        if (NameIs(pkChild, "Column"))
            iColumn = Int(pkChild);
        else if (NameIs(pkChild, "TemplateName"))
            Name(pkChild, kTemplate);
    }
    // Columns 1 to 20 become keys 0 to 19. emplace leaves an existing key alone, and an element
    // without a TemplateName still takes its column, with an empty name.
    if (iColumn >= 1 && iColumn <= ListBoxTemplate::kMaxHeaderColumns)
        kRecord.headerColumns.emplace(iColumn - 1, kTemplate);
}

template <class Record>
const char* UnknownChildWarning()
{
    // Null tells the caller to stay silent about unknown children. Each text holds exactly one %s,
    // which the caller fills with the child's name.
    if constexpr (std::is_same_v<Record, ListBoxTemplate>)
        return "WARNING:  ListBox template contains unknown child '%s'!\n";
    else if constexpr (std::is_same_v<Record, TextAreaTemplate>)
        return "WARNING:  TextArea template includes unknown child '%s'!\n";
    else if constexpr (std::is_same_v<Record, EditBoxTemplate>)
        return "WARNING:  EditBox template includes unknown child '%s'!\n";
    else
        return nullptr;
}

// Fills a new record from the element's children and hands it to the store. The name is kept aside
// until the loop ends, so the Name child may stand anywhere among the others.
template <class Record>
void ReadRecordTemplate(const xmlNode* pkElement, UITemplateStore& kStore)
{
    auto spRecord = std::make_unique<Record>();
    TemplateName kName;
    bool bNamed = false;
    for (const xmlNode* pkChild = pkElement->children; pkChild; pkChild = pkChild->next) {
        // The whitespace between elements arrives as text nodes and would otherwise be reported as
        // unknown. Other nodes that are not elements, such as XML comments, do go on to the
        // warning.
        if (pkChild->type == XML_TEXT_NODE)
            continue;
        bool bKnown = false;
        if (IsElement(pkChild)) {
            if (NameIs(pkChild, "Name")) {
                Name(pkChild, kName);
                bNamed = bKnown = true;
            } else if (NameIs(pkChild, "Parent")) {
                // Parent is accepted but sets nothing in the record; marking it known keeps it out
                // of the warning.
                bKnown = true;
            } else if constexpr (std::is_same_v<Record, ListBoxTemplate>) {
                if (NameIs(pkChild, "HeaderControl")) {
                    ReadHeaderControl(*spRecord, pkChild);
                    bKnown = true;
                }
            }
            // The chain stops at the first success: a child handled above is not looked up again,
            // and a direct field is tried before a group of the same name.
            bKnown = bKnown || ReadGroupField(*spRecord, nullptr, pkChild) || ReadNestedGroup(*spRecord, pkChild);
        }
        if (!bKnown)
            if (const char* pcWarning = UnknownChildWarning<Record>())
                UILog(pcWarning, pkChild->name ? reinterpret_cast<const char*>(pkChild->name) : "");
    }
    // Without a Name child the record is not registered and is freed with spRecord.
    if (bNamed)
        kStore.AddTemplate<Record>(kName.c_str(), std::move(spRecord));
}

// The "Name" and "File" children of a resource element; false without either.
bool ReadNameAndFile(const xmlNode* pkElement, TemplateName& kName, std::string& kFile)
{
    // The flags record presence, not content, so an empty File element still counts. When File is
    // repeated, the last one is kept.
    bool bName = false;
    bool bFile = false;
    for (const xmlNode* pkChild = pkElement->children; pkChild; pkChild = pkChild->next) {
        if (NameIs(pkChild, "Name")) {
            Name(pkChild, kName);
            bName = true;
        } else if (NameIs(pkChild, "File")) {
            kFile = Content(pkChild);
            bFile = true;
        }
    }
    return bName && bFile;
}

void ReadFont(const xmlNode* pkElement, UITemplateStore& kStore)
{
    TemplateName kName;
    std::string kFile;
    if (!ReadNameAndFile(pkElement, kName, kFile))
        return;
    const std::string kPath = ResourcePath(kFile);
    UILog("Loading font '%s'!\n", kPath.c_str());
    auto spFont = std::make_unique<Font>();
    // A font that fails to load is logged and freed, and its name is not registered.
    if (spFont->Load(kPath.c_str()))
        kStore.AddFont(kName.c_str(), std::move(spFont));
    else
        UILog("ERROR:  unable to load font '%s'!\n", kPath.c_str());
}

void ReadGdiFont(const xmlNode* pkElement, UITemplateStore& kStore)
{
    TemplateName kName;
    bool bNamed = false;
    std::string kFace;
    std::string kFontFile;
    bool bFace = false;
    bool bFontFile = false;
    // The height and texture size start with the values used when their child is absent.
    int iHeight = 14;
    int iTextureSize = 256;
    bool bBold = false;
    bool bAntialiased = false;
    bool bShadow = false;
    for (const xmlNode* pkChild = pkElement->children; pkChild; pkChild = pkChild->next) {
        if (NameIs(pkChild, "Name")) {
            Name(pkChild, kName);
            bNamed = true;
        } else if (NameIs(pkChild, "Face")) {
            kFace = Content(pkChild);
            bFace = true;
        } else if (NameIs(pkChild, "TTF")) {
            kFontFile = Content(pkChild);
            bFontFile = true;
        } else if (NameIs(pkChild, "Height")) {
            iHeight = Int(pkChild);
        } else if (NameIs(pkChild, "TextureSize")) {
            iTextureSize = Int(pkChild);
        } else if (NameIs(pkChild, "Bold")) {
            bBold = Bool(pkChild);
        } else if (NameIs(pkChild, "Antialiased")) {
            bAntialiased = Bool(pkChild);
        } else if (NameIs(pkChild, "Shadow")) {
            bShadow = Bool(pkChild);
        }
    }
    if (!bNamed)
        return;
    int iCharset = 0;
    // The correction runs after the loop, so it applies to a given height as well as the default.
    // With the Japanese code page 14 becomes 11 when IsOemCodePage() holds and 15 otherwise; the
    // Korean one changes only the charset.
    if (CodePage == kCodePageJapanese) {
        iCharset = 2;
        iHeight += IsOemCodePage() ? -3 : 1;
    } else if (CodePage == kCodePageKorean) {
        iCharset = 1;
    }
    // An absent Face or TTF is passed as null, which keeps it distinct from an element that is
    // present but empty.
    kStore.AddFont(kName.c_str(), GdiFont::Create(bFace ? kFace.c_str() : nullptr, bFontFile ? kFontFile.c_str() : nullptr,
                                                  iHeight, iCharset, iTextureSize, bBold, bAntialiased, bShadow,
                                                  &kStore.GetFaceFiles()));
}

void ReadTexture(const xmlNode* pkElement, UITemplateStore& kStore)
{
    TemplateName kName;
    std::string kFile;
    if (!ReadNameAndFile(pkElement, kName, kFile))
        return;
    const std::string kPath = ResourcePath(kFile);
    // The precache setting is static, not tied to one texture, so it is switched on just for this
    // load and off again right after it.
    NiSourceTexture::SetPrecache(true);
    ObjectRef<UITexture> spTexture = UITexture::LoadByName(kPath.c_str());
    NiSourceTexture::SetPrecache(false);
    kStore.AddTexture(kName.c_str(), spTexture);
}

void ReadCanvas(const xmlNode* pkElement, UITemplateStore& kStore)
{
    TemplateName kName;
    std::string kFile;
    if (!ReadNameAndFile(pkElement, kName, kFile))
        return;
    ObjectRef<UIImageElement> spCanvas = new UIImageElement;
    // The file name is passed as written, without the resource folder that fonts and textures get.
    if (!UIImageElement::Load(kFile.c_str(), *spCanvas, false)) {
        UILog("ERROR:  unable to load canvas '%s'!\n", kFile.c_str());
        // The failed element is replaced by a new one, so nothing half loaded is kept and the
        // canvas name is still registered.
        spCanvas = new UIImageElement;
    }
    kStore.AddCanvas(kName.c_str(), spCanvas);
}

using ElementReader = void (*)(const xmlNode*, UITemplateStore&);

struct ElementKind {
    const char* name;
    ElementReader read;
};

// Maps element names to readers; the first match is used. A new control record needs a row here
// and its own TemplateFieldsOf, and an element missing from the table is skipped without a
// message.
constexpr ElementKind kElements[] = {
    {"Font", ReadFont},
    {"GdiFont", ReadGdiFont},
    {"Texture", ReadTexture},
    {"Canvas", ReadCanvas},
    {"ButtonTemplate", ReadRecordTemplate<ButtonTemplate>},
    {"VerticalResizeImageTemplate", ReadRecordTemplate<VerticalResizeImageTemplate>},
    {"HorizontalResizeImageTemplate", ReadRecordTemplate<HorizontalResizeImageTemplate>},
    {"FullResizeImageTemplate", ReadRecordTemplate<FullResizeImageTemplate>},
    {"VerticalScrollbarTemplate", ReadRecordTemplate<VerticalScrollbarTemplate>},
    {"MenuTemplate", ReadRecordTemplate<MenuTemplate>},
    {"ExpandableMenuTemplate", ReadRecordTemplate<ExpandableMenuTemplate>},
    {"ComboBoxTemplate", ReadRecordTemplate<ComboBoxTemplate>},
    {"ListBoxTemplate", ReadRecordTemplate<ListBoxTemplate>},
    {"TextAreaTemplate", ReadRecordTemplate<TextAreaTemplate>},
    {"StatusBarTemplate", ReadRecordTemplate<StatusBarTemplate>},
    {"ImageAreaTemplate", ReadRecordTemplate<ImageAreaTemplate>},
    {"StatusIconTemplate", ReadRecordTemplate<StatusIconTemplate>},
    {"IconTemplate", ReadRecordTemplate<IconTemplate>},
    {"ChatControlTemplate", ReadRecordTemplate<ChatControlTemplate>},
    {"CheckBoxTemplate", ReadRecordTemplate<CheckBoxTemplate>},
    {"VerticalStatusBarTemplate", ReadRecordTemplate<VerticalStatusBarTemplate>},
    {"CompassControlTemplate", ReadRecordTemplate<CompassControlTemplate>},
    {"TreeControlTemplate", ReadRecordTemplate<TreeControlTemplate>},
    {"IconSetTemplate", ReadRecordTemplate<IconSetTemplate>},
    {"EditBoxTemplate", ReadRecordTemplate<EditBoxTemplate>},
    {"HorizontalSliderTemplate", ReadRecordTemplate<HorizontalSliderTemplate>},
    {"ImagePickerTemplate", ReadRecordTemplate<ImagePickerTemplate>},
    {"TabsTemplate", ReadRecordTemplate<TabsTemplate>},
    {"HorizontalResizeButtonTemplate", ReadRecordTemplate<HorizontalResizeButtonTemplate>},
    {"ListBoxHeaderTemplate", ReadRecordTemplate<ListBoxHeaderTemplate>},
    {"WindowTemplate", ReadWindowTemplate},
};

struct DocumentDeleter {
    // Frees the whole node tree, so node pointers are valid only while the owning document pointer
    // lives.
    void operator()(xmlDoc* pkDocument) const { xmlFreeDoc(pkDocument); }
};

}  // namespace

void ReadTemplateFile(const char* pcFileName, const char* pcFolder, const char* pcIncludeFolder,
                      const char* pcResourceFolder, UITemplateStore& kStore)
{
    g_kResourceDir = pcResourceFolder ? pcResourceFolder : "";
    UILog("Set g_resourceDir to %s\n", g_kResourceDir.c_str());
    const std::string kPath = JoinPath(pcFolder, pcFileName);
    const FileStream kFile(kPath.c_str());
    // A file that could not be read gives a null document, just as a failed parse does. The
    // options forbid network access and silence libxml2's own messages, leaving the reporting to
    // UILog.
    std::unique_ptr<xmlDoc, DocumentDeleter> spDocument(
        kFile.IsRead() ? xmlReadMemory(reinterpret_cast<const char*>(kFile.Data()), kFile.Size(), kPath.c_str(), nullptr,
                                       XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR)
                       : nullptr);
    UILog("Loading XML template file '%s'...\n", kPath.c_str());
    // A missing file, a failed parse and a document without a root element all end in a null root
    // and share the handling below.
    const xmlNode* pkRoot = spDocument ? xmlDocGetRootElement(spDocument.get()) : nullptr;
    if (!pkRoot) {
        // This test ends the recursion: once the fallback folder itself has failed, there is
        // nowhere else to look.
        if (std::strcmp(pcFolder, kFallbackTemplateFolder) == 0) {
            UILog("ERROR:  unable to load '%s/%s', your interface may be corrupted.\n", pcFolder, pcFileName);
            return;
        }
        UILog("ERROR:  File '%s/%s' was not found, defaulting to '%s/%s'!\n", pcFolder, pcFileName,
              kFallbackTemplateFolder, pcFileName);
        // The fallback folder also becomes the include folder, so includes of the fallback file
        // are looked up there as well.
        ReadTemplateFile(pcFileName, kFallbackTemplateFolder, kFallbackTemplateFolder, pcResourceFolder, kStore);
        return;
    }
    // Noted before the children are read, so that an include leading back to this same path can be
    // recognised as loaded.
    kStore.NoteFileLoaded(kPath);
    // A nested call assigns g_kResourceDir anew, so it gets a pointer into this copy and not into
    // the string being overwritten. The value stays the same, so the elements after an include
    // still see the right folder.
    const std::string kResourceFolder = g_kResourceDir;
    for (const xmlNode* pkChild = pkRoot->children; pkChild; pkChild = pkChild->next) {
        if (!IsElement(pkChild))
            continue;
        if (NameIs(pkChild, "Include")) {
            const std::string kInclude = Content(pkChild);
            if (kInclude.empty())
                UILog("ERROR:  Include directive with no path!\n");
            else if (kStore.IsFileLoaded(JoinPath(pcIncludeFolder, kInclude.c_str())))
                UILog("ERROR:  File '%s' has already been loaded!\n", kInclude.c_str());
            else
                ReadTemplateFile(kInclude.c_str(), pcIncludeFolder, pcIncludeFolder, kResourceFolder.c_str(), kStore);
            continue;
        }
        for (const ElementKind& kKind : kElements)
            if (NameIs(pkChild, kKind.name)) {
                kKind.read(pkChild, kStore);
                break;
            }
    }
}
