#pragma once

// A near ground object's model node (by its object-node index) joins or
// leaves the world's collision groups; nothing for an empty index.
void AddModelNode(int model);
void RemoveModelNode(int model);
