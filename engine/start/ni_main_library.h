#pragma once

// The main engine library (engine core and textures, geometry and renderer
// interface): its start creates the shared defaults and the class factory
// and registers the classes files may name; its stop undoes that. The start
// runs once until the next stop.
void NiMainLibraryStart();
void NiMainLibraryStop();

// The class names the main library registers, in registration order.
unsigned NiMainLibraryClassCount();
const char* NiMainLibraryClassName(unsigned uiIndex);
