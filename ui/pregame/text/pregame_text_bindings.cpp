/*
 * Registers the fixed set of keys the pre-game templates can show and lets the screens change
 * their values. The constructor adds every key, partly from the name lists and partly by numbering
 * a pattern; the setters only look keys up and never add one. A new template key therefore has to
 * be registered in the constructor before SetText or SetColor has any effect on it. Each set marks
 * its entry as changed.
 */
#include "ui/pregame/text/pregame_text_bindings.h"

#include <cstdio>

namespace {

const char* const kLeadingTexts[] = {"loading_text", "username_text", "password_text"};
const char* const kDescriptionTexts[] = {"ruroro_desc_text", "dizazaze_desc_text", "zazired_desc_text",
                                         "play_create_text"};
const char* const kPageTexts[] = {"race_desc_text", "race_desc_label_text", "class_desc_text",
                                  "class_desc_label_text", "stat_desc_text", "stat_desc_label_text",
                                  "class_label_text"};
const char* const kScalars[] = {"hair_scalar", "facial_texture_scalar", "height_scalar",
                                "auto_rotate_velocity_scalar"};
const char* const kChooserTexts[] = {"face_text", "hair_text", "hair_color_text", "tattoo_text", "height_text"};

// The format must hold exactly one %d: "slot_%d_text" with 3 gives "slot_3_text". A key longer
// than 47 characters would be cut and so registered under the wrong name.
std::string Numbered(const char* format, int n) {
    char key[48];
    std::snprintf(key, sizeof key, format, n);
    return key;
}

}  // namespace

PregameTextBindings::PregameTextBindings() {
    for (const char* key : kLeadingTexts) AddText(key);
    AddColor("username_color");
    AddColor("password_color");
    for (const char* key : kDescriptionTexts) AddText(key);
    for (int i = 0; i < 8; ++i) {
        AddText(Numbered("slot_%d_text", i));
        AddColor(Numbered("slot_%d_color", i));
    }
    // These keys count from 1, unlike the other numbered keys, which start at 0.
    for (int i = 1; i <= 3; ++i) AddText(Numbered("delete_%d_text", i));
    for (int i = 0; i < 8; ++i) {
        AddText(Numbered("stat_value_%d_text", i));
        AddColor(Numbered("stat_value_%d_color", i));
        AddColor(Numbered("stat_%d_color", i));
    }
    AddText("point_text");
    for (int i = 0; i < 7; ++i) AddText(Numbered("race_%d_text", i));
    for (int i = 0; i < 7; ++i) AddText(Numbered("class_%d_text", i));
    AddText("name_edit");
    for (const char* key : kPageTexts) AddText(key);
    for (const char* key : kScalars) AddNumber(key, 100.0f, 0.0f);
    for (const char* key : kChooserTexts) AddText(key);
    for (int i = 0; i < 4; ++i) AddText(Numbered("morph_%d_text", i));
    AddText("ok_text");
    AddText("popup_text");
    for (int i = 0; i < 2; ++i) {
        AddText(Numbered("loc_%d_text", i));
        AddText(Numbered("loc_%d_button_text", i));
    }
}

void PregameTextBindings::SetText(const std::string& key, const std::string& text) {
    if (DataStoreText* value = FindText(key)) {
        // The entry is marked even when the new text equals the old one.
        value->text = text;
        value->changed = true;
    }
}

const std::string& PregameTextBindings::Text(const std::string& key) const {
    // The static empty string gives an unknown key something that outlives the call, since the
    // result is a reference. For a known key the reference points into the entry and shows later
    // SetText calls.
    static const std::string kNone;
    const DataStoreText* value = FindText(key);
    return value != nullptr ? value->text : kNone;
}

void PregameTextBindings::SetColor(const std::string& key, float r, float g, float b, float a) {
    if (DataStoreColor* value = FindColor(key)) {
        value->r = r;
        value->g = g;
        value->b = b;
        value->a = a;
        value->changed = true;
    }
}
