/*
 * Implements the scene interface so that the keep list can drive the 3D world without calling the
 * keep code or the object table itself. The class has no data members, so whatever a step changes
 * lives in the world's own tables, and separate instances would act on the same keeps and objects.
 * Scene numbers and object ids must be held by the caller between steps.
 */
#pragma once

#include "ui/windows/frontier/keep_scene_calls.h"

// The keep list's scene steps done by the world's frontier keep code and
// the object table.
class WorldKeepScene final : public KeepSceneCalls {
public:
    bool FrontierDataLoaded() override;
    void LoadFrontierData() override;
    float PieceBaseScale() override;
    float TerrainHeight(float x, float y) override;
    // Both pointers are written without a check and must be valid.
    void PlayerPosition(float* x, float* y) override;
    void ReseatObjectsNear(float x, float y, float range) override;
    void AdvanceAnimations(float seconds) override;
    int CreateScene(int realm, int keepId, std::uint32_t x, std::uint32_t y, std::uint32_t z, int heading,
                    int tier) override;
    void DestroyScene(int scene) override;
    void SetRealmAndTier(int scene, int realm, int tier) override;
    void ClearHookpointMarkers(int scene) override;
    void ShowHookpoint(int scene, int piece, int code) override;
    void MarkChanged(int scene) override;
    void AddPiece(int scene, int piece, int kind, int damageState, float x, float y, float z, float scale,
                  int gameObject) override;
    void RemovePiece(int scene, int piece) override;
    bool PieceInCollision(int scene, int piece) override;
    void SetPieceInCollision(int scene, int piece, bool on) override;
    void ApplyDamageStage(int scene, int piece, int stage, bool animate) override;
    void ApplyPieceFlag(int scene, int piece, bool on) override;
    void SettlePiece(int scene, int piece) override;
    void PlayDestruction(int scene, int piece) override;
    void ApplyDoor(int scene, int piece, int slot, int state) override;
    // Returns the table id that the three object steps below take, or 0 when no object could be
    // created; they don't test for 0.
    int CreateComponentObject(int objectId, float x, float y, int keepId, int index) override;
    void RemoveObject(int object) override;
    void PlaceObject(int object, float x, float y, const char* name, int level) override;
    void SetObjectLevel(int object, int level) override;
};
