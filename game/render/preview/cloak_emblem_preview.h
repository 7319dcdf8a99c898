#pragma once

#include <memory>

#include "engine/core/object/object_ref.h"

class ModelPreview;
class NiNode;
class NiRenderedTexture;

// The cloak of the emblem picker: a cloak model loaded once, given the chosen
// pattern, colours and insignia and drawn into a render-to-texture preview.
// The window shows the preview's texture as an image of 112 by 160 pixels.
class CloakEmblemPreview {
public:
    static constexpr int kImageWidth = 112;
    static constexpr int kImageHeight = 160;
    static constexpr int kEmblemSkin = 362;
    static constexpr float kDistance = 75.0f;

    CloakEmblemPreview();
    ~CloakEmblemPreview();
    CloakEmblemPreview(const CloakEmblemPreview&) = delete;
    CloakEmblemPreview& operator=(const CloakEmblemPreview&) = delete;

    // Textures the cloak with the pattern in colour a + 8 x b and the insignia
    // and draws it again; nothing without a cloak.
    void ShowEmblem(int pattern, int colourA, int colourB, int insignia);
    // Loads "stylemap/cloak.nif" under a node of its own, prepared for the
    // preview and turned three quarters about z; false (no cloak) when the
    // file is missing, damaged or does not start with a node.
    bool LoadCloakModel();

    NiNode* GetCloak() const { return cloak_; }
    NiRenderedTexture* GetTexture() const;

private:
    std::unique_ptr<ModelPreview> preview_;
    ObjectRef<NiNode> cloak_;
};
