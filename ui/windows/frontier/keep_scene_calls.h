#pragma once

#include <cstdint>

// What the keep list asks of the world to build and change keep scenes and
// the components' game objects. Scene numbers are the world's keep records
// (1..19); piece numbers are component indices.
class KeepSceneCalls {
public:
    virtual ~KeepSceneCalls() = default;

    // The frontier keep catalogue.
    virtual bool FrontierDataLoaded() = 0;
    virtual void LoadFrontierData() = 0;
    virtual float PieceBaseScale() = 0;

    virtual float TerrainHeight(float x, float y) = 0;
    virtual void PlayerPosition(float* x, float* y) = 0;
    virtual void ReseatObjectsNear(float x, float y, float range) = 0;
    virtual void AdvanceAnimations(float seconds) = 0;

    // 0 when no scene can be made.
    virtual int CreateScene(int realm, int keepId, std::uint32_t x, std::uint32_t y, std::uint32_t z, int heading,
                            int tier) = 0;
    virtual void DestroyScene(int scene) = 0;
    virtual void SetRealmAndTier(int scene, int realm, int tier) = 0;
    virtual void ClearHookpointMarkers(int scene) = 0;
    virtual void ShowHookpoint(int scene, int piece, int code) = 0;
    virtual void MarkChanged(int scene) = 0;

    virtual void AddPiece(int scene, int piece, int kind, int damageState, float x, float y, float z, float scale,
                          int gameObject) = 0;
    virtual void RemovePiece(int scene, int piece) = 0;
    virtual bool PieceInCollision(int scene, int piece) = 0;
    virtual void SetPieceInCollision(int scene, int piece, bool on) = 0;
    virtual void ApplyDamageStage(int scene, int piece, int stage, bool animate) = 0;
    virtual void ApplyPieceFlag(int scene, int piece, bool on) = 0;
    virtual void SettlePiece(int scene, int piece) = 0;
    virtual void PlayDestruction(int scene, int piece) = 0;
    virtual void ApplyDoor(int scene, int piece, int slot, int state) = 0;

    // The component's game object at (x, y); 0 when none can be made.
    virtual int CreateComponentObject(int objectId, float x, float y, int keepId, int index) = 0;
    virtual void RemoveObject(int object) = 0;
    virtual void PlaceObject(int object, float x, float y, const char* name, int level) = 0;
    virtual void SetObjectLevel(int object, int level) = 0;
};
