#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object/object_ref.h"

class UIImageElement;
class UITemplateStore;

// One icon sheet: 10 by 10 icons in a small (16 pixel) and a big (32 pixel)
// picture.
struct IconSheet {
    std::string name;
    ObjectRef<UIImageElement> small;
    ObjectRef<UIImageElement> big;
};

// The icon sheets in load order, which fixes each sheet's number: an icon id
// is sheet number x 100 + index within the sheet.
class IconSheetSet {
public:
    static constexpr int kSheetCount = 42;
    static constexpr int kIconsPerSheet = 100;
    static constexpr int kColumns = 10;
    static constexpr int kBigSize = 32;
    static constexpr int kSmallSize = 16;

    // Loads the 42 sheets of the interface through the skin loader's icon
    // folders and registers them as the canvases "<name>_b" and "<name>_s".
    void LoadAll(UITemplateStore& kStore);
    // Loads "<name>_b.bmp" and "<name>_s.bmp" and appends the sheet.
    void Load(UITemplateStore& kStore, const char* pcName);
    // Copies the big icon into the target at (x, y); nothing for a negative
    // id or one whose sheet is not loaded.
    void SetIcon(UIImageElement& kTarget, int iIconId, int iX, int iY) const;
    // The same with the small icon.
    void SetSmallIcon(UIImageElement& kTarget, int iIconId, int iX, int iY) const;

    int GetSheetCount() const { return static_cast<int>(m_kSheets.size()); }
    const IconSheet& GetSheet(int iSheet) const { return m_kSheets[static_cast<size_t>(iSheet)]; }

    static const char* SheetName(int iSheet);

private:
    std::vector<IconSheet> m_kSheets;
};
