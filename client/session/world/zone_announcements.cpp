/*
 * Installs a new set of announcements, sized once from the main window, as the on-screen messages,
 * and removes it by installing null.
 */
#include "client/session/world/zone_announcements.h"

#include <memory>

#include "client/main_loop/main_window.h"
#include "ui/framework/fonts/announcements.h"
#include "ui/framework/fonts/on_screen_messages.h"

void CreateZoneAnnouncements() {
    SetOnScreenMessages(std::make_unique<Announcements>(MainWindow().screenWidth, MainWindow().screenHeight));
}

void FreeZoneAnnouncements() { SetOnScreenMessages(nullptr); }
