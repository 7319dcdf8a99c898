#pragma once

#include <cstdint>

// The in-use object below the table's highest used slot whose model node is
// the object node handle; 0 when none has it or the handle names no node.
std::int32_t FindObjectByNode(int nodeHandle);
