#pragma once

// Writes the compact animation file (".kfa") of a source animation (".nif";
// the name's last three characters are replaced): for every bone-list name
// the keyframe controller of that node, a rest-pose node with the node's
// rotation and translation, and the slot numbers that pair them. False when
// the source cannot be read or the result cannot be written.
bool ConvertAnimation(const char* pcFileName);
