#pragma once

#include <cstddef>

// The bone list of "Figures/animnode.dat": channel slot i of every figure,
// animated equipment and object model drives the node named by name i.
inline constexpr int kAnimNodeSlots = 196;
inline constexpr std::size_t kAnimNodeNameSize = 80;

// Reads the list and writes "animnode.log" in the documents folder. Lines
// are read in pieces of at most 79 characters, each losing its last
// character (the line break); empty pieces and pieces beginning with "#", a
// blank or ";" take no slot. Names beyond the 196th are left out. Returns the
// count kept (0 for a missing file).
int LoadAnimNodes(const char* pcPath);
// Name i; "" outside the list.
const char* GetAnimNodeName(int iSlot);
int GetAnimNodeCount();
// The slots of "Bip01 L Foot", "Bip01 R Foot", "Bip01 L Finger0" and
// "Bip01 R Finger0"; -1 until found.
int GetLeftFootSlot();
int GetRightFootSlot();
int GetLeftFingerSlot();
int GetRightFingerSlot();
