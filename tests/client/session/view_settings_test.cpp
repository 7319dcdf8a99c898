/*
 * Checks how the view settings go from user.dat to the camera and back. Reading limits the values
 * and keeps some of them in SavedView, ApplyCameraSettings hands those to the camera, and saving
 * writes the camera's current values rather than the ones first read. The tests write a small
 * file, run these steps in that order and read the keys again.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/session/world/camera_settings.h"
#include "game/world/camera/camera_control.h"
#include "game/play/input/mouse_input.h"
#include "game/state/player/player_session.h"
#include "tests/client/session/world_install.h"
#include "util/ini/ini_file.h"

namespace {

// -99 is both the starting value and the default, so a missing key cannot pass for one of the
// expected values.
int ReadBack(const std::string& file, const char* key) {
    int value = -99;
    IniGetInt(file.c_str(), "main", key, &value, -99, false);
    return value;
}

TEST(ViewSettings, OnlyCameraModesZeroAndOneAreKept) {
    // Anything but 0 or 1 falls back to 1, negative numbers included.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 1}, {7, 1}, {-1, 1}};
    for (const auto& [stored, used] : cases) {
        WorldInstall install("");
        install.WriteUserDat("[main]\ncameramode=" + std::to_string(stored) + "\n");
        ReadSessionViewSettings(install.File("user.dat").c_str());
        EXPECT_EQ(CameraGetMode(), used) << stored;
    }
}

TEST(ViewSettings, CameraValuesAreClampedAndWrittenBackAsWholeNumbers) {
    WorldInstall install("");
    // The tilt of 12 is kept, while 4100 is limited to 4096, 900 to 500 and -70 to -50.
    install.WriteUserDat("[main]\ncameracircletilt=12\ncameracircleangle=4100\ncameradistance=900\ncameraheight=-70\n");
    const std::string file = install.File("user.dat");
    const SessionViewSettings settings = ReadSessionViewSettings(file.c_str());
    EXPECT_EQ(CameraCircleTilt, 12);
    EXPECT_EQ(SavedView().angle, 4096);  // kept for the world entry, which applies it
    EXPECT_EQ(SavedView().distance, 500.0f);
    EXPECT_EQ(SavedView().tilt, -50.0f);
    ApplyCameraSettings();
    // The saved 4096 reaches the camera as 0.
    EXPECT_EQ(CameraGetAngle(), 0);
    EXPECT_EQ(CameraGetDistance(), 500.0f);
    EXPECT_EQ(CameraGetTilt(), -50.0f);
    // The fractions are cut off toward zero, not rounded: 123.9 is saved as 123 and -7.8 as -7.
    CameraSetDistance(123.9f);
    CameraSetTilt(-7.8f);
    SaveSessionViewSettings(file.c_str(), settings);
    IniGetString(nullptr, nullptr, nullptr, nullptr, 0, nullptr, false);
    EXPECT_EQ(ReadBack(file, "cameradistance"), 123);
    EXPECT_EQ(ReadBack(file, "cameraheight"), -7);
    EXPECT_EQ(ReadBack(file, "cameracircleangle"), 0);
    // The file had no cameramode key; saving adds it.
    EXPECT_EQ(ReadBack(file, "cameramode"), 1);
}

TEST(ViewSettings, PointerModeOutsideZeroAndOneIsNotWrittenBack) {
    // The 5 is still there after saving because the key was left alone, not because 5 was
    // accepted.
    const std::pair<const char*, int> cases[] = {{"5", 5}, {"1", 1}, {"0", 0}};
    for (const auto& [stored, saved] : cases) {
        WorldInstall install("");
        install.WriteUserDat(std::string("[main]\npointermode=") + stored + "\n");
        const std::string file = install.File("user.dat");
        const SessionViewSettings settings = ReadSessionViewSettings(file.c_str());
        SaveSessionViewSettings(file.c_str(), settings);
        IniGetString(nullptr, nullptr, nullptr, nullptr, 0, nullptr, false);
        EXPECT_EQ(ReadBack(file, "pointermode"), saved) << stored;
    }
}

TEST(ViewSettings, TorchModeIsReadAndTheTorchWordSaved) {
    WorldInstall install("");
    install.WriteUserDat("[main]\ntorchmode=1\n");
    const std::string file = install.File("user.dat");
    // The saved torch value comes from this record, not from settings.torchMode: 1 is read, but 0
    // is written back.
    PlayerControlRecord control;
    Session().records.control = &control;
    const SessionViewSettings settings = ReadSessionViewSettings(file.c_str());
    EXPECT_EQ(settings.torchMode, 1);
    SaveSessionViewSettings(file.c_str(), settings);
    IniGetString(nullptr, nullptr, nullptr, nullptr, 0, nullptr, false);
    EXPECT_EQ(ReadBack(file, "torchmode"), 0);
    // The record is local to the test, so the session must not keep pointing at it.
    Session().records.control = nullptr;
}

}  // namespace
