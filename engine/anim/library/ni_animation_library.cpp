/*
 * Makes the animation classes known to the class factory and withdraws them again. One table pairs
 * each class name with its creation function; start and stop both walk it, so the two stay in
 * step. A flag records whether the classes are registered and turns repeated calls into no-ops.
 */
#include "engine/anim/library/ni_animation_library.h"

#include "engine/anim/controller/ni_alpha_controller.h"
#include "engine/anim/controller/ni_bone_lod_controller.h"
#include "engine/anim/controller/ni_color_extra_data_controller.h"
#include "engine/anim/controller/ni_controller_manager.h"
#include "engine/anim/controller/ni_flip_controller.h"
#include "engine/anim/controller/ni_float_extra_data_controller.h"
#include "engine/anim/controller/ni_floats_extra_data_controller.h"
#include "engine/anim/controller/ni_geom_morpher_controller.h"
#include "engine/anim/controller/ni_keyframe_controller.h"
#include "engine/anim/controller/ni_keyframe_manager.h"
#include "engine/anim/controller/ni_light_color_controller.h"
#include "engine/anim/controller/ni_look_at_controller.h"
#include "engine/anim/controller/ni_material_color_controller.h"
#include "engine/anim/controller/ni_path_controller.h"
#include "engine/anim/controller/ni_roll_controller.h"
#include "engine/anim/controller/ni_texture_transform_controller.h"
#include "engine/anim/controller/ni_uv_controller.h"
#include "engine/anim/controller/ni_vis_controller.h"
#include "engine/anim/keys/ni_color_data.h"
#include "engine/anim/keys/ni_float_data.h"
#include "engine/anim/keys/ni_keyframe_data.h"
#include "engine/anim/keys/ni_morph_data.h"
#include "engine/anim/keys/ni_pos_data.h"
#include "engine/anim/keys/ni_uv_data.h"
#include "engine/anim/keys/ni_vis_data.h"
#include "engine/anim/sequence/ni_controller_sequence.h"
#include "engine/anim/sequence/ni_sequence.h"
#include "engine/anim/sequence/ni_sequence_stream_helper.h"
#include "engine/anim/sequence/ni_text_key_extra_data.h"
#include "engine/core/stream/ni_class_factory.h"

namespace {

// One row of the table. A new class needs only a row here, plus its header, to be covered by both
// start and stop.
struct ClassEntry {
    // The key for both registering and unregistering. It points to a string literal, so it stays
    // valid for the whole run.
    const char* m_pcName;
    // Used at start only, since unregistering goes by name.
    NiClassFactory::CreateFunction m_pfnCreate;
};

// In registration order.
const ClassEntry gakClasses[] = {
    {"NiAlphaController", NiAlphaController::CreateObject},
    {"NiBoneLODController", NiBoneLODController::CreateObject},
    {"NiColorData", NiColorData::CreateObject},
    {"NiControllerManager", NiControllerManager::CreateObject},
    {"NiControllerSequence", NiControllerSequence::CreateObject},
    {"NiFlipController", NiFlipController::CreateObject},
    {"NiFloatData", NiFloatData::CreateObject},
    {"NiGeomMorpherController", NiGeomMorpherController::CreateObject},
    {"NiKeyframeController", NiKeyframeController::CreateObject},
    {"NiKeyframeData", NiKeyframeData::CreateObject},
    {"NiKeyframeManager", NiKeyframeManager::CreateObject},
    {"NiLightColorController", NiLightColorController::CreateObject},
    {"NiLookAtController", NiLookAtController::CreateObject},
    {"NiMorphData", NiMorphData::CreateObject},
    {"NiMaterialColorController", NiMaterialColorController::CreateObject},
    {"NiPathController", NiPathController::CreateObject},
    {"NiPosData", NiPosData::CreateObject},
    {"NiRollController", NiRollController::CreateObject},
    {"NiSequence", NiSequence::CreateObject},
    {"NiSequenceStreamHelper", NiSequenceStreamHelper::CreateObject},
    {"NiTextKeyExtraData", NiTextKeyExtraData::CreateObject},
    {"NiUVController", NiUVController::CreateObject},
    {"NiUVData", NiUVData::CreateObject},
    {"NiVisController", NiVisController::CreateObject},
    {"NiVisData", NiVisData::CreateObject},
    {"NiFloatExtraDataController", NiFloatExtraDataController::CreateObject},
    {"NiFloatsExtraDataController", NiFloatsExtraDataController::CreateObject},
    {"NiColorExtraDataController", NiColorExtraDataController::CreateObject},
    {"NiTextureTransformController", NiTextureTransformController::CreateObject},
};

// True between a start and the next stop. It is a flag and not a count: after two starts a single
// stop unregisters the classes.
bool gbStarted = false;

}  // namespace

// Has to run before objects of these classes can be created by name through the factory.
void NiAnimationLibraryStart()
{
    // Keeps a second start from registering the same names twice.
    if (gbStarted)
        return;
    gbStarted = true;
    for (const ClassEntry& kEntry : gakClasses)
        NiClassFactory::Register(kEntry.m_pcName, kEntry.m_pfnCreate);
}

// Unregisters by name in table order. Afterwards the flag is clear, so a later start registers
// everything anew.
void NiAnimationLibraryStop()
{
    // Without a preceding start there is nothing of this library's to withdraw.
    if (!gbStarted)
        return;
    gbStarted = false;
    for (const ClassEntry& kEntry : gakClasses)
        NiClassFactory::Unregister(kEntry.m_pcName);
}
