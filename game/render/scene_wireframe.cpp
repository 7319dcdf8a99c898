#include "game/render/scene_wireframe.h"

#include "engine/core/object/object_ref.h"
#include "engine/core/property/ni_wireframe_property.h"

NiWireframeProperty* SceneWireframeProperty()
{
    // provisional: the full version returns the property made with the scene root and switched by the wireframe mode
    static ObjectRef<NiWireframeProperty> s_spProperty = new NiWireframeProperty;
    return s_spProperty;
}
