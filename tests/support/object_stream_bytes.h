#pragma once

#include <string>
#include <vector>

#include "engine/core/object/object_ref.h"

class NiObject;

// Saves one top object into a memory buffer; a failed save fails the test.
std::string SaveToBytes(NiObject* pkTop);

// Saves the top objects in their order into one memory buffer.
std::string SaveToBytes(const std::vector<ObjectRef<NiObject>>& kTops);

// Every top object of the bytes; a failed load fails the test.
std::vector<ObjectRef<NiObject>> LoadAllFromBytes(const std::string& kBytes);

// The first top object of the bytes, or null when the load fails.
ObjectRef<NiObject> LoadFromBytes(const std::string& kBytes);

// Saves the object as the only top object and loads it back; null when the
// load fails.
ObjectRef<NiObject> RoundTrip(NiObject* pkTop);
