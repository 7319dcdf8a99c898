/*
 * Gives each test a known starting state by pointing the global session records at the fixture's
 * own members and emptying the shared tables. The helpers then add objects to the table that SetUp
 * initialised, so they can be used only between SetUp and TearDown.
 */
#include "tests/client/session/object_helpers_fixture.h"

#include <algorithm>
#include <iterator>

#include "client/state/client_state.h"
#include "game/state/relations/group_members.h"
#include "game/state/relations/object_relations.h"
#include "game/play/setup/play_start.h"
#include "game/state/table/game_object_table.h"
#include "game/state/records/game_records.h"
#include "sound/system/sound_system.h"
#include "tests/game/figures/support/recorded_figure_calls.h"
#include "tests/support/sound_install.h"
#include "game/state/player/player_session.h"

void ObjectHelpersTest::SetUp() {
    Session().records.state = &state_;
    Session().records.name = &names_;
    Session().records.stats = stats_;
    InitGameObjectTable();
    ClearGameRecords();
    // Emitters and their keep-alive timers start empty with each test.
    ConfigureSoundSystem(NullSoundOutput(), SoundTestClock);
    std::fill(std::begin(GroupServerIds), std::end(GroupServerIds), 0);
    RecordedFigureDisplayCalls() = FigureDisplayCalls{};
    RecordedAnimationPlays() = AnimationPlayCalls{};
    Relations() = RelationSources{};
    Client().choice.currentRegion = 0;
}

void ObjectHelpersTest::TearDown() {
    FreeGameObjectTable();
    ClearGameRecords();
    // The records point into this fixture, which is destroyed after the test; resetting them
    // leaves no dangling pointers behind.
    Session().records = PlayerRecords{};
    Relations() = RelationSources{};
    Client().choice.currentRegion = 0;
}

// Returns the table index, which differs from the server id. Marking the object in use is
// required, because lookups by server id skip objects that are not. Server ids are not checked for
// duplicates, which some tests rely on.
int ObjectHelpersTest::AddObject(std::int16_t kind, std::uint32_t serverId) {
    const int id = CreateGameObject(kind);
    MarkGameObjectInUse(id);
    GetGameObject(id).serverId = serverId;
    return id;
}

int ObjectHelpersTest::AddCreature(std::uint32_t serverId, int level) {
    const int id = AddObject(kCreatureKind, serverId);
    GetGameObject(id).level = level;
    return id;
}

GameObject& ObjectHelpersTest::Object(int id) {
    return GetGameObject(id);
}
