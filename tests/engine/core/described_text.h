/*
 * Copies the texts of an object's Describe into one string, so that tests can search it for whole
 * lines.
 */
#pragma once

#include <string>

#include "engine/core/object/ni_describe.h"
#include "engine/core/object/ni_object.h"

// An object's description, one line a text.
inline std::string Joined(const NiObject& kObject)
{
    NiTextList kTexts;
    kObject.Describe(kTexts);
    std::string kJoined;
    for (uint32_t i = 0; i < kTexts.GetSize(); ++i) {
        kJoined += kTexts.GetAt(i);
        kJoined += '\n';
    }
    // Freed only now, after the copying.
    NiFreeTextList(kTexts);
    return kJoined;
}
