/*
 * Brings up the class factory with a fixed table of extra data classes and the source texture
 * class, and takes it down again. Start creates the factory, registers each entry and then selects
 * the transform routines; Stop unregisters the same entries before it shuts the factory down. One
 * shared flag makes a repeated Start, or a Stop without a Start, do nothing. The table can be read
 * by count and index whether or not the library is started.
 */
#include "engine/core/start/ni_main_library.h"

#include "engine/anim/library/ni_animation_library.h"
#include "engine/core/extra/ni_binary_extra_data.h"
#include "engine/core/extra/ni_boolean_extra_data.h"
#include "engine/core/extra/ni_color_extra_data.h"
#include "engine/core/extra/ni_extra_data.h"
#include "engine/core/extra/ni_float_extra_data.h"
#include "engine/core/extra/ni_floats_extra_data.h"
#include "engine/core/extra/ni_integer_extra_data.h"
#include "engine/core/extra/ni_integers_extra_data.h"
#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/extra/ni_strings_extra_data.h"
#include "engine/core/extra/ni_switch_string_extra_data.h"
#include "engine/core/extra/ni_vector_extra_data.h"
#include "engine/core/extra/ni_vert_weights_extra_data.h"
#include "engine/core/stream/ni_class_factory.h"
#include "engine/texture/texture/ni_source_texture.h"

namespace {

struct ClassEntry {
    const char* m_pcName;
    NiClassFactory::CreateFunction m_pfnCreate;
};

// The factory keeps the name pointers, which holds here because string literals last for the whole
// program. An entry added to this table is registered, unregistered and counted without further
// changes.
const ClassEntry gakClasses[] = {
    {"NiBinaryExtraData", NiBinaryExtraData::CreateObject},
    {"NiBooleanExtraData", NiBooleanExtraData::CreateObject},
    {"NiColorExtraData", NiColorExtraData::CreateObject},
    {"NiExtraData", NiExtraData::CreateObject},
    {"NiFloatExtraData", NiFloatExtraData::CreateObject},
    {"NiFloatsExtraData", NiFloatsExtraData::CreateObject},
    {"NiIntegerExtraData", NiIntegerExtraData::CreateObject},
    {"NiIntegersExtraData", NiIntegersExtraData::CreateObject},
    {"NiSourceTexture", NiSourceTexture::CreateObject},
    {"NiStringExtraData", NiStringExtraData::CreateObject},
    {"NiStringsExtraData", NiStringsExtraData::CreateObject},
    {"NiSwitchStringExtraData", NiSwitchStringExtraData::CreateObject},
    {"NiVectorExtraData", NiVectorExtraData::CreateObject},
    {"NiVertWeightsExtraData", NiVertWeightsExtraData::CreateObject},
};

bool gbStarted = false;

}  // namespace

void NiMainLibraryStart()
{
    if (gbStarted)
        return;
    gbStarted = true;
    // Must come before the loop, since Register ignores calls while there is no factory.
    NiClassFactory::StartUp();
    for (const ClassEntry& kEntry : gakClasses)
        NiClassFactory::Register(kEntry.m_pcName, kEntry.m_pfnCreate);
    NiSelectTransformRoutines();
}

void NiMainLibraryStop()
{
    if (!gbStarted)
        return;
    gbStarted = false;
    for (const ClassEntry& kEntry : gakClasses)
        NiClassFactory::Unregister(kEntry.m_pcName);
    NiClassFactory::ShutDown();
}

unsigned NiMainLibraryClassCount() { return sizeof(gakClasses) / sizeof(gakClasses[0]); }

const char* NiMainLibraryClassName(unsigned uiIndex)
{
    // With 14 entries the last valid index is 13; 14 and above give null.
    return uiIndex < NiMainLibraryClassCount() ? gakClasses[uiIndex].m_pcName : nullptr;
}
