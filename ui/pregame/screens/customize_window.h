#pragma once

#include <vector>

#include "ui/framework/factory/ui_window.h"
#include "ui/pregame/creation/appearance_layout.h"

class HorizontalSlider;
class InterfaceDataStore;
class Label;

// The appearance page's window, built in code row by row for a layout kind
// over the template "character_customize_basic": a row per choice with its
// caption and lock, Random and Default below the rows, and the bottom bar.
// Its clicks become events 476-508 of the pre-game queue.
class CharacterCustomizeWindow : public UIWindow {
public:
    // The size row and the Realm and Race/Class buttons only with sizeRow
    // (creation); without it the last button says "Done".
    CharacterCustomizeWindow(const WindowDef& def, UITemplateStore& store, InterfaceDataStore& bindings, int layout,
                             bool sizeRow);

    void OnControlClick(UIControl* control) override;

    int Layout() const { return layout_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    // The row of a lock kind, -1 when the layout has no such row.
    int RowOfLock(int kind) const;
    // A lock kind whose row is absent counts as unlocked.
    bool Locked(int kind) const;
    void SetLocked(int kind, bool locked);

    // Shape sliders 0-4 (the fifth is the mood), the eye colour 0-7, the
    // skin tone 0-7 and the hair colour 0-15 shown.
    void SetShape(int index, int value);
    void SetEyeColour(int value);
    void SetSkinTone(int value);
    void SetHairColour(int value);
    int EyeColour() const { return eyeColour_; }
    int HairColour() const { return hairColour_; }
    void DisableRealm();

private:
    void AddRow(UITemplateStore& store, InterfaceDataStore& bindings, int row, int kind);
    void AddChooser(UITemplateStore& store, InterfaceDataStore& bindings, int y, int left, int value, int right,
                    const char* binding);
    HorizontalSlider* AddSlider(UITemplateStore& store, int id, int y, int steps);
    void AddBottomBar(UITemplateStore& store, bool sizeRow);
    void ShowColourLabels();

    int layout_;
    int rowHeight_;
    std::vector<int> rows_;
    bool locks_[kAppearanceLocks] = {};
    HorizontalSlider* shapes_[5] = {};
    HorizontalSlider* skin_ = nullptr;
    Label* eyeLabel_ = nullptr;
    Label* hairLabel_ = nullptr;
    int eyeColour_ = 0;
    int skinTone_ = 0;
    int hairColour_ = 0;
};
