#pragma once

class NiMaterialProperty;
class NiSourceTexture;
class NiTexturingProperty;

// The texturing and material properties that dress tree nodes.

// The texture as base map with filter mode 5.
NiTexturingProperty* NewTreeTexturing(NiSourceTexture* pkTexture);
// Grey diffuse, ambient and emissive colours of the three values, black
// specular.
NiMaterialProperty* NewTreeMaterial(const float afColours[3]);
