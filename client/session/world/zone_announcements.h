#pragma once

#include <memory>

class Announcements;

// The announcements of one zone visit: made at zone load across the client
// area, installed as the on-screen messages while the visit lasts.
class ZoneAnnouncements {
public:
    ZoneAnnouncements();
    ~ZoneAnnouncements();
    ZoneAnnouncements(const ZoneAnnouncements&) = delete;
    ZoneAnnouncements& operator=(const ZoneAnnouncements&) = delete;

private:
    std::unique_ptr<Announcements> announcements_;
};
