#pragma once

// The announcements of one zone visit, made with the overhead fonts at zone
// entry across the client area and installed as the on-screen messages
// until the zone exit frees them.
void CreateZoneAnnouncements();
void FreeZoneAnnouncements();
