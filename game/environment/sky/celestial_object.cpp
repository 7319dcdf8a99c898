/*
 * Builds and animates one celestial object from its configuration. The constructor loads textures
 * and the optional model, and Build then assembles them under a node: the layer squares go below a
 * billboard, the model directly below the node. For each step of time MoveTo has to run first,
 * because UpdateColours and Place both work from the angle it stores. A layer with scale 0 has no
 * shape, and the later methods skip it.
 */
#include "game/environment/sky/celestial_object.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/node/ni_billboard_node.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/texture/ni_texture.h"
#include "game/environment/sky/sky_mesh.h"
#include "game/environment/sky/sky_properties.h"
#include "game/environment/sky/sky_textures.h"
#include "game/render/setup/render_setup.h"
#include "game/render/textures/archive_image_loader.h"
#include "game/world/fixtures/fixture_slots.h"
#include "game/world/scene/render_group.h"
#include "game/world/scene/scene_helpers.h"
#include "util/archive/archive_file.h"
#include "util/text/file_names.h"

namespace {

constexpr int kLayerCells = 2;
constexpr int kSkyRenderGroup = 12;
constexpr int kModelRenderGroup = 0;
constexpr CelestialLayer kBuildOrder[] = {kBackLayer, kGlowLayer, kFlareLayer, kShapeLayer};

// A square of n by n cells of side s each, centred by its translation.
ObjectRef<NiTriShape> BuildLayerQuad(int n, float s, const NiRGBA& colour) {
    std::vector<NiVec3> vertices;
    std::vector<NiRGBA> colours;
    std::vector<NiPoint2> uv;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            // The grid starts at the origin and grows to n × s, with texture coordinates running
            // from 0 to 1 across the whole square rather than per cell.
            vertices.push_back({static_cast<float>(i) * s, static_cast<float>(j) * s, 0.0f});
            colours.push_back(colour);
            uv.push_back({static_cast<float>(i) / static_cast<float>(n), static_cast<float>(j) / static_cast<float>(n)});
        }
    }
    std::vector<std::uint16_t> triangles;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // k is the cell's first corner and t the vertex one row further on. For n = 2 the
            // first cell has k = 0 and t = 3, giving the triangles 3, 0, 1 and 1, 4, 3.
            const int k = j * (n + 1) + i;
            const int t = k + n + 1;
            for (int index : {t, k, k + 1, k + 1, t + 1, t}) triangles.push_back(static_cast<std::uint16_t>(index));
        }
    }
    ObjectRef<NiTriShape> shape =
        CreateTriShape(static_cast<std::uint16_t>(vertices.size()), vertices.data(), nullptr, colours.data(), uv.data(),
                       static_cast<std::uint16_t>(triangles.size() / 3), triangles.data());
    // Two cells of side 50 span 0 to 100, so the shape moves by −50 on both axes and the billboard
    // turns it about its middle.
    const float half = -static_cast<float>(n) * s / 2.0f;
    shape->SetTranslation(half, half, 0.0f);
    SetRenderGroupRecursive(shape, kSkyRenderGroup);
    shape->AddProperty(NewEmissiveVertexColours());
    return shape;
}

}  // namespace

CelestialObject::CelestialObject(const CelestialConfig& config, const std::string& dataPath) : config_(config) {
    for (int l = 0; l < kCelestialLayerCount; ++l) {
        const std::string& texture = config_.layers[static_cast<std::size_t>(l)].texture;
        if (!texture.empty()) textures_[static_cast<std::size_t>(l)] = LoadSkyTexture(SkyTexturePath(dataPath, texture), false);
    }
    if (!config_.nif.empty()) LoadModel(dataPath);
    // A fixed object gets its place here once; MoveTo and Place leave it alone afterwards.
    if (!config_.orbits) {
        angle_ = CelestialAngleAt(0.0f, config_.elevationAtMidnight);
        position_ = CelestialPosition(angle_, config_.eclipticAngle, config_.azimuth, config_.distance);
    }
}

CelestialObject::~CelestialObject() { Detach(); }

// Each failure returns early and leaves model_ null, so the object still works with its layers
// alone.
void CelestialObject::LoadModel(const std::string& dataPath) {
    // Set before the model is parsed, and not put back afterwards: the shared image loader keeps
    // this folder.
    if (Rendering().imageLoader) Rendering().imageLoader->SetSearchFolder(dataPath.c_str());
    ArchiveFile archive;
    if (!archive.Open(SkyTexturePath(config_.nifDataPath, config_.nif).c_str(), false)) return;
    char entry[kReplaceExtensionBufferSize];
    // The archive is named after the configured file, while the entry inside it has the same name
    // with the extension nif.
    ChangeFileExtension(config_.nif.c_str(), "nif", entry, sizeof entry);
    std::uint32_t size = 0;
    const std::uint8_t* bytes = archive.ReadEntry(entry, &size);
    if (bytes == nullptr || size == 0) return;
    NiObjectStream stream;
    if (!stream.LoadBuffer(reinterpret_cast<const char*>(bytes), size)) return;
    auto* node = NiDynamicCast<NiNode>(stream.GetTopObject(0));
    if (node == nullptr) return;
    model_ = node;
    // The sign of the configured scale is dropped, so −2 gives the same size as 2.
    model_->m_fLocalScale = std::fabs(config_.nifScale);
    SetRenderGroupRecursive(model_, kModelRenderGroup);
}

// Can be called again: the old node leaves its parent first and a new tree replaces it. The caller
// then has to attach the new node, since Build gives it no parent.
void CelestialObject::Build() {
    Detach();
    node_ = new NiNode;
    billboard_ = new NiBillboardNode;
    billboard_->SetMode(NiBillboardNode::RIGID_FACE_CAMERA);
    node_->AddChild(billboard_);
    for (CelestialLayer layer : kBuildOrder) BuildLayer(layer);
    // Hung beside the billboard, not below it, so the model keeps its own orientation instead of
    // facing the camera.
    if (model_) node_->AddChild(model_);
    if (!config_.orbits) node_->m_localTranslate = position_;
}

void CelestialObject::BuildLayer(CelestialLayer layer) {
    const CelestialLayerConfig& c = config_.layers[layer];
    // Cleared before the scale test, so a rebuild cannot leave a shape from the earlier tree in
    // the array.
    layers_[layer] = nullptr;
    if (c.scale == 0.0f) return;
    ObjectRef<NiTriShape> shape = BuildLayerQuad(kLayerCells, c.scale, c.colours.base);
    shape->AddProperty(NewBaseTexturing(textures_[layer], NiTextureSlot::FILTER_BILERP));
    shape->AddProperty(NewBlending(static_cast<NiAlphaProperty::AlphaFunction>(c.sourceBlend),
                                   static_cast<NiAlphaProperty::AlphaFunction>(c.destBlend), true));
    billboard_->AddChild(shape);
    layers_[layer] = shape;
}

void CelestialObject::Detach() { DetachFromParent(node_); }

void CelestialObject::MoveTo(float timeOfDay) {
    if (config_.orbits) angle_ = CelestialAngleAt(timeOfDay, config_.elevationAtMidnight);
}

void CelestialObject::UpdateColours(float stormStrength) {
    for (int l = 0; l < kCelestialLayerCount; ++l) {
        NiTriShape* shape = layers_[static_cast<std::size_t>(l)];
        NiGeometryData* data = shape != nullptr ? shape->GetModelData() : nullptr;
        if (data == nullptr || data->GetColors() == nullptr) continue;
        const std::optional<NiRGBA> target =
            CelestialLayerColour(static_cast<CelestialLayer>(l), config_.dayObject, angle_,
                                 config_.layers[static_cast<std::size_t>(l)].colours, stormStrength);
        // Vertex 0 stands for the whole layer, which avoids rewriting equal colours. A layer
        // without a target keeps what it has. Once MultiplyAlphas has changed an alpha, the
        // comparison fails and the scheduled colour is written again.
        if (target && !(*target == data->GetColors()[0])) SetAllVertexColours(shape, *target);
    }
}

void CelestialObject::Place() {
    if (!config_.orbits) return;
    // The position is kept even before Build has made a node, so Position() follows the orbit
    // either way.
    position_ = CelestialPosition(angle_, config_.eclipticAngle, config_.azimuth, config_.distance);
    if (node_) node_->m_localTranslate = position_;
}

// Scales the alphas already in the vertices, so it has to follow UpdateColours, and repeated calls
// multiply up: 0.5 twice leaves a quarter.
void CelestialObject::MultiplyAlphas(float factor) {
    for (NiTriShape* shape : layers_) {
        if (shape != nullptr) MultiplyVertexAlphas(shape, factor);
    }
}
