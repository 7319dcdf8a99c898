// A character's looks from its slot record reach the world's own object as
// they reach the character screens' figure: the same face, skin, eye,
// tattoo and hair-colour choices, shape values and hair style, where the
// figure code reads them.

#include <gtest/gtest.h>

#include "game/figures/appearance/object_look.h"
#include "game/play/player/player_object.h"
#include "game/play/setup/play_start.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "ui/pregame/figures/preview_look.h"
#include "ui/pregame/screens/character_slots.h"
#include "ui/pregame/slots/slot_appearance.h"
#include "ui/pregame/slots/slot_loader.h"
#include "ui/pregame/slots/slot_summary.h"

namespace {

constexpr int kPreviewObject = 0;

// Lends the session player records of its own, so a slot can be loaded into a player without a
// running game.
class CharacterLooks : public ::testing::Test {
protected:
    void SetUp() override {
        InitGameObjectTable();
        Session().records = PlayerRecords{&state_, nullptr, &names_, &motion_, stats_};
    }
    void TearDown() override {
        // The session holds plain pointers into this fixture, so they are dropped before the
        // members go away.
        Session().records = PlayerRecords{};
        // Looks are reset by object id for each slot, so a hair style stored here does not carry
        // over to a test that uses the same id.
        for (int id = 0; id < kGameObjectSlots; ++id) ResetObjectLook(id);
        FreeGameObjectTable();
    }

    PlayerState state_;
    PlayerNameRecord names_;
    PlayerMotion motion_;
    std::int32_t stats_[kPlayerStatCount] = {};
};

TEST_F(CharacterLooks, TheWorldsOwnObjectShowsTheLooksOfTheCharacterScreens) {
    CharacterSlotRecord record;
    record.model = 14;
    record.modelValueA = 2;
    // The negative second value checks that the sign survives both paths; the fifth, 4, is read
    // back from playerHairStyle.
    const int shape[kAppearanceA] = {1, -2, 3, 5, 4};
    for (int i = 0; i < kAppearanceA; ++i) SetSlotAppearanceA(record, i, shape[i]);
    // Face, tattoo, eye colour, skin tone, hair colour, the spare and the
    // hair style + 1, each its own value.
    const int bytes[kAppearanceB] = {6, 2, 3, 7, 5, 1, 3};
    for (int i = 0; i < kAppearanceB; ++i) SetSlotAppearanceB(record, i, bytes[i]);
    record.class58 = 1;

    // Both paths start from the same record: this one goes through the slot summary and its figure
    // record, the next through the player's records and CreatePlayerObject.
    StorePreviewLook(kPreviewObject, LookOfFigureRecord(BuildSlotSummary(record).figure, false), 0);
    LoadSlotIntoPlayer(record, LocalModeFigure{});
    state_.figureModel = 0;
    const std::int32_t own = CreatePlayerObject();
    // An id of 0 would name the preview object, and the comparisons below would then match it
    // against itself and pass.
    ASSERT_NE(own, 0);

    // The preview is pinned to the record's numbers first; otherwise two objects left at the same
    // defaults would satisfy the comparisons further down.
    const GameObject& preview = GetGameObject(kPreviewObject);
    EXPECT_EQ(preview.appearanceA, 6) << "the face choice";
    EXPECT_EQ(preview.appearanceC, 7) << "the skin choice";
    EXPECT_EQ(preview.appearanceD, 3) << "the eye choice";
    EXPECT_EQ(preview.appearanceE, 2) << "the decal choice";
    EXPECT_EQ(preview.appearanceF, 5) << "the hair-colour choice";
    EXPECT_EQ(preview.playerAppearance[1], -2);
    EXPECT_EQ(preview.playerHairStyle, 4u) << "A5";
    EXPECT_EQ(preview.appearanceNibble, 4) << "the sixth value";
    // The look keeps the record's offset: byte 3 stands for hair style 2.
    EXPECT_EQ(GetObjectLook(kPreviewObject).hairStyle, 3);

    const GameObject& world = GetGameObject(own);
    EXPECT_EQ(world.appearanceA, preview.appearanceA);
    EXPECT_EQ(world.appearanceC, preview.appearanceC);
    EXPECT_EQ(world.appearanceD, preview.appearanceD);
    EXPECT_EQ(world.appearanceE, preview.appearanceE);
    EXPECT_EQ(world.appearanceF, preview.appearanceF);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(world.playerAppearance[i], preview.playerAppearance[i]) << i;
    EXPECT_EQ(world.playerHairStyle, preview.playerHairStyle);
    EXPECT_EQ(world.appearanceNibble, preview.appearanceNibble);
    EXPECT_EQ(GetObjectLook(own).hairStyle, GetObjectLook(kPreviewObject).hairStyle);
}

}  // namespace
