#pragma once

class CSpeedTreeRT;

// Loads the kit tree's model from "archive://<archive>:<entry>" (the entry
// read into memory) or from a loose file; false when the archive does not
// open, lacks the entry or the model is not valid.
bool LoadKitTreeFromPath(CSpeedTreeRT& kTree, const char* pcPath);
