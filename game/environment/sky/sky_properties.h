#pragma once

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_z_buffer_property.h"

class NiGeometry;
class NiTexture;

// The render properties the sky, the weather and their meshes are made with.

// The texture as base map (none: vertex colours only), modulated.
NiTexturingProperty* NewBaseTexturing(NiTexture* texture, NiTextureSlot::FilterMode filter,
                                      NiTextureSlot::ClampMode clamp = NiTextureSlot::WRAP_S_WRAP_T);
// Alpha blending with the two factors; noSort keeps it out of the sorted draws.
NiAlphaProperty* NewBlending(NiAlphaProperty::AlphaFunction source, NiAlphaProperty::AlphaFunction destination,
                             bool noSort);
NiVertexColorProperty* NewVertexColours(NiVertexColorProperty::SourceVertexMode source,
                                        NiVertexColorProperty::LightingMode lighting);
// Vertex colours as the emitted light, nothing else lighting the geometry.
NiVertexColorProperty* NewEmissiveVertexColours();
NiZBufferProperty* NewDepth(bool test, bool write);

// Particles among the world: blended, lit by their vertex colours alone,
// depth tested but not written.
void AddParticleProperties(NiGeometry* geometry);
