/*
 * Hands out the wireframe property kept in the shared render state.
 */
#include "game/render/scene_wireframe.h"

#include "engine/core/property/ni_wireframe_property.h"
#include "game/render/setup/render_setup.h"

NiWireframeProperty* SceneWireframeProperty() { return Rendering().wireframeProperty; }
