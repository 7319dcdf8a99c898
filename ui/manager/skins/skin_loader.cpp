/*
 * Keeps the chosen skin set and everything that depends on it in one shared state: the folder
 * lists for images and icons, the settings reader and the font width table. SelectSkin fills that
 * state and has to run before the loaders, which search the folder lists in order and find nothing
 * while they are empty. Images pass through FindFile and Load, where a missing or unreadable file
 * becomes a blank picture, and may then be colour-keyed. Shutdown releases the settings and the
 * font widths.
 */
#include "ui/manager/skins/skin_loader.h"

#include <cstring>

#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/core/ui_log.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/text/font_width_table.h"
#include "ui/manager/core/manager_hooks.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_reader.h"
#include "util/stream/archive_entry_stream.h"
#include "util/text/file_names.h"

namespace {

constexpr int kDataFolder = 8;
constexpr uint32_t kBlankSize = 32;
constexpr uint32_t kSmallestImage = 3;
constexpr uint8_t kKeyGreen = 231;

struct SkinSet {
    const char* name;
    const char* firstImageFolder;
    const char* settingsPrefix;
    const char* fontWidthName;
};

// The index is the skin set number that SelectSkin takes, so the order matters. Set 2 has no image
// folder of its own, and sets 0 and 8 share a name but not a folder.
constexpr SkinSet kSetTable[SkinLoader::kSkinSets] = {
    {"nerewyn", "data/skin1", "new", "uifontnerewyn"},
    {"minimal", "data/skin2", "new", "uifontt"},
    {"classic", nullptr, "old", "uifont"},
    {"sundrift", "data/sundrift", "new", "uifontnerewyn"},
    {"ruroro", "data/ruroro", "new", "uifontnerewyn"},
    {"zazired", "data/zazired", "new", "uifontnerewyn"},
    {"dizazaze", "data/dizazaze", "new", "uifontnerewyn"},
    {"custom", "ui/custom/oldstyle", "new", "uifontnerewyn"},
    {"nerewyn", "data/default", "new", "uifontnerewyn"},
};

// An image's number is its position here, so a name put in the middle would shift the numbers of
// those after it.
constexpr const char* kImageNames[SkinLoader::kInterfaceImages] = {
    "8x8gems.bmp", "charsheet.bmp", "chatcorners.bmp", "chatsideborder.bmp", "chatslim.bmp", "chattopborder.bmp",
    "CombStylesheet.bmp", "compass_bar.bmp", "control.bmp", "command.bmp", "dialog_bg.bmp", "dialog_sm.bmp",
    "dialog192.bmp", "emblempick.bmp", "group.bmp", "grouppicker.bmp", "HBar_horz.bmp", "HBar_min.bmp",
    "HBar_vert.bmp", "hldbrite.bmp", "interact.bmp", "LagMeter_b.bmp", "LagMeter_b_tabs.bmp", "LagMeter_s.bmp",
    "LagMeter_s_tabs.bmp", "leftbot.bmp", "listicon1.bmp", "Magicsheet.bmp", "merchant.bmp", "minipet.bmp",
    "namelist.bmp", "npctalk.bmp", "options.bmp", "ppdmask.tga", "pperdoll.bmp", "questbg.bmp", "right.bmp",
    "rightbot.bmp", "rightbotcomb.bmp", "sacks.bmp", "scrlbtns.bmp", "skillsheet.bmp", "tempfigr.tga", "trade.bmp",
    "training.bmp", "vault.bmp", "yellowbg.bmp", "yellowfull.bmp", "timedisp.bmp", "garden.bmp",
    "ctrlpoint_empty.bmp", "ctrlpoint_emptygr.bmp", "ctrlpoint_full.bmp", "ctrlpoint_fullrd.bmp",
    "ctrlpoint_none.bmp", "ctrlpoint_nonerd.bmp", "combo_low.bmp", "combo_high.bmp", "consignment.bmp",
    "edit_box.bmp", "buttons.bmp", "buttons2.bmp", "buttons3.bmp"};

// The stream is declared before the reader built from it, so that destruction, which runs in
// reverse order, ends the reader first.
struct SkinState {
    int current = 0;
    SkinLoader::Folders images;
    SkinLoader::Folders icons;
    std::unique_ptr<ArchiveEntryStream> settingsStream;
    std::unique_ptr<IniReader> settings;
    std::unique_ptr<FontWidthTable> fontWidths;
};

SkinState& State()
{
    static SkinState state;
    return state;
}

ObjectRef<UIImageElement> BlankImage() { return new UIImageElement(NiPixelLayout::LAYOUT_RGB, kBlankSize, kBlankSize); }

// Writes the message to both logs. The finished line goes to the second log as an argument, so a
// percent sign in a file name isn't read as a format.
void ReportMissing(const char* pcFormat, const char* pcName)
{
    UILog(pcFormat, pcName);
    char acLine[SkinLoader::kPathSize + 64];
    std::snprintf(acLine, sizeof(acLine), pcFormat, pcName);
    ManagerCriticalLog("%s", acLine);
}

}  // namespace

void SkinLoader::SelectSkin(int iSkinSet)
{
    SkinState& kState = State();
    // A number outside the table keeps the current set, yet the folders, settings and font widths
    // below are still rebuilt for it.
    if (iSkinSet >= 0 && iSkinSet < kSkinSets)
        kState.current = iSkinSet;
    kState.images.names.clear();
    kState.icons.names.clear();
    const SkinSet& kSet = kSetTable[kState.current];
    if (kState.current == kCustomSkinSet) {
        kState.icons.names.emplace_back("ui/custom");
        // The custom set falls back to the pictures of another set before it reaches the common
        // folders.
        kState.images.names = {"ui/custom/oldstyle", "data/sundrift", "zirodova/data/sundrift"};
    } else if (kState.current != kClassicSkinSet) {
        // The classic set must not get here, since its folder is null. Set 3 ends up with
        // "data/sundrift", "zirodova/data/sundrift", "data" and "zirodova/data", in that order.
        kState.images.names.emplace_back(kSet.firstImageFolder);
        kState.images.names.push_back(std::string("zirodova/") + kSet.firstImageFolder);
    }
    // The common folders come last, so that a set's own file wins over the common one of the same
    // name.
    kState.images.names.emplace_back("data");
    kState.images.names.emplace_back("zirodova/data");
    kState.icons.names.emplace_back(GetFolderName(kDataFolder));

    // The reader was built from the old stream, so it goes before that stream is replaced.
    kState.settings.reset();
    kState.settingsStream = std::make_unique<ArchiveEntryStream>("skin.dat", "data/skind.mpk");
    if (kState.settingsStream->HasData())
        kState.settings = std::make_unique<IniReader>(*kState.settingsStream);
    else
        kState.settingsStream.reset();

    char acFontFile[kPathSize];
    std::snprintf(acFontFile, sizeof(acFontFile), "data/%s.dat", kSet.fontWidthName);
    // The old table is destroyed explicitly before its object is freed, as in Shutdown.
    if (kState.fontWidths)
        FontWidthTable::Destroy(*kState.fontWidths);
    kState.fontWidths = std::make_unique<FontWidthTable>();
    FontWidthTable::Create(*kState.fontWidths, acFontFile);
}

// The set number and the folder lists stay. Afterwards GetSkinSetting answers 0 and
// GetFontWidthTable null until SelectSkin runs again.
void SkinLoader::Shutdown()
{
    SkinState& kState = State();
    kState.settings.reset();
    kState.settingsStream.reset();
    if (kState.fontWidths)
        FontWidthTable::Destroy(*kState.fontWidths);
    kState.fontWidths.reset();
}

std::string SkinLoader::FindFile(const Folders& kFolders, const char* pcName)
{
    for (const std::string& kFolder : kFolders.names) {
        std::string kPath = kFolder + "/" + pcName;
        // Paths of 260 characters or more are skipped as if the file didn't exist, so a result
        // fits a kPathSize buffer with its terminator.
        if (kPath.size() < kPathSize && FileExists(kPath.c_str()))
            return kPath;
    }
    return {};
}

ObjectRef<UIImageElement> SkinLoader::Load(const Folders& kFolders, const char* pcName, bool bColourKey)
{
    const std::string kPath = FindFile(kFolders, pcName);
    if (kPath.empty()) {
        ReportMissing("SkinLoader: Could not find %s in any search paths.\n", pcName);
        return BlankImage();
    }
    UILog("SkinLoader: Loading %s\n", kPath.c_str());
    ObjectRef<UIImageElement> spImage = new UIImageElement;
    const bool bRead = UIImageElement::Load(kPath.c_str(), *spImage, false);
    // An image is refused only when both sides are below 3: 2 by 2 fails, 2 by 40 passes.
    if (!bRead || (spImage->GetWidth() < kSmallestImage && spImage->GetHeight() < kSmallestImage)) {
        ReportMissing("SkinLoader: Image failed to load: %s\n", kPath.c_str());
        return BlankImage();
    }
    return bColourKey ? ApplyColourKey(spImage) : spImage;
}

ObjectRef<UIImageElement> SkinLoader::LoadInterfaceImage(int iImage, bool bColourKey)
{
    if (iImage < 0 || iImage >= kInterfaceImages)
        return nullptr;
    // The classic set is never colour-keyed, whatever the caller asks.
    return Load(State().images, kImageNames[iImage], State().current != kClassicSkinSet && bColourKey);
}

ObjectRef<UIImageElement> SkinLoader::LoadIconImage(const char* pcName) { return Load(State().icons, pcName, false); }

ObjectRef<UITexture> SkinLoader::LoadInterfaceTexture(int iImage)
{
    if (iImage < 0 || iImage >= kInterfaceImages)
        return nullptr;
    const int iSet = State().current;
    // These two sets go through pixels, so that the colour key can be applied and a missing file
    // still gives the texture of Load's blank image. The other sets load the file by name without
    // a key.
    if (iSet == 1 || iSet == kCustomSkinSet) {
        ObjectRef<UIImageElement> spImage = LoadInterfaceImage(iImage, true);
        return spImage ? UITexture::CreateFromPixels(spImage->GetPixels()) : nullptr;
    }
    return UITexture::LoadByName(FindFile(State().images, kImageNames[iImage]).c_str());
}

int SkinLoader::GetSkinSetting(int iDefault, const char* pcSection, const char* pcKey)
{
    SkinState& kState = State();
    if (!kState.settings)
        return 0;
    char acSection[128];
    // The classic set reads section "old-x" where the others read "new-x" for the same pcSection
    // "x".
    std::snprintf(acSection, sizeof(acSection), "%s-%s", kSetTable[kState.current].settingsPrefix, pcSection);
    kState.settings->FindSection(acSection);
    // Starts at the default, which is also handed to the reader for a key it doesn't have.
    int iValue = iDefault;
    kState.settings->GetInt(pcKey, &iValue, iDefault);
    return iValue;
}

int SkinLoader::CurrentSkinSet() { return State().current; }

std::string SkinLoader::TemplateFolder()
{
    const int iSet = State().current;
    // Sets 1 to 7 use their own names, so set 3 gives "ui/sundrift"; sets 0 and 8 both give
    // "ui/nerewyn".
    return std::string("ui/") + (iSet >= 1 && iSet <= kCustomSkinSet ? kSetTable[iSet].name : "nerewyn");
}

const char* SkinLoader::InterfaceImageName(int iImage)
{
    return iImage >= 0 && iImage < kInterfaceImages ? kImageNames[iImage] : nullptr;
}

const SkinLoader::Folders& SkinLoader::ImageFolders() { return State().images; }

const SkinLoader::Folders& SkinLoader::IconFolders() { return State().icons; }

// The table stays owned by the shared state: the next SelectSkin or Shutdown destroys it, so
// callers shouldn't keep the pointer across either.
FontWidthTable* SkinLoader::GetFontWidthTable() { return State().fontWidths.get(); }

// Builds a new RGBA image and leaves the source as it was. When there is nothing to key, the
// result is the very image passed in, or null for null, so a caller can't count on getting a copy.
ObjectRef<UIImageElement> ApplyColourKey(UIImageElement* pkImage)
{
    NiPixelData* pkPixels = pkImage ? pkImage->GetPixels() : nullptr;
    if (!pkPixels || pkPixels->GetPixelLayout().GetKind() != NiPixelLayout::LAYOUT_RGB ||
        pkPixels->GetBytesPerPixel() < 3)
        return pkImage;
    const uint32_t uiFromBytes = pkPixels->GetBytesPerPixel();
    const uint32_t uiWidth = pkImage->GetWidth();
    const uint32_t uiHeight = pkImage->GetHeight();
    // Every byte of the keyed image is written below.
    NiPixelLayout kKeyed;
    kKeyed.SetStandard(NiPixelLayout::LAYOUT_RGBA);
    ObjectRef<UIImageElement> spKeyed =
        new UIImageElement(new NiPixelData(uiWidth, uiHeight, kKeyed, 1, NiPixelData::LeftUnset{}));
    for (uint32_t y = 0; y < uiHeight; ++y) {
        const uint8_t* pucFrom = pkImage->PixelAt(0, y);
        uint8_t* pucTo = spKeyed->PixelAt(0, y);
        // The source advances by its own pixel size, so an RGB image with padding bytes is read
        // correctly too.
        for (uint32_t x = 0; x < uiWidth; ++x, pucFrom += uiFromBytes, pucTo += 4) {
            std::memcpy(pucTo, pucFrom, 3);
            // (0, 231, 0) becomes transparent; (0, 230, 0) and (1, 255, 0) stay opaque.
            pucTo[3] = pucFrom[0] == 0 && pucFrom[1] >= kKeyGreen && pucFrom[2] == 0 ? 0 : 255;
        }
    }
    return spKeyed;
}
