/*
 * Builds a quad with corners from (0, 0) to (1, 1) at one depth and gives it the three properties
 * that fix its look, whatever it is drawn over. Callers can add further properties to the returned
 * polygon, as the water detail does with a stencil.
 */
#include "game/environment/water/tint_polygon.h"

#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_z_buffer_property.h"

ObjectRef<NiScreenPolygon> MakeRedTintPolygon(float fDepth) {
    const NiVec3 corners[4] = {{0.0f, 0.0f, fDepth}, {1.0f, 0.0f, fDepth}, {1.0f, 1.0f, fDepth}, {0.0f, 1.0f, fDepth}};
    const NiRGBA white[4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    ObjectRef<NiScreenPolygon> polygon = new NiScreenPolygon(4, corners, nullptr, white);
    NiPropertySet* properties = polygon->GetProperties();
    auto* vertexColour = new NiVertexColorProperty;
    vertexColour->m_eSource = NiVertexColorProperty::SOURCE_IGNORE;
    vertexColour->m_eLighting = NiVertexColorProperty::LIGHTING_E;
    properties->SetProperty(vertexColour);
    auto* depth = new NiZBufferProperty;
    // With the test off, nothing drawn earlier can hide the quad; with writing off, it leaves the
    // stored depths as they were.
    depth->SetZBufferTest(false);
    depth->SetZBufferWrite(false);
    properties->SetProperty(depth);
    auto* material = new NiMaterialProperty;
    material->SetEmittance(NiColor{1.0f, 0.0f, 0.0f});
    properties->SetProperty(material);
    return polygon;
}
