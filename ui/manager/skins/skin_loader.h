#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object/object_ref.h"

class FontWidthTable;
class UIImageElement;
class UITexture;

// The interface's skin sets: which folder's "uimain.xml" supplies the window
// templates, where interface images and icon sheets are looked up, the
// section prefix of "skin.dat" and the font width file of processor-drawn
// texts. One set is chosen when the interface is created.
class SkinLoader {
public:
    static constexpr int kSkinSets = 9;
    static constexpr int kCustomSkinSet = 7;
    static constexpr int kClassicSkinSet = 2;
    static constexpr int kInterfaceImages = 63;
    static constexpr size_t kPathSize = 260;

    // An ordered list of folders; the first that holds a file wins.
    struct Folders {
        std::vector<std::string> names;
    };

    // Makes s (0..8) the current set, rebuilds both folder lists, opens
    // "skin.dat" of "data/skind.mpk" and loads the set's font width table.
    static void SelectSkin(int iSkinSet);
    static void Shutdown();

    // The first "folder/name" that exists, or the empty text.
    static std::string FindFile(const Folders& kFolders, const char* pcName);
    // The image, or a blank 32 by 32 image (logged) when it is missing or
    // failed to load; colour-keyed when asked.
    static ObjectRef<UIImageElement> Load(const Folders& kFolders, const char* pcName, bool bColourKey);
    // Image n of the fixed interface image list; none outside 0..62.
    static ObjectRef<UIImageElement> LoadInterfaceImage(int iImage, bool bColourKey);
    static ObjectRef<UIImageElement> LoadIconImage(const char* pcName);
    static ObjectRef<UITexture> LoadInterfaceTexture(int iImage);
    // An integer of "skin.dat" from the section "<prefix>-<section>"; 0
    // without skin settings (the default is not used then).
    static int GetSkinSetting(int iDefault, const char* pcSection, const char* pcKey);

    static int CurrentSkinSet();
    // "ui/" and the set's name: the folder of its template includes.
    static std::string TemplateFolder();
    static const char* InterfaceImageName(int iImage);
    static const Folders& ImageFolders();
    static const Folders& IconFolders();
    // The global font width table of the set, or none.
    static FontWidthTable* GetFontWidthTable();
};

// The image with a transparent alpha for pure and near-pure greens (0, >=231,
// 0) of a 24-bit image; an image with an alpha channel is returned unchanged.
ObjectRef<UIImageElement> ApplyColourKey(UIImageElement* pkImage);
