#pragma once

class NiNode;

// The shared table of fig3 partial models (body parts), indexed 1..1699 and
// filled by the part-list loader.
inline constexpr int kPartialModels = 1700;

// Loads "<name>.nif" from "Figures/fig3/fig<archive>.mpk", or the loose file
// "Figures/fig3/<name>.nif" for archive 0. 1 when the model was set.
int LoadPartialModel(int iIndex, const char* pcName, int iArchive, int iValue);
int UnloadPartialModel(int iIndex);
bool IsPartialModelLoaded(int iIndex);
// 0 outside 0..1699.
int GetPartialModelValue(int iIndex);
// The loaded model and its node name; none or "" when not loaded.
NiNode* GetPartialModel(int iIndex);
const char* GetPartialModelName(int iIndex);
void FreePartialModels();
