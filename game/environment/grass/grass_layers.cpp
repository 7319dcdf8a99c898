/*
 * Keeps a window of grass cells around a position for each layer and builds at most one new cell
 * per update, nearest first. An update frees the cells that left the window, then tries the
 * offsets in turn until one cell is built: its blades are planned from the zone's maps, sized,
 * placed, shaded and gathered into geometry. Records, node and texture of a layer live in one
 * shared array. A record's number is also its child slot under the layer node, with a second slot
 * kGrassCellRecords further on for grass beneath a floor. The layer node has to exist before a
 * cell is built, which UpdateGrass sees to.
 */
#include "game/environment/grass/grass_layers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_stencil_property.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_dynamic_data.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/environment/grass/grass_blades.h"
#include "game/environment/grass/grass_meshes.h"
#include "game/environment/grass/grass_plan.h"
#include "game/environment/grass/grass_types.h"
#include "game/render/sorting/accumulator_extra_data.h"
#include "game/world/fade/distance_fade.h"
#include "game/world/fixtures/fixture_slots.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/object_floor.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/terrain_heights.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_coordinates.h"
#include "game/world/zones/zone_features.h"
#include "game/world/zones/zone_set.h"
#include "platform/runtime/crt_rand.h"
#include "util/text/bounded_text.h"
#include "util/text/file_names.h"

namespace {

constexpr uint16_t kLayerAlphaFlags = 0x32ED;
constexpr uint8_t kAlphaTestWithoutZone = 12;
constexpr uint16_t kZTestAndWrite = 3;
// Cells up to two away in x and y belong to the window, 5 by 5 or 25 cells, matching the offsets
// in kCellOrder.
constexpr int kWindowReach = 2;
constexpr float kSquareSize = 256.0f;
constexpr float kFineSquareSize = 128.0f;
constexpr int kFineResolution = 512;
constexpr float kShadeFloor = 0.35f;
constexpr float kFadeStart = 1536.0f;
constexpr float kFadeEnd = 2560.0f;
constexpr float kGrassEmissive = 0.0625f;
constexpr int32_t kFloorSquareOrder = 1;
constexpr int kFirstMeshNumber = 10;
constexpr int kLastMeshNumber = 19;
// Nearest first.
constexpr int kCellOrder[kGrassCellRecords][2] = {
    {0, 0},   {1, 0},   {0, 1},  {-1, 0}, {0, -1}, {1, 1},   {1, -1}, {-1, 1},  {-1, -1},
    {0, 2},   {2, 0},   {0, -2}, {-2, 0}, {-1, 2}, {1, 2},   {-1, -2}, {1, -2}, {2, -1},
    {2, 1},   {-2, -1}, {-2, 1}, {-2, -2}, {2, 2}, {-2, 2},  {2, -2}};

// A record is taken by its cell, whatever the cell's numbers: cell (0, 0) at
// the world's corner is a cell like any other.
struct GrassCellRecord {
    // Cell numbers count in world coordinates, so they stay valid when ShiftGrass moves the scene.
    int iCellX = 0;
    int iCellY = 0;
    bool bTaken = false;
    bool IsFree() const { return !bTaken; }
};

struct GrassLayer {
    // Null until the first update and again after a reset. Child r holds the open grass of record
    // r, child kGrassCellRecords + r its grass under a floor.
    ObjectRef<NiNode> spNode;
    std::array<GrassCellRecord, kGrassCellRecords> kCells;
    ObjectRef<NiTexturingProperty> spTexture;
};

// Built on first use and shared by every function here; the index is not checked, so callers pass
// a layer below kGrassLayers.
std::array<GrassLayer, kGrassLayers>& Layers()
{
    static std::array<GrassLayer, kGrassLayers> s_kLayers;
    return s_kLayers;
}

const GrassSet& LayerSet(int iLayer) { return RegionFeatures().grass[size_t(iLayer)]; }

bool ZoneDataLoaded(int iLayer) { return LayerSet(iLayer).texture[0] != '\0'; }

// Positions beyond any world (a hostile service's, or not a number) fall on
// the farthest cell this side of them instead of overflowing the conversion;
// no zone lies there, so such a cell is never built.
int CellOf(float fValue)
{
    constexpr float kFarthest = 16777216.0f;
    // Not-a-number would pass through the clamp, since every comparison with it is false, so it is
    // turned into 0 first. The limit is 2^24, well inside the range of int.
    const float fInside = std::isnan(fValue) ? 0.0f : std::clamp(fValue, -kFarthest, kFarthest);
    return int(std::trunc(fInside)) / int(kGrassCellSize);
}

// Takes the geometry out of the distance fade before the slot lets go of it, as the slot may hold
// the last reference. A slot past the end of the child array is ignored: a floor slot is filled
// only when a cell has grass under a floor.
void DropChild(NiNode& kNode, uint32_t uiSlot)
{
    if (uiSlot >= kNode.GetArrayCount())
        return;
    if (auto* pkGeometry = NiDynamicCast<NiGeometry>(kNode.GetChildAt(uiSlot)))
        if (DistanceFadeRegister* pkFade = GetDistanceFadeRegister())
            pkFade->UnregisterGeometry(pkGeometry);
    kNode.ReplaceChildAt(uiSlot, nullptr);
}

// Hangs a new node for the layer under the grass root, with the render state that its cells share,
// and loads the blade meshes.
void MakeLayerNode(int iLayer)
{
    GrassLayer& kLayer = Layers()[size_t(iLayer)];
    kLayer.spNode = new NiNode;
    gspGrassRoot->AddChild(kLayer.spNode);
    auto* pkAlpha = new NiAlphaProperty;
    pkAlpha->SetFlags(kLayerAlphaFlags);
    // Read once, when the node is made; a later change of the zone's value takes effect only after
    // a reset and a new node.
    pkAlpha->SetTestRef(ZoneDataLoaded(iLayer) ? uint8_t(LayerSet(iLayer).alphaTest) : kAlphaTestWithoutZone);
    kLayer.spNode->AddProperty(pkAlpha);
    auto* pkColours = new NiVertexColorProperty;
    // The shaded colour of each blade replaces the material's ambient and diffuse colour, while
    // the emissive part still comes from the material.
    pkColours->m_eSource = NiVertexColorProperty::SOURCE_AMB_DIFF;
    pkColours->m_eLighting = NiVertexColorProperty::LIGHTING_E_A_D;
    kLayer.spNode->AddProperty(pkColours);
    auto* pkDepth = new NiZBufferProperty;
    pkDepth->SetFlags(kZTestAndWrite);
    kLayer.spNode->AddProperty(pkDepth);
    char acPlain[64];
    char acMarchfall[80];
    // Mesh numbers must run without a gap, because the first one absent from either folder ends
    // the loop. Number 10 goes to slot 0 and number 19 to slot 9.
    for (int k = kFirstMeshNumber; k <= kLastMeshNumber; ++k) {
        FormatBounded(acPlain, sizeof(acPlain), "zones/textures/grass%02d.nif", k);
        FormatBounded(acMarchfall, sizeof(acMarchfall), "marchfall/zones/textures/grass%02d.nif", k);
        if (!FileExists(acPlain) || !FileExists(acMarchfall))
            break;
        LoadGrassMesh(k - kFirstMeshNumber, acMarchfall);
    }
}

// The blade's sizes: one scale draw, or a draw per random part.
void DrawSizes(const GrassType& kType, float& fHeight, float& fWidth, float& fDepth)
{
    fHeight = float(GrassHeightBase(kType));
    fWidth = float(GrassWidthBase(kType));
    fDepth = float(GrassDepthBase(kType));
    // A common scale keeps the blade's proportions and makes the separate random ranges below
    // unused. With a value of 50 the factor runs from 1.00 to 1.49.
    if (const int iScale = GrassScaleRandom(kType); iScale != 0) {
        const float fFactor = 1.0f + float(CrtRand() % iScale) * 0.01f;
        fHeight *= fFactor;
        fWidth *= fFactor;
        fDepth *= fFactor;
        return;
    }
    // Each range is tested for zero because it is the divisor of the remainder. A range of 20 adds
    // 0 to 19.
    if (GrassHeightRandom(kType) != 0)
        fHeight += float(CrtRand() % GrassHeightRandom(kType));
    if (GrassWidthRandom(kType) != 0)
        fWidth += float(CrtRand() % GrassWidthRandom(kType));
    if (GrassDepthRandom(kType) != 0)
        fDepth += float(CrtRand() % GrassDepthRandom(kType));
}

// Tints the type's colour with the zone's shade at the blade's map sample. An index beyond the
// shade map counts as shade 0, which is dark but not black because of the floor.
NiRGBA Shaded(const GrassType& kType, const ZoneSlot& kZone, size_t uiMapIndex)
{
    const uint8_t ucShade = uiMapIndex < kZone.shadeMap.size() ? kZone.shadeMap[uiMapIndex] : 0;
    float afFactors[3];
    for (int c = 0; c < 3; ++c) {
        // 768 bytes are 256 entries of three channels, so with a full palette any shade byte finds
        // its entry. With a shorter one the byte itself serves as a grey for all three channels.
        const float fShade = kZone.shadePalette.size() >= 768 ? float(kZone.shadePalette[3 * size_t(ucShade) + c])
                                                              : float(ucShade);
        // Shade 0 gives 0.35, and from 166 upwards the sum passes 1 and is cut there.
        afFactors[c] = std::min(1.0f, fShade / 255.0f + kShadeFloor);
    }
    return NiRGBA{float(kType.colours[0]) / 255.0f * afFactors[0], float(kType.colours[1]) / 255.0f * afFactors[1],
                  float(kType.colours[2]) / 255.0f * afFactors[2], 0.0f};
}

NiTriShape* MakeCellGeometry(GrassArrays& kArrays, const GrassCellPlan& kPlan, const char* pcName,
                             const NiVec3& kCentre, NiTexturingProperty* pkTexture)
{
    // Sized for every counted blade; the blades made are the active part.
    const auto usActiveVertices = uint16_t(kArrays.kPositions.size());
    // Both active counts have to be taken before the arrays are resized; afterwards the sizes tell
    // the planned count. If 800 vertices were planned and steep ground left out blades worth 40,
    // 760 are active and the rest is padding.
    const auto usActiveTriangles = uint16_t(kArrays.kTriangles.size() / 3);
    kArrays.kPositions.resize(kPlan.uiVertices);
    kArrays.kTexCoords.resize(kPlan.uiVertices);
    kArrays.kColours.resize(kPlan.uiVertices);
    kArrays.kTriangles.resize(3 * size_t(kPlan.uiTriangles));
    // Every vertex gets the straight-up normal, so lighting does not vary with a blade's direction
    // or the slope.
    const std::vector<NiVec3> kAllNormals(kPlan.uiVertices, NiVec3(0.0f, 0.0f, -1.0f));
    auto* pkShape = new NiTriShape(CreateTriShapeDynamicData(
        uint16_t(kPlan.uiVertices), kArrays.kPositions.data(), kAllNormals.data(), kArrays.kColours.data(),
        kArrays.kTexCoords.data(), uint16_t(kPlan.uiTriangles), kArrays.kTriangles.data(), usActiveVertices,
        usActiveTriangles));
    pkShape->SetName(pcName);
    // The z shift stays 0 because the vertices already carry scene heights.
    pkShape->SetTranslation(kCentre.x, kCentre.y, 0.0f);
    if (pkTexture)
        pkShape->AddProperty(pkTexture);
    auto* pkMaterial = new NiMaterialProperty;
    pkMaterial->SetAmbientColor(NiColor{1.0f, 1.0f, 1.0f});
    pkMaterial->SetDiffuseColor(NiColor{1.0f, 1.0f, 1.0f});
    pkMaterial->SetSpecularColor(NiColor{0.0f, 0.0f, 0.0f});
    pkMaterial->SetEmittance(NiColor{kGrassEmissive, kGrassEmissive, kGrassEmissive});
    pkMaterial->SetAlpha(1.0f);
    pkShape->AddProperty(pkMaterial);
    // Blades are single sheets whose triangles do not all wind the same way, so with only one face
    // drawn parts would vanish from some sides.
    auto* pkBothFaces = new NiStencilProperty;
    pkBothFaces->m_eDrawMode = NiStencilProperty::DRAW_BOTH;
    pkShape->AddProperty(pkBothFaces);
    if (DistanceFadeRegister* pkFade = GetDistanceFadeRegister())
        pkFade->Register(pkShape, kFadeStart, kFadeEnd);
    return pkShape;
}

// A map the zone lacks is empty: no bytes, read as resolution by resolution
// zeros.
const uint8_t* MapBytes(const std::vector<uint8_t>& kMap)
{
    return kMap.empty() ? nullptr : kMap.data();
}

// An absent map counts as full size, so that it does not pull the smaller of the two sizes down to
// zero in BuildGrassCell.
size_t MapSamples(const std::vector<uint8_t>& kMap, int iResolution)
{
    return kMap.empty() ? size_t(iResolution) * size_t(iResolution) : kMap.size();
}

}  // namespace

NiNode* GetGrassLayerNode(int iLayer)
{
    return iLayer >= 0 && iLayer < kGrassLayers ? Layers()[size_t(iLayer)].spNode.Get() : nullptr;
}

// Makes the layer's texture property once; later calls find it and return at once. True also comes
// back when the zone names no texture, with the property still null, so callers must test the
// property too. False means that the file is missing.
bool GetGrassTexture(int iLayer)
{
    GrassLayer& kLayer = Layers()[size_t(iLayer)];
    if (kLayer.spTexture || !ZoneDataLoaded(iLayer))
        return true;
    char acPath[160];
    FormatBounded(acPath, sizeof(acPath),
                  Zones().regionFlags.marchfall == 1 ? "marchfall/zones/textures/%s" : "zones/textures/%s",
                  LayerSet(iLayer).texture);
    if (!FileExists(acPath))
        return false;
    NiTexturePrefs kPrefs;
    kPrefs.m_ePixelLayout = NiTexturePrefs::PREF_LAYOUT_DEFAULT;
    kPrefs.m_eMipMapped = NiTexturePrefs::MIPMAP_YES;
    kPrefs.m_eAlphaFormat = NiTexturePrefs::ALPHA_DEFAULT;
    ObjectRef<NiSourceTexture> spTexture = NiSourceTexture::CreateFromFile(acPath, kPrefs);
    // The blades' texture coordinates need the size, which a texture not yet
    // drawn only knows from its pixels.
    if (spTexture && spTexture->GetWidth() == 0)
        spTexture->LoadPixels();
    kLayer.spTexture = new NiTexturingProperty;
    kLayer.spTexture->SetBaseTexture(spTexture);
    kLayer.spTexture->SetBaseClampMode(3);
    kLayer.spTexture->SetApplyMode(2);
    kLayer.spTexture->SetBaseFilterMode(2);
    return true;
}

// Builds the cell at an offset from the position's cell and returns its record number, or a code
// that tells why nothing was built. The layer node must exist already. The codes returned before
// the record is taken leave it free, so a later update tries the cell again, for example once its
// zone has loaded.
int BuildGrassCell(int iLayer, float fX, float fY, int iDx, int iDy)
{
    GrassLayer& kLayer = Layers()[size_t(iLayer)];
    const int iCellX = CellOf(fX) + iDx;
    const int iCellY = CellOf(fY) + iDy;
    for (const GrassCellRecord& kRecord : kLayer.kCells)
        if (!kRecord.IsFree() && kRecord.iCellX == iCellX && kRecord.iCellY == iCellY)
            return kGrassCellAlreadyBuilt;
    const auto kFree = std::find_if(kLayer.kCells.begin(), kLayer.kCells.end(),
                                    [](const GrassCellRecord& kRecord) { return kRecord.IsFree(); });
    if (kFree == kLayer.kCells.end())
        return kGrassNoFreeRecord;
    const int iRecord = int(kFree - kLayer.kCells.begin());
    const float fCentreX = float(iCellX) * kGrassCellSize + kGrassCellSize / 2;
    const float fCentreY = float(iCellY) * kGrassCellSize + kGrassCellSize / 2;
    const ZoneSlot* pkZone = GetZoneSlot(WldGetZoneSlotAtPoint(fCentreX, fCentreY));
    if (!pkZone || pkZone->loaded == 0)
        return kGrassNoZone;
    // The second test catches a zone without a texture name, for which GetGrassTexture returns
    // true but makes nothing.
    if (!GetGrassTexture(iLayer) || !kLayer.spTexture)
        return kGrassNoTexture;
    const NiTexture* pkTexture = kLayer.spTexture->GetBaseMap() ? kLayer.spTexture->GetBaseMap()->GetTexture() : nullptr;
    const float fTextureWidth = pkTexture ? float(pkTexture->GetWidth()) : 0.0f;
    const float fTextureHeight = pkTexture ? float(pkTexture->GetHeight()) : 0.0f;
    if (fTextureWidth == 0.0f || fTextureHeight == 0.0f)
        return kGrassEmptyTexture;
    const std::vector<uint8_t>& kGrassMap = iLayer == 0 ? pkZone->grassMap : pkZone->grassMap1;
    const std::vector<uint8_t>& kDensityMap = iLayer == 0 ? pkZone->densityMap : pkZone->densityMap1;
    const int iResolution = iLayer == 0 ? pkZone->grassMapSize : pkZone->grassMap1Size;
    // A set's maps are read with the zone (set 0's size also sizes the shade
    // map); a map the zone lacks is empty and reads as zeros.
    if (iResolution == 0 || pkZone->grassMapSize == 0)
        return kGrassNoMaps;

    const GrassSet& kSet = LayerSet(iLayer);
    // The first map square of the cell, two squares before the one holding its centre. A centre
    // 512 units from the zone's origin is in square 2, so the cell starts at square 0.
    const int iSquareX = int(std::trunc(fCentreX - pkZone->originX)) / int(kSquareSize) - 2;
    const int iSquareY = int(std::trunc(fCentreY - pkZone->originY)) / int(kSquareSize) - 2;
    // Reading stops at the end of the shorter map, so grass and density can always be looked up at
    // the same index.
    const GrassMaps kMaps{MapBytes(kGrassMap), MapBytes(kDensityMap), iResolution,
                          std::min(MapSamples(kGrassMap, iResolution), MapSamples(kDensityMap, iResolution))};
    const GrassCellPlan kPlan = PlanGrassCell(kMaps, kSet, iSquareX, iSquareY, kSet.density);
    *kFree = GrassCellRecord{iCellX, iCellY, true};
    // The record stays taken although nothing grows here, so the cell counts as built and is not
    // planned again while it remains in the window.
    if (kPlan.kTypes.empty())
        return iRecord;

    const WorldOrigin& kOrigin = CurrentWorldOrigin();
    // Terrain heights and geometry use scene coordinates, which are world coordinates less the
    // current origin. Zone and floor lookups take world coordinates, so both centres are kept.
    const NiVec3 kSceneCentre(fCentreX - kOrigin.x, fCentreY - kOrigin.y, 0.0f);
    GrassArrays kOpen;
    GrassArrays kUnderFloor;
    kOpen.Reserve(kPlan.uiVertices, kPlan.uiTriangles);
    const bool bFine = iResolution == kFineResolution;
    for (const GrassSample& kSample : kPlan.kSamples) {
        for (uint32_t b = 0; b < kSample.uiBlades; ++b) {
            // The plan keeps the types of all samples in one list, and each sample knows where its
            // own run begins. Types outside 1 to kGrassTypes - 1 make no blade and cost no random
            // draws.
            const int iType = kPlan.kTypes[kSample.uiFirstBlade + b];
            if (iType <= 0 || iType >= kGrassTypes)
                continue;
            const GrassType& kType = kSet.types[size_t(iType)];
            float fHeight = 0.0f, fWidth = 0.0f, fDepth = 0.0f;
            DrawSizes(kType, fHeight, fWidth, fDepth);
            GrassBladeSpot kSpot;
            if (bFine) {
                // At the fine resolution a square is split in two along each axis, and a blade
                // lands anywhere in its 128 unit part. In the cell's first square, part 0 starts
                // at -512 from the centre and part 1 at -384.
                kSpot.fX = float(CrtRand() % 128) + float(2 * kSample.iSquareX + kSample.iSubX - 2 * iSquareX - 4) * kFineSquareSize;
                kSpot.fY = float(CrtRand() % 128) + float(2 * kSample.iSquareY + kSample.iSubY - 2 * iSquareY - 4) * kFineSquareSize;
            } else {
                // The first square starts at -512 from the centre, so its blades fall between -512
                // and -257.
                kSpot.fX = float(CrtRand() % 256) + float(kSample.iSquareX - iSquareX - 2) * kSquareSize;
                kSpot.fY = float(CrtRand() % 256) + float(kSample.iSquareY - iSquareY - 2) * kSquareSize;
            }
            kSpot.fCentreX = kSceneCentre.x;
            kSpot.fCentreY = kSceneCentre.y;
            const float fGround = WldGetTerrainHeight(kSceneCentre.x + kSpot.fX, kSceneCentre.y + kSpot.fY);
            // Size and position are drawn before this test, so a blade left out has still used up
            // its random numbers.
            if (SkipOnSlope(kSceneCentre.x + kSpot.fX, kSceneCentre.y + kSpot.fY))
                continue;
            const float fFloor = GetWorldFloorHeight(fCentreX + kSpot.fX, fCentreY + kSpot.fY, 0.0f);
            // Floor heights grow upwards and scene z downwards, hence the minus sign; 0 counts as
            // no floor. The whole blade has to fit beneath: with a floor at 100 and ground at z
            // -40, a blade 30 high ends at -70 and is under it, while one 80 high ends at -120 and
            // goes with the open grass.
            const bool bUnderFloor = fFloor != 0.0f && fGround > -fFloor && -fFloor < fGround - fHeight;
            AddGrassBlade(bUnderFloor ? kUnderFloor : kOpen, kType, kSpot, fHeight, fWidth, fDepth,
                          Shaded(kType, *pkZone, kSample.uiMapIndex), fTextureWidth, fTextureHeight);
        }
    }
    kLayer.spNode->ReplaceChildAt(uint32_t(iRecord),
                                  MakeCellGeometry(kOpen, kPlan, "ndlgrass floorsquare", kSceneCentre, kLayer.spTexture));
    SetAccumulatorOrder(kLayer.spNode->GetChildAt(uint32_t(iRecord)), kFloorSquareOrder);
    // The second slot is filled only when blades ended up under a floor. UpdateGrass empties both
    // slots together when the record is freed.
    if (!kUnderFloor.kPositions.empty())
        kLayer.spNode->ReplaceChildAt(uint32_t(kGrassCellRecords + iRecord),
                                      MakeCellGeometry(kUnderFloor, kPlan, "ndlgrass pUnderwaterTuft", kSceneCentre,
                                                       kLayer.spTexture));
    return iRecord;
}

// Follows a move of the world origin by (fDx, fDy). Vertices are relative to their cell's centre,
// so moving each cell's translation is enough and no geometry is rebuilt. The node update then
// passes the new positions on.
void ShiftGrass(float fDx, float fDy)
{
    for (GrassLayer& kLayer : Layers()) {
        if (!kLayer.spNode)
            continue;
        for (uint32_t uiSlot = 0; uiSlot < kLayer.spNode->GetArrayCount(); ++uiSlot) {
            if (NiAVObject* pkCell = kLayer.spNode->GetChildAt(uiSlot)) {
                pkCell->m_localTranslate.x -= fDx;
                pkCell->m_localTranslate.y -= fDy;
            }
        }
        kLayer.spNode->RunUpdate(0.0f, false);
    }
}

// Called repeatedly to fill the window, since each call adds one cell at most: an empty window of
// 25 cells needs at least 25 calls. Returns true when a cell was built, including one without any
// blades.
bool UpdateGrass(int iLayer, float fX, float fY)
{
    if (iLayer < 0 || iLayer >= kGrassLayers)
        return false;
    GrassLayer& kLayer = Layers()[size_t(iLayer)];
    // The position (-1, -1) is a signal to clear the layer, not a place. Its geometry leaves the
    // distance fade before the node is dropped, and the next ordinary call makes a new node.
    if (fX == -1.0f && fY == -1.0f) {
        kLayer.kCells = {};
        if (kLayer.spNode) {
            for (uint32_t uiSlot = 0; uiSlot < kLayer.spNode->GetArrayCount(); ++uiSlot)
                DropChild(*kLayer.spNode, uiSlot);
            DetachFromParent(kLayer.spNode);
            kLayer.spNode = nullptr;
        }
        return false;
    }
    if (!gspGrassRoot)
        return false;
    if (!kLayer.spNode)
        MakeLayerNode(iLayer);
    const int iPlayerX = CellOf(fX);
    const int iPlayerY = CellOf(fY);
    bool bChanged = false;
    for (size_t r = 0; r < kLayer.kCells.size(); ++r) {
        GrassCellRecord& kRecord = kLayer.kCells[r];
        // With the player in cell 5, cells 3 to 7 stay on each axis. Freeing comes before
        // building, so that the cells entering the window find records.
        if (kRecord.IsFree() || (std::abs(kRecord.iCellX - iPlayerX) <= kWindowReach &&
                                 std::abs(kRecord.iCellY - iPlayerY) <= kWindowReach))
            continue;
        DropChild(*kLayer.spNode, uint32_t(r));
        DropChild(*kLayer.spNode, uint32_t(kGrassCellRecords + r));
        kRecord = GrassCellRecord{};
        bChanged = true;
    }
    bool bBuilt = false;
    for (const auto& aiOffset : kCellOrder) {
        // Cells that already stand or cannot be built yet are passed over, so one missing zone
        // does not hold up the cells further out.
        if (BuildGrassCell(iLayer, fX, fY, aiOffset[0], aiOffset[1]) >= 0) {
            bBuilt = true;
            break;
        }
    }
    // Both removed and added cells change the node's children, so one refresh at the end covers
    // the two.
    if (bChanged || bBuilt)
        RefreshSceneObject(kLayer.spNode);
    return bBuilt;
}
