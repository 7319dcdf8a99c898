#pragma once

#include <map>

// For each figure row (1..249) and hair number (1..25): which head morph
// weight drives each hair morph target, read from the hair partial models'
// string extra data (lines "hm<target>=<head morph>", without case).

// Rebuilds every map from the loaded hair partial models of the part map.
void BuildHairMorphMaps();
// Head morph index -> hair morph target; empty outside the table.
const std::map<int, int>& GetHairMorphMap(int iRow, int iHair);
