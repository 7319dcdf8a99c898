#pragma once

struct UIEvent;

// The quest windows' buttons: accept or decline an offered quest, finish a
// quest or keep it open with the chosen optional rewards, and choose those
// rewards (the interface keeps the choice). False for any other event.
bool DispatchQuestEvent(const UIEvent& event);
