#pragma once

#include "engine/core/object/object_ref.h"

class NiNode;

// Effect templates: the NIFs of spell, combat and item effects, kept by id in
// two tables of 900: ids 1..899 and 10001..10899. Any other id is never
// loaded.

inline constexpr int kEffectTemplateTableSize = 900;
inline constexpr int kSecondEffectTableBase = 10000;

// Loads the NIF of the path (through the effect texture palette) as the
// template of the id: its first object, when that is a node, under a new node
// named after the file. False when the id is outside the tables or the file
// does not give a node (LastEffectTemplateError then says why).
bool LoadEffectTemplate(int templateId, const char* nifPath);
const char* LastEffectTemplateError();
// Frees every effect instance and both tables.
void FreeEffectTemplates();
// The loaded template of the id; none outside the tables or when not loaded.
NiNode* GetEffectTemplate(int templateId);
// A deep copy of a loaded template, names kept; none when not loaded.
ObjectRef<NiNode> CloneEffectTemplate(int templateId);
