#pragma once

// The engine's log facility: 16 log slots and 32 message channels, each
// naming a slot (-1 for none). The engine opens no log of its own, so every
// slot stays empty and every channel keeps -1.

inline constexpr int kNiLogSlots = 16;
inline constexpr int kNiLogChannels = 32;

// Empties the slots and marks the facility initialised (once).
void NiEngineLogStartUp();
// Marks it uninitialised and empties the slots.
void NiEngineLogShutDown();
bool NiEngineLogIsInitialised();
// The log slot of a channel, -1 for none or an unknown channel.
int NiEngineLogChannelSlot(int iChannel);
