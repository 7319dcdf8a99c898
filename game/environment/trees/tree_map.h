#pragma once

class NiAVObject;
class NiNode;

// The tree map: tree models by id (0 to 999) and their placed instances.

// Makes sure the model is loaded; false when it cannot be.
// provisional: the full version loads the tree model's files for the tree step
bool EnsureTreeModelLoaded(int model);
// A tree instance under the parent; null when it cannot be made.
// provisional: the full version creates a drawn tree instance of the model at the position
NiAVObject* CreateTreeInstance(NiNode* parent, const char* name, int model, float scale, float x, float y, float z,
                               int variant, int flag);
// The tree model a NIF name stands for, or 0.
// provisional: the full version looks the name up in the tree map read from the tree tables
int FindTreeModel(const char* nifName);
// provisional: the full version drops the model's files when no instance uses them
void ReleaseTreeModel(int model);
// provisional: the full version takes the instance out of the tree step and frees it
void RemoveTreeInstance(NiAVObject* instance);
// The tree step's two scene roots (0 or 1); none before they exist.
// provisional: the full version returns the roots that AttachTreeRoots created
NiNode* GetTreeRoot(int which);
