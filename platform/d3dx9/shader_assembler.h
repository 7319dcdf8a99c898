#pragma once

#include <string>
#include <vector>

#include "platform/d3d9/d3d9_types.h"

// Turns shader assembly text (vs_1_1, vs_2_0, ps_1_1 to ps_1_4, ps_2_0) into
// Direct3D 9 byte code. On failure returns false with one line per error in
// errors, each "shader(<line>): error: <message>".
bool AssembleShaderText(const std::string& text, std::vector<DWORD>* code, std::string* errors);
