#pragma once

class NiWireframeProperty;

// The scene's shared wireframe property (wireframe off), made with the scene
// root; every screen polygon of the interface attaches it.
NiWireframeProperty* SceneWireframeProperty();
