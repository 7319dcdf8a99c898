#pragma once

#include <array>

#include "engine/core/object/object_ref.h"
#include "game/environment/sky/sky_config.h"

class NiBillboardNode;
class NiNode;
class NiTexture;
class NiTriShape;

// One sun, moon or other celestial object: up to four camera-facing squares
// (back, glow, flare and shape, drawn in that order) and an optional model
// under a node that moves along the object's orbit.
class CelestialObject {
public:
    // Reads the model (when the object names one) and, for an object that
    // does not orbit, fixes its angle and position at time 0.
    CelestialObject(const CelestialConfig& config, const std::string& dataPath);
    ~CelestialObject();
    CelestialObject(const CelestialObject&) = delete;
    CelestialObject& operator=(const CelestialObject&) = delete;

    // Builds the node, the billboard and the layers.
    void Build();
    // Detaches the node from its parent.
    void Detach();

    NiNode* Node() const { return node_; }
    NiNode* Model() const { return model_; }
    bool HasModel() const { return model_ != nullptr; }
    bool Orbits() const { return config_.orbits; }
    bool RenderAfterClouds() const { return config_.renderAfterClouds; }
    float Angle() const { return angle_; }
    float EclipticAngle() const { return config_.eclipticAngle; }
    float Distance() const { return config_.distance; }
    const NiVec3& Position() const { return position_; }
    NiTriShape* Layer(CelestialLayer layer) const { return layers_[layer]; }

    // The orbit angle at a time of day.
    void MoveTo(float timeOfDay);
    // Writes each layer's scheduled colour when it differs from the layer's
    // first vertex.
    void UpdateColours(float stormStrength);
    // Places the node at the orbit position.
    void Place();
    void MultiplyAlphas(float factor);

private:
    void BuildLayer(CelestialLayer layer);
    void LoadModel(const std::string& dataPath);

    CelestialConfig config_;
    ObjectRef<NiNode> node_;
    ObjectRef<NiBillboardNode> billboard_;
    ObjectRef<NiNode> model_;
    std::array<ObjectRef<NiTriShape>, kCelestialLayerCount> layers_;
    std::array<ObjectRef<NiTexture>, kCelestialLayerCount> textures_;
    NiVec3 position_;
    float angle_ = 0.0f;
};
