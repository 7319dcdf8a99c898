#pragma once

#include "platform/d3dx9/d3dx9_math.h"
#include "platform/d3dx9/d3dx9_shader.h"
#include "platform/d3dx9/d3dx9_types.h"
