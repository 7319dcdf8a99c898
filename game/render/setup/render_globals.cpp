/*
 * Defines the shared render objects as namespace-level variables. The references start empty, so
 * code that reads them before the set-up has filled them must expect null. Objects in one source
 * file are destroyed in reverse order of definition, which makes the renderer reference the last
 * to go; keep it first.
 */
#include "game/render/setup/render_globals.h"

#include "engine/core/property/ni_fog_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_shade_property.h"
#include "engine/core/property/ni_specular_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_wireframe_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "game/render/sorting/brenmor_accumulator.h"
#include "game/render/textures/archive_image_loader.h"

ObjectRef<NiDX9Renderer> gspRenderer;
ObjectRef<BrenmorAccumulator> gspAccumulator;
ObjectRef<NiNode> gspScene;
ObjectRef<NiWireframeProperty> gspWireframeProperty;
ObjectRef<NiSpecularProperty> gspSpecularProperty;
ObjectRef<NiVertexColorProperty> gspVertexColorProperty;
ObjectRef<NiShadeProperty> gspShadeProperty;
ObjectRef<NiFogProperty> gspFogProperty;
ObjectRef<NiMaterialProperty> gspMaterialProperty;
ObjectRef<NiCamera> gspCamera;
ObjectRef<NiNode> gspCameraNode;
// A plain pointer that keeps nothing alive, so it must be cleared when its camera goes.
NiCamera* gpActiveCamera = nullptr;
ObjectRef<ArchiveImageLoader> gspImageLoader;
bool gbScreenshotRequested = false;
