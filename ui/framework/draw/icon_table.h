#pragma once

#include <string>

#include "engine/core/object/object_ref.h"

class CanvasSource;
class UIImageElement;

// The 42 icon sheets' pictures, each 10 by 10 square cells in a small (16)
// and a big (32 pixel) size, taken from the canvases of a source (the
// template store). An icon id is sheet number x 100 + index in the sheet. The
// interface manager makes one table and it is published while it lives
// (Current).
class IconTable {
public:
    static constexpr int kSheets = 42;
    static constexpr int kColumns = 10;
    static constexpr int kRows = 10;
    static constexpr int kIconsPerSheet = 100;

    explicit IconTable(const CanvasSource& kCanvases);
    ~IconTable();
    IconTable(const IconTable&) = delete;
    IconTable& operator=(const IconTable&) = delete;

    // The published table, or none.
    static IconTable* Current();

    // Copies the cell of the icon id to (0, 0) of the target; an id whose
    // sheet is missing or out of range shows icon 0 of sheet 0.
    void DrawIcon(UIImageElement& kTarget, int iId, bool bBig) const;

    // The messages for the sheet pictures the source did not hold.
    const std::string& GetMissingText() const { return m_kMissing; }

private:
    struct Entry {
        ObjectRef<UIImageElement> small;
        ObjectRef<UIImageElement> big;
        int firstId = -1;
    };

    bool CopyCell(const Entry& kEntry, UIImageElement& kTarget, int iId, bool bBig) const;

    Entry m_akEntries[kSheets];
    std::string m_kMissing;
};
