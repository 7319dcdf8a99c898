#pragma once

#include "ui/manager/calls/ifm_lists.h"

// The interface manager's flat calls for the trainer window's two lists and
// the crafting recipes.

// "train_skills": a row per entry with a cost of 1 or more.
void IFM_SetTrainSkills(const TrainerListRow (&rows)[kTrainerListEntries]);
// "train_realm", the realm skills, the same way.
void IFM_SetTrainRealmSkills(const TrainerListRow (&rows)[kTrainerListEntries]);
// Crafting realm 1-3: its recipes replace the loaded ones and a shown trade
// skill window shows them.
void IFM_SetRecipeRealm(int realm);
