#pragma once

#include "game/play/dialogs/confirmations.h"

// Window kinds by which the game windows' commands show, hide and find
// interface windows.
inline constexpr int kConfirmationWindowKind = 9;
inline constexpr int kInteractWindowKind = 12;
inline constexpr int kHelpWindowKind = 16;
inline constexpr int kFriendsWindowKind = 20;
// The information window that shows descriptions.
inline constexpr int kDescriptionWindowKind = 26;
inline constexpr int kMoneySelectorWindowKind = 39;
inline constexpr int kTrainerWindowKind = 42;
inline constexpr int kKeepUpgradeWindowKind = 45;
inline constexpr int kHookPointStoreWindowKind = 47;
inline constexpr int kRealmBonusesWindowKind = 51;
inline constexpr int kMapWindowKind = 52;
inline constexpr int kKeyConfigWindowKind = 53;
inline constexpr int kTitlesWindowKind = 54;
inline constexpr int kCommunityWindowKind = 55;
inline constexpr int kJournalWindowKind = 60;

// The chat line kind of lines the interface generates.
inline constexpr int kGeneratedLineKind = 2;

// The realm-war maps of realm 1, 2 and 3.
inline constexpr int kRealmOneWarMapKind = 49;
inline constexpr int kRealmTwoWarMapKind = 50;
inline constexpr int kRealmThreeWarMapKind = 48;
