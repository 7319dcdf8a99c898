#pragma once

// A near ground object's model node leaves the world's collision groups.
void RemoveModelNode(int model);
