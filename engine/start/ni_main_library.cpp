/*
 * Sets up and tears down the engine's core services and makes its classes known to the class
 * factory by name. One table of names and create functions drives registration, removal and the
 * two query functions at the end, so they cannot disagree. The start creates the shared defaults
 * and the factory, then registers the table. The stop removes the names, releases the shared
 * objects and shuts the factory down. A flag pairs the two, so the engine can be started again
 * after a stop.
 */
#include "engine/start/ni_main_library.h"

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
#include "engine/core/light/ni_ambient_light.h"
#include "engine/core/light/ni_directional_light.h"
#include "engine/core/light/ni_effect_set.h"
#include "engine/core/light/ni_point_light.h"
#include "engine/core/light/ni_spot_light.h"
#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/node/ni_billboard_node.h"
#include "engine/core/node/ni_bsp_node.h"
#include "engine/core/node/ni_lod_node.h"
#include "engine/core/node/ni_range_lod_data.h"
#include "engine/core/node/ni_screen_lod_data.h"
#include "engine/core/node/ni_sort_adjust_node.h"
#include "engine/core/node/ni_switch_node.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_dither_property.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_renderer_specific_property.h"
#include "engine/core/property/ni_shade_property.h"
#include "engine/core/property/ni_specular_property.h"
#include "engine/core/property/ni_stencil_property.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_wireframe_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_class_factory.h"
#include "engine/render/accumulator/ni_alpha_accumulator.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/camera/ni_screen_space_camera.h"
#include "engine/render/geometry/ni_lines.h"
#include "engine/render/geometry/ni_lines_data.h"
#include "engine/render/geometry/ni_particle_meshes.h"
#include "engine/render/geometry/ni_particle_meshes_data.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_particles_data.h"
#include "engine/render/geometry/ni_screen_geometry.h"
#include "engine/render/geometry/ni_screen_geometry_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "engine/render/geometry/ni_tri_shape_dynamic_data.h"
#include "engine/render/geometry/ni_tri_strips.h"
#include "engine/render/geometry/ni_tri_strips_data.h"
#include "engine/render/image/ni_image_loader.h"
#include "engine/render/image/ni_palette.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/screen/ni_blt_source.h"
#include "engine/render/screen/ni_screen_polygon.h"
#include "engine/render/screen/ni_screen_texture.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"
#include "engine/render/skin/ni_skin_partition.h"
#include "engine/render/texture/ni_source_cube_map.h"
#include "engine/render/texture/ni_source_texture.h"
#include "engine/render/texture/ni_texture.h"

namespace {

// Ties a class name to the function that makes its object. The name need not be the class made:
// NiAutoNormalParticles and NiRotatingParticles both make an NiParticles, NiClusterAccumulator
// makes an NiAlphaAccumulator, and NiCollisionSwitch makes a plain NiNode. NiRotatingParticlesData
// uses a create function of its own on NiParticlesData. To add a class, add a row with a name not
// yet in the table.
struct ClassEntry {
    const char* m_pcName;
    NiClassFactory::CreateFunction m_pfnCreate;
};

// In registration order.
const ClassEntry gakClasses[] = {
    {"NiAlphaAccumulator", NiAlphaAccumulator::CreateObject},
    {"NiAlphaProperty", NiAlphaProperty::CreateObject},
    {"NiAmbientLight", NiAmbientLight::CreateObject},
    {"NiAutoNormalParticles", NiParticles::CreateObject},
    {"NiAutoNormalParticlesData", NiParticlesData::CreateObject},
    {"NiBillboardNode", NiBillboardNode::CreateObject},
    {"NiBinaryExtraData", NiBinaryExtraData::CreateObject},
    {"NiBltSource", NiBltSource::CreateObject},
    {"NiBooleanExtraData", NiBooleanExtraData::CreateObject},
    {"NiBSPNode", NiBSPNode::CreateObject},
    {"NiCamera", NiCamera::CreateObject},
    {"NiScreenSpaceCamera", NiScreenSpaceCamera::CreateObject},
    {"NiClusterAccumulator", NiAlphaAccumulator::CreateObject},
    {"NiCollisionSwitch", NiNode::CreateObject},
    {"NiColorExtraData", NiColorExtraData::CreateObject},
    {"NiDirectionalLight", NiDirectionalLight::CreateObject},
    {"NiDitherProperty", NiDitherProperty::CreateObject},
    {"NiExtraData", NiExtraData::CreateObject},
    {"NiFloatExtraData", NiFloatExtraData::CreateObject},
    {"NiFloatsExtraData", NiFloatsExtraData::CreateObject},
    {"NiFogProperty", NiFogProperty::CreateObject},
    {"NiIntegerExtraData", NiIntegerExtraData::CreateObject},
    {"NiIntegersExtraData", NiIntegersExtraData::CreateObject},
    {"NiLODNode", NiLODNode::CreateObject},
    {"NiLines", NiLines::CreateObject},
    {"NiLinesData", NiLinesData::CreateObject},
    {"NiMaterialProperty", NiMaterialProperty::CreateObject},
    {"NiNode", NiNode::CreateObject},
    {"NiPalette", NiPalette::CreateObject},
    {"NiParticleMeshes", NiParticleMeshes::CreateObject},
    {"NiParticleMeshesData", NiParticleMeshesData::CreateObject},
    {"NiParticles", NiParticles::CreateObject},
    {"NiParticlesData", NiParticlesData::CreateObject},
    {"NiPixelData", NiPixelData::CreateObject},
    {"NiPointLight", NiPointLight::CreateObject},
    {"NiRangeLODData", NiRangeLODData::CreateObject},
    {"NiRendererSpecificProperty", NiRendererSpecificProperty::CreateObject},
    {"NiRotatingParticles", NiParticles::CreateObject},
    {"NiRotatingParticlesData", NiParticlesData::CreateRotatingObject},
    {"NiScreenLODData", NiScreenLODData::CreateObject},
    {"NiScreenGeometry", NiScreenGeometry::CreateObject},
    {"NiScreenGeometryData", NiScreenGeometryData::CreateObject},
    {"NiScreenPolygon", NiScreenPolygon::CreateObject},
    {"NiScreenTexture", NiScreenTexture::CreateObject},
    {"NiShadeProperty", NiShadeProperty::CreateObject},
    {"NiSkinData", NiSkinData::CreateObject},
    {"NiSkinInstance", NiSkinInstance::CreateObject},
    {"NiSkinPartition", NiSkinPartition::CreateObject},
    {"NiSortAdjustNode", NiSortAdjustNode::CreateObject},
    {"NiSourceTexture", NiSourceTexture::CreateObject},
    {"NiSourceCubeMap", NiSourceCubeMap::CreateObject},
    {"NiSpecularProperty", NiSpecularProperty::CreateObject},
    {"NiSpotLight", NiSpotLight::CreateObject},
    {"NiStencilProperty", NiStencilProperty::CreateObject},
    {"NiStringExtraData", NiStringExtraData::CreateObject},
    {"NiStringsExtraData", NiStringsExtraData::CreateObject},
    {"NiSwitchNode", NiSwitchNode::CreateObject},
    {"NiSwitchStringExtraData", NiSwitchStringExtraData::CreateObject},
    {"NiTextureEffect", NiTextureEffect::CreateObject},
    {"NiTexturingProperty", NiTexturingProperty::CreateObject},
    {"NiTriShape", NiTriShape::CreateObject},
    {"NiTriShapeData", NiTriShapeData::CreateObject},
    {"NiTriShapeDynamicData", NiTriShapeDynamicData::CreateObject},
    {"NiTriStrips", NiTriStrips::CreateObject},
    {"NiTriStripsData", NiTriStripsData::CreateObject},
    {"NiVectorExtraData", NiVectorExtraData::CreateObject},
    {"NiVertexColorProperty", NiVertexColorProperty::CreateObject},
    {"NiVertWeightsExtraData", NiVertWeightsExtraData::CreateObject},
    {"NiWireframeProperty", NiWireframeProperty::CreateObject},
    {"NiZBufferProperty", NiZBufferProperty::CreateObject},
};

// True from the beginning of a start until the beginning of the matching stop. It is a plain flag,
// not a count: two starts are undone by one stop.
bool gbStarted = false;

}  // namespace

// Runs as the engine's start hook, after the log and before the libraries in the table, so those
// find the factory running and the core classes registered.
void NiMainLibraryStart()
{
    if (gbStarted)
        return;
    // Set before the work, so a call made from within one of the steps below would return at once.
    gbStarted = true;
    NiPropertySet::CreateDefaults();
    NiImageLoader::CreateDefault();
    // Must come before the registration loop, which fills the factory.
    NiClassFactory::StartUp();
    NiScreenGeometryData::CreateElementPool();
    // Registers the 70 names in table order, from NiAlphaAccumulator to NiZBufferProperty.
    for (const ClassEntry& kEntry : gakClasses)
        NiClassFactory::Register(kEntry.m_pcName, kEntry.m_pfnCreate);
    // These are the masks the error pixels begin with, so a first start keeps the layout. After a
    // stop and a new start, the call puts them back if another layout was set in between. It also
    // drops cached error pixels, which are made again on request.
    NiTexture::SetErrorLayout(NiPixelLayout(0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, 32));
    // Runs once for each start; the stop has no step that undoes it.
    NiSelectTransformRoutines();
}

// Runs as the engine's stop hook after the other libraries have stopped, so their stop functions
// can still use the factory and the image loader. Without a start before it, it does nothing.
void NiMainLibraryStop()
{
    if (!gbStarted)
        return;
    gbStarted = false;
    // Removal goes by name, so classes registered under several names lose each of them. It has to
    // happen while the factory is still up, before ShutDown below.
    for (const ClassEntry& kEntry : gakClasses)
        NiClassFactory::Unregister(kEntry.m_pcName);
    NiPropertySet::ReleaseDefaults();
    // The start has no step for this value, so it is cleared here to keep a set from one run out
    // of the next.
    NiEffectSet::SetLastShared(nullptr);
    NiImageLoader::ReleaseCurrent();
    NiClassFactory::ShutDown();
    NiScreenGeometryData::DestroyElementPool();
    // The error pixels sit in a static object that lasts until the program ends. Dropping them
    // here frees them with the rest of the engine's data instead of during static destruction. The
    // chosen layout stays.
    NiTexture::ReleaseErrorPixels();
}

// Taken from the size of the table, so it follows when a row is added or removed; it is 70 now. It
// works without a start, as the table is constant.
unsigned NiMainLibraryClassCount() { return sizeof(gakClasses) / sizeof(gakClasses[0]); }

// Valid indices run from 0 to 69: 0 gives NiAlphaAccumulator, and 70 gives null. The index is
// unsigned, so a negative number passed in becomes a large one and gives null too. The string
// belongs to the table and must not be freed.
const char* NiMainLibraryClassName(unsigned uiIndex)
{
    return uiIndex < NiMainLibraryClassCount() ? gakClasses[uiIndex].m_pcName : nullptr;
}
