/*
 * Builds the appearance page's controls from a list of row kinds and turns clicks on them into
 * queued UI events. The constructor walks the rows, and AddRow gives each one its choice control,
 * divider, caption and lock. OnControlClick works back from a control's id or pointer to the
 * choice, updates the window's own copy where it keeps one, then posts the event. The setters go
 * the other way, from the caller's value to the control, and post no event themselves. A layout
 * may lack a row, so the slider and label pointers can be null and are tested before use.
 */
#include "ui/pregame/screens/customize_window.h"

#include <cstdio>
#include <memory>
#include <string>

#include "ui/framework/core/ui_events.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/button.h"
#include "ui/framework/widgets/horizontal_slider.h"
#include "ui/framework/widgets/image_area.h"
#include "ui/framework/widgets/label.h"
#include "util/string_table.h"

namespace {

// Top of the controls in row 0; row n starts at kRowTop + n * rowHeight_. AddRow places captions
// and dividers from bases of their own, 117 and 141, so moving the rows means changing all three.
constexpr int kRowTop = 115;
constexpr int kChooserX = 826;
constexpr int kValueX = 837;
constexpr int kRightX = 965;
constexpr int kCaptionX = 762;
constexpr int kLockX = 992;
constexpr int kDividerX = 791;
constexpr int kSliderWidth = 156;
constexpr int kShapeSteps = 9;
constexpr int kSkinSteps = 8;
// The shape index is added to this, so shape 2 gets slider id 1017. The mood is shape 4 but has an
// id of its own, kMoodSlider.
constexpr int kFirstShapeSlider = 1015;
constexpr int kMoodSlider = 2020;
constexpr int kSkinSlider = 2013;
constexpr int kFirstCaption = 1070;
// Lock ids count up from here by row, not by lock kind; OnControlClick subtracts this base to get
// the row, and rows_ then gives the kind.
constexpr int kFirstLock = 1050;
constexpr int kFirstDivider = 2021;
constexpr int kEyeLeft = 2010;
constexpr int kEyeRight = 2011;
constexpr int kEyeLabel = 2012;
constexpr int kHairLeft = 2016;
constexpr int kHairRight = 2017;
constexpr int kHairLabel = 2018;
constexpr int kClassicHairLeft = 1060;
constexpr int kClassicHairRight = 1062;
constexpr int kRealmButton = 1013;
constexpr int kRealmCaption = 1040;
const NiRGBA kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const NiRGBA kCaptionColour{0.8f, 0.66f, 0.35f, 1.0f};

UIFont* Font(UITemplateStore& store, const char* name) {
    UIFont* font = store.FindFont(name);
    return font != nullptr ? font : store.GetDefaultFont();
}

// Controls that post an event of their own, with no value.
struct ClickEvent {
    int control;
    int event;
};
// Searched last in OnControlClick, for buttons that need no value sent along. In the arrow pairs
// the left arrow posts the higher event number: 1092 posts 487 and 1093 posts 486. The classic
// hair colour arrows are handled apart because they count only in that layout.
constexpr ClickEvent kClickEvents[] = {
    {1002, 477}, {1003, 476}, {1004, 499}, {kRealmButton, 498}, {1014, 500}, {1024, 501}, {1025, 502},
    {1026, 503}, {1027, 504}, {1028, 505}, {1029, 507}, {1030, 508}, {1078, 506}, {1089, 484},
    {1090, 483}, {1092, 487}, {1093, 486}, {1095, 490}, {1096, 489}, {1098, 481}, {1099, 480},
};

}  // namespace

CharacterCustomizeWindow::CharacterCustomizeWindow(const WindowDef& def, UITemplateStore& store,
                                                   InterfaceDataStore& bindings, int layout, bool sizeRow)
    : UIWindow(def, store), layout_(layout), rowHeight_(AppearanceRowHeight(layout)),
      rows_(AppearanceRows(layout, sizeRow)) {
    TemplateWidgetFactory kFactory(store);
    for (int row = 0; row < RowCount(); ++row) AddRow(store, bindings, row, rows_[static_cast<std::size_t>(row)]);
    // Random and Default sit 10 pixels below the last row, so they move with the layout: 8 rows of
    // 50 pixels, for example, would give 115 + 400 + 10 = 525.
    const int below = kRowTop + RowCount() * rowHeight_ + 10;
    AdoptControl(*this, kFactory.CreateButton("button_pregame_medium", 1028, UIPoint{780, below},
                                              GetGameText("Random", 1996), this, 0, -1, nullptr, nullptr));
    AdoptControl(*this, kFactory.CreateButton("button_pregame_medium", 1078, UIPoint{890, below},
                                              GetGameText("Default", 1997), this, 0, -1, nullptr, nullptr));
    AddBottomBar(store, sizeRow);
    // The colour labels are created with empty text, so they are filled once all rows exist;
    // without this they would stay blank until a setter or an arrow click.
    ShowColourLabels();
    SetPosition({0, 0});
}

// The switch builds the part that differs by kind and picks the caption; the divider, caption
// label and lock after it are the same for all kinds. Kinds come from AppearanceRows, and each
// must be a valid index into locks_.
void CharacterCustomizeWindow::AddRow(UITemplateStore& store, InterfaceDataStore& bindings, int row, int kind) {
    TemplateWidgetFactory kFactory(store);
    const int y = kRowTop + row * rowHeight_;
    std::string caption;
    DataStoreText* captionBinding = nullptr;
    switch (kind) {
        case kLockFace:
            AddChooser(store, bindings, y, 1089, 1091, 1090, "face_text");
            caption = GetGameText("Face", 2003);
            break;
        case kLockMood:
            // The mood shares the shapes_ array as index 4, so SetShape and the slider event 478
            // treat it like the other shapes.
            shapes_[4] = AddSlider(store, kMoodSlider, y, kShapeSteps);
            caption = GetGameText("Mood", 2163);
            break;
        case kLockEyeColour:
            AdoptControl(*this, kFactory.CreateButton("button_left", kEyeLeft, UIPoint{kChooserX, y}, "", this, 0, -1,
                                                      nullptr, nullptr));
            eyeLabel_ = AdoptControl(*this, std::make_unique<Label>(UIPoint{kValueX, y}, kEyeLabel, 130, 16,
                                                                    Font(store, "button_large"), kWhite, "", 64, false, true,
                                                                    nullptr, nullptr, 0, this));
            AdoptControl(*this, kFactory.CreateButton("button_right", kEyeRight, UIPoint{kRightX, y}, "", this, 0, -1,
                                                      nullptr, nullptr));
            caption = GetGameText("Eye Color", 2002);
            break;
        case kLockSkinTone:
            skin_ = AddSlider(store, kSkinSlider, y, kSkinSteps);
            caption = GetGameText("Skin Tone", 2029);
            break;
        case kLockHairStyle:
            AddChooser(store, bindings, y, 1092, 1094, 1093, "hair_text");
            caption = GetGameText("Hair Style", 1999);
            break;
        case kLockHairColour:
            // The classic layout shows hair colour through a bound text, like the hair style. The
            // other layouts count the colour in hairColour_ and write the label themselves, so
            // hairLabel_ stays null in the classic layout.
            if (layout_ == kLayoutClassic) {
                AddChooser(store, bindings, y, kClassicHairLeft, 1061, kClassicHairRight, "hair_color_text");
            } else {
                AdoptControl(*this, kFactory.CreateButton("button_left", kHairLeft, UIPoint{kChooserX, y}, "", this, 0,
                                                          -1, nullptr, nullptr));
                hairLabel_ = AdoptControl(*this, std::make_unique<Label>(UIPoint{kValueX, y}, kHairLabel, 130, 16,
                                                                         Font(store, "button_large"), kWhite, "", 64, false,
                                                                         true, nullptr, nullptr, 0, this));
                AdoptControl(*this, kFactory.CreateButton("button_right", kHairRight, UIPoint{kRightX, y}, "", this, 0,
                                                          -1, nullptr, nullptr));
            }
            caption = GetGameText("Hair Color", 1998);
            break;
        case kLockTattoo:
            AddChooser(store, bindings, y, 1095, 1097, 1096, "tattoo_text");
            caption = GetGameText("Tattoo", 2000);
            break;
        case kLockSize:
            AddChooser(store, bindings, y, 1098, 1080, 1099, "height_text");
            caption = GetGameText("Size", 2001);
            break;
        default: {
            // Any kind not named above is taken as a shape slider, so a new lock kind needs its
            // own case or it would index shapes_ with a wrong number. The caption string stays
            // empty here because the text comes from the binding, such as "morph_2_text" for shape
            // 2.
            const int shape = kind - kLockFirstShape;
            shapes_[shape] = AddSlider(store, kFirstShapeSlider + shape, y, kShapeSteps);
            captionBinding = bindings.FindText("morph_" + std::to_string(shape) + "_text");
            break;
        }
    }
    AdoptControl(*this, kFactory.CreateImageArea("medium_horizontal_divider", kFirstDivider + row,
                                              UIPoint{kDividerX, 141 + row * rowHeight_}, 0));
    AdoptControl(*this, std::make_unique<Label>(UIPoint{kCaptionX, 117 + row * rowHeight_}, kFirstCaption + row, 60, 16,
                                                Font(store, "arial9"), kCaptionColour, caption.c_str(), 64, false, false,
                                                captionBinding, nullptr, 0, this));
    if (Button* lock = AdoptControl(*this, kFactory.CreateButton("lock", kFirstLock + row, UIPoint{kLockX, y}, "", this,
                                                                 0, -1, nullptr, nullptr))) {
        // OnControlClick reads the lock's state back with IsPressed, so this button has to hold
        // its pressed state after the click, unlike the plain buttons.
        lock->SetPressMode(-1);
        lock->SetLatched(true);
    }
}

// Adds a left arrow, a value label and a right arrow in one row. The window keeps no value for
// such a choice: the arrows post a bare event, and the label shows whatever text the data store
// holds under the binding.
void CharacterCustomizeWindow::AddChooser(UITemplateStore& store, InterfaceDataStore& bindings, int y, int left,
                                          int value, int right, const char* binding) {
    TemplateWidgetFactory kFactory(store);
    AdoptControl(*this,
                 kFactory.CreateButton("button_left", left, UIPoint{kChooserX, y}, "", this, 0, -1, nullptr, nullptr));
    AdoptControl(*this, std::make_unique<Label>(UIPoint{kValueX, y}, value, 130, 16, Font(store, "button_large"), kWhite, "",
                                                128, false, true, bindings.FindText(binding), nullptr, 0, this));
    AdoptControl(*this,
                 kFactory.CreateButton("button_right", right, UIPoint{kRightX, y}, "", this, 0, -1, nullptr, nullptr));
}

// The returned pointer is kept by the caller for two uses: reading or setting the tick, and
// recognising the slider in OnControlClick, which compares pointers rather than ids.
HorizontalSlider* CharacterCustomizeWindow::AddSlider(UITemplateStore& store, int id, int y, int steps) {
    TemplateWidgetFactory kFactory(store);
    return AdoptControl(*this, kFactory.CreateHorizontalSlider("generic_horizontal_slider", id, kSliderWidth,
                                                            UIPoint{kChooserX, y}, this, nullptr, 0, steps));
}

void CharacterCustomizeWindow::AddBottomBar(UITemplateStore& store, bool sizeRow) {
    TemplateWidgetFactory kFactory(store);
    // Each entry is a pair: a picture button at y 706 and a text button below it, 10 pixels
    // further left. The two have separate ids, and kClickEvents lists the picture's id, not the
    // caption's.
    const auto add = [&](const char* button, int id, int x, int captionId, const char* text, int textId) {
        AdoptControl(*this, kFactory.CreateButton(button, id, UIPoint{x, 706}, "", this, 0, -1, nullptr, nullptr));
        AdoptControl(*this, kFactory.CreateButton("64x16_no_bg", captionId, UIPoint{x - 10, 752},
                                               GetGameText(text, static_cast<std::uint16_t>(textId)), this, 0, -1, nullptr,
                                               nullptr));
    };
    add("quit", 1002, 70, 1039, "Cancel", 1651);
    if (sizeRow) {
        add("realm", kRealmButton, 272, kRealmCaption, "Realm", 1992);
        add("race_class", 1004, 488, 1041, "Race/Class", 1993);
        add("location", 1003, 908, 1068, "Continue", 1994);
    } else {
        // Done reuses id 1003, so it posts the same event 476 as Continue; the receiver has to
        // know which mode the screen is in.
        add("blank", 1003, 908, 1068, "Done", 1995);
    }
}

void CharacterCustomizeWindow::OnControlClick(UIControl* control) {
    const int id = control->GetControlId();
    // Tested before the lock range, since lock ids grow from 1050 by row and an eleventh row would
    // reach 1060. The layout check keeps these two ids from acting in other layouts.
    if (layout_ == kLayoutClassic && (id == kClassicHairLeft || id == kClassicHairRight)) {
        PostUIEvent(GetWindowId(), id, id == kClassicHairLeft ? 495 : 494, 0, 0);
        return;
    }
    if (id >= kFirstLock && id < kFirstLock + RowCount()) {
        const int row = id - kFirstLock;
        auto* lock = dynamic_cast<ButtonBase*>(control);
        // The state is stored under the lock kind, so it doesn't depend on where the row stands,
        // while the event carries the row number. It is stored before posting, so Locked already
        // gives the new answer when the event is handled.
        locks_[rows_[static_cast<std::size_t>(row)]] = lock != nullptr && lock->IsPressed();
        PostUIEvent(GetWindowId(), id, 496, row, 0);
        return;
    }
    for (int shape = 0; shape < 5; ++shape) {
        if (shapes_[shape] != nullptr && control == shapes_[shape]) {
            // Sends the tick as the first value and the shape index as the second, so one event
            // number serves all five sliders.
            PostUIEvent(GetWindowId(), id, 478, shapes_[shape]->GetTick(), shape);
            return;
        }
    }
    if (skin_ != nullptr && control == skin_) {
        skinTone_ = skin_->GetTick();
        PostUIEvent(GetWindowId(), id, 492, skinTone_, 0);
        return;
    }
    if (id == kEyeLeft || id == kEyeRight) {
        // Adding 7 modulo 8 steps back by one without going negative: from 0 the left arrow gives
        // 7, from 3 it gives 10 % 8 = 2. The right arrow wraps from 7 to 0.
        eyeColour_ = (eyeColour_ + (id == kEyeLeft ? 7 : 1)) % 8;
        ShowColourLabels();
        PostUIEvent(GetWindowId(), id, 491, eyeColour_, 0);
        return;
    }
    if (id == kHairLeft || id == kHairRight) {
        // The same wrap over 16 colours: left from 0 gives 15, right from 15 gives 0.
        hairColour_ = (hairColour_ + (id == kHairLeft ? 15 : 1)) % 16;
        ShowColourLabels();
        PostUIEvent(GetWindowId(), id, 493, hairColour_, 0);
        return;
    }
    for (const ClickEvent& click : kClickEvents) {
        if (click.control == id) {
            PostUIEvent(GetWindowId(), id, click.event, 0, 0);
            return;
        }
    }
    UIWindow::OnControlClick(control);
}

int CharacterCustomizeWindow::RowOfLock(int kind) const {
    for (int row = 0; row < RowCount(); ++row) {
        if (rows_[static_cast<std::size_t>(row)] == kind) return row;
    }
    return -1;
}

bool CharacterCustomizeWindow::Locked(int kind) const {
    // The range test must come first, as it guards the index into locks_. The row test makes a
    // leftover flag harmless when the layout doesn't show that lock.
    return kind >= 0 && kind < kAppearanceLocks && RowOfLock(kind) >= 0 && locks_[kind];
}

void CharacterCustomizeWindow::SetLocked(int kind, bool locked) {
    const int row = RowOfLock(kind);
    // A kind without a row is ignored, which also keeps out-of-range kinds away from locks_.
    if (row < 0) return;
    locks_[kind] = locked;
    if (auto* lock = dynamic_cast<ButtonBase*>(FindControlById(kFirstLock + row))) lock->SetPressed(locked);
}

void CharacterCustomizeWindow::SetShape(int index, int value) {
    if (index >= 0 && index < 5 && shapes_[index] != nullptr) shapes_[index]->SetTick(value);
}

void CharacterCustomizeWindow::SetEyeColour(int value) {
    eyeColour_ = value;
    ShowColourLabels();
}

// The value is remembered even when the layout has no skin slider.
void CharacterCustomizeWindow::SetSkinTone(int value) {
    skinTone_ = value;
    if (skin_ != nullptr) skin_->SetTick(value);
}

void CharacterCustomizeWindow::SetHairColour(int value) {
    hairColour_ = value;
    ShowColourLabels();
}

void CharacterCustomizeWindow::DisableRealm() {
    // Both the picture and its caption are switched off. In a window built without sizeRow neither
    // was created by the bottom bar, and an id that isn't found is skipped.
    for (const int id : {kRealmButton, kRealmCaption}) {
        if (UIControl* control = FindControlById(id)) {
            control->SetDisabled(true);
            if (auto* button = dynamic_cast<ButtonBase*>(control)) button->SetStateBits(ButtonBase::STATE_DISABLED, true);
        }
    }
}

// Colours are counted from 0 but shown from 1, so value 7 appears as 8. The game text is used as
// the format, so texts 2004 and 2005 must keep exactly one %d; a result over 63 characters is cut.
void CharacterCustomizeWindow::ShowColourLabels() {
    char text[64];
    if (eyeLabel_ != nullptr) {
        std::snprintf(text, sizeof text, GetGameText("Eye Color %d", 2004), eyeColour_ + 1);
        eyeLabel_->SetText(-1, text);
    }
    if (hairLabel_ != nullptr) {
        std::snprintf(text, sizeof text, GetGameText("Hair Color %d", 2005), hairColour_ + 1);
        hairLabel_->SetText(-1, text);
    }
}
