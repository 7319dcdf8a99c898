#include "client/session/world/zone_announcements.h"

#include "client/main_loop/main_window.h"
#include "ui/framework/fonts/announcements.h"
#include "ui/framework/fonts/on_screen_messages.h"

ZoneAnnouncements::ZoneAnnouncements()
    : announcements_(std::make_unique<Announcements>(MainWindow().screenWidth, MainWindow().screenHeight)) {
    SetOnScreenMessages(announcements_.get());
}

ZoneAnnouncements::~ZoneAnnouncements() { SetOnScreenMessages(nullptr); }
