/*
 * Exercises the hand-over of a character sheet to a messenger module that another program puts
 * into the process. One test runs with no module and expects the call to end quietly; the other
 * loads a fixture library and reads back, through its exports, what arrived. The module found is
 * remembered between calls, so each test begins by forgetting it.
 */
#include "game/play/messenger/messenger_status.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace {

MessengerValues CharacterSheet() {
    static const char* const keys[] = {"Name", "Level", "Realm Rank", "Race", "Class", "Title"};
    static const char* const values[] = {"Ann", "20", "3L2", "Briton", "Cleric", "the Bold"};
    MessengerValues sheet;
    for (int i = 0; i < 6; ++i) {
        sheet.keys[i] = keys[i];
        sheet.values[i] = values[i];
    }
    sheet.count = 6;
    return sheet;
}

template <typename Function>
Function Export(void* module, const char* name) {
    // dlsym gives an untyped pointer, and null for a name the module lacks, so a misspelt name
    // shows up only when the result is called.
    return reinterpret_cast<Function>(dlsym(module, name));
}

TEST(MessengerStatus, NothingIsSentWithoutTheFeatureOrTheModule) {
    ForgetMessengerModule();
    EXPECT_EQ(FindMessengerModule(), nullptr) << "the game never loads the module itself";
    EXPECT_EQ(SendMessengerStatus(false, CharacterSheet()), 0);
    EXPECT_EQ(SendMessengerStatus(true, CharacterSheet()), 1) << "enabled, but no export to call";
}

// Once the messenger has put its module into the process (the test loads it
// as the messenger would), the sheet goes to its ANSI export only, and its
// result comes back.
TEST(MessengerStatus, TheModuleInTheProcessReceivesTheCharacterSheet) {
    ForgetMessengerModule();
    void* module = dlopen(MESSENGER_MODULE_FIXTURE, RTLD_NOW);
    ASSERT_NE(module, nullptr) << dlerror();
    ASSERT_NE(FindMessengerModule(), nullptr);
    EXPECT_EQ(FindMessengerModule(), FindMessengerModule());

    const auto calls = Export<int (*)()>(module, "MessengerFixtureCalls");
    const auto others = Export<int (*)()>(module, "MessengerFixtureOtherCalls");
    const auto pairs = Export<const char* (*)()>(module, "MessengerFixtureLastPairs");
    // Counts are compared as a difference, so the test does not need the fixture's counter to
    // start at zero.
    const int before = calls();
    EXPECT_EQ(SendMessengerStatus(false, CharacterSheet()), 0);
    EXPECT_EQ(calls(), before) << "disabled by the service";

    // The fixture's result follows the number of pairs: 46 for these six, 50 for the ten below.
    EXPECT_EQ(SendMessengerStatus(true, CharacterSheet()), 46);
    EXPECT_EQ(calls(), before + 1);
    EXPECT_EQ(std::string(pairs()), "Name=Ann;Level=20;Realm Rank=3L2;Race=Briton;Class=Cleric;Title=the Bold;");
    EXPECT_EQ(others(), 0) << "the wide and UTF-8 exports are looked up but not called";

    MessengerValues overfull = CharacterSheet();
    overfull.count = 500;  // a count beyond the arrays goes out as the ten pairs they hold
    for (int i = 6; i < kMessengerPairs; ++i) overfull.keys[i] = overfull.values[i] = "x";
    EXPECT_EQ(SendMessengerStatus(true, overfull), 50);
    // Forgotten before dlclose, so that no remembered handle outlives the module.
    ForgetMessengerModule();
    dlclose(module);
}

}  // namespace
