#pragma once

#include <cstdint>

// Client messages of the inventory, trade and interaction.

// Code 221: moves count items between two slots.
void SendMoveItem(int from, int to, int count);
void SendMsg26(int a, std::int32_t b);
void SendMsg28();
// Code 29: a trade-type window closed.
void SendMsg29();

inline constexpr int kTradeCounts = 10;
inline constexpr int kTradeItems = 6;
// Code 235: the ten counts and six items of the trade window.
void SendTradeUpdate(const std::int32_t (&counts)[kTradeCounts], const std::int32_t (&items)[kTradeItems], int a,
                     int b);
void SendTradeAccept();
void SendTradeCancel();

// Code 111; b is remembered in LastMsg111Value.
void SendMsg111(int a, int b, int c, int d);
extern std::int32_t LastMsg111Value;
void SendMsg124Values(int a, int b, int c);
void SendMsg124(int index, int kind);
void SendMsg130(int a, int b, int c, int d, int e);
// SendMsg130(25, 0, 0, 0, e).
void SendMsg130Short(int e);
void SendMsg79(int a, int b, int c, int d);
void SendMsg128(int value);
void SendMsg228(std::int32_t a, int b, int c, int d, int e);
// Code 100: the purchase from the siege store shown last, with its header
// values, b and the byte a. A store that code 229 opened (value B 255) is
// bought from with code 228 instead: its value A, a and b.
void SendMsg100(int a, int b);
// Code 153: a door or object id, its region part replaced by its proxy
// zone's outside regions 700..799.
void SendMsg153(std::int32_t id, int value);
void SendMsg11(std::int32_t id, int value);
