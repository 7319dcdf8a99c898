#pragma once

#include "game/environment/water/water_body.h"

class IniReader;

// The kind a "type" text selects, tested on lower-cased letters: first "r"
// River, third "v" Lava, first "l" Lake, "o" KindO, "s" KindS, "d" KindD;
// any other text keeps the current kind.
WaterKind WaterKindOfType(const char* type, WaterKind current);

// One "x,y" bank value; a number that is missing keeps the value before it.
void ParseBankPair(const char* text, BankPoint& point);

// The four bytes of a "base_color" value, most significant first: red,
// green, blue and alpha, each divided by 255.
void BaseColourOf(int value, float colour[4]);

// The keys of the current "river%02d" section into the body, in the
// configuration's order; false when its bankpoints value is 0 (nothing more
// is read then). Counts above 64 are cut to 64.
bool ReadRiverSection(IniReader& reader, WaterBody& body);
