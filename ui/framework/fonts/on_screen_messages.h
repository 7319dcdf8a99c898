#pragma once

class Announcements;

// The announcements of the zone the player is in: the world session makes
// them at zone load and drops them at unload; messages shown outside a zone
// are dropped.

// Installs the zone's announcements (none ends them).
void SetOnScreenMessages(Announcements* pkAnnouncements);
// A narrow text across the middle of the screen: style 1 in the large font,
// 0 in the normal one.
void ShowOnScreenMessage(const char* pcText, int iStyle);
// The frame's fade and the draw after the scene.
void UpdateOnScreenMessages(float fSeconds);
void DrawOnScreenMessages();
