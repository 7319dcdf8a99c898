#pragma once

// The creature tables of "gamedata.mpk": monsters.csv and the creature model
// table monnifs.csv, whose models are registered as figure templates.

// Reads both tables (only monnifs.csv on a reload) and, unless reloading,
// registers every model. False when a table cannot be opened or a model
// other than "testmonster" cannot be registered (the failure is reported
// through the error reporter the client hands over).
bool LoadCreatureTables(bool reload);

