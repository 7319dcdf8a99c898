#pragma once

struct UIEvent;

// The describe events' routines: each fills the information window with the
// description of the slot the event names.
void DelveConcentrationEffect(const UIEvent& event);
void DelveInventoryItem(const UIEvent& event);
void DelvePagedItem(const UIEvent& event);
void DelveStatsEntry(const UIEvent& event);
void DelveListedAbility(const UIEvent& event);
void DelveAbility(const UIEvent& event);
