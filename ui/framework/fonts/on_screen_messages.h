#pragma once

#include <memory>

class Announcements;

// The announcements of the zone the player is in: the zone entry makes them
// with the overhead fonts and the zone exit drops them; messages shown
// outside a zone are dropped.

// Takes the zone's announcements over (none ends them).
void SetOnScreenMessages(std::unique_ptr<Announcements> pkAnnouncements);
// A narrow text across the middle of the screen: style 1 in the large font,
// 0 in the normal one.
void ShowOnScreenMessage(const char* pcText, int iStyle);
// The frame's fade and the draw after the scene.
void UpdateOnScreenMessages(float fSeconds);
void DrawOnScreenMessages();
