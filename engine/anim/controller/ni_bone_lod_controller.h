#pragma once

#include <memory>
#include <vector>

#include "engine/core/controller/ni_time_controller.h"

class NiAVObject;
class NiGeometry;
class NiSkinInstance;

// Switches a skinned figure between levels of detail: which bones stop being
// updated and which skinned shapes, each with its level's skin instance, are
// shown. Nothing happens per frame.
class NiBoneLODController : public NiTimeController {
    NI_DECLARE_CLASS(NiBoneLODController);
    NI_DECLARE_CREATE;

public:
    struct SkinPair {
        NiGeometry* m_pkShape = nullptr;
        ObjectRef<NiSkinInstance> m_spSkinInstance;
    };
    using BoneSet = std::vector<NiAVObject*>;
    using SkinSet = std::vector<SkinPair>;

    NiBoneLODController();
    ~NiBoneLODController() override;

    // Applies a level (-1: none); false when refused.
    bool SetLOD(int32_t iLOD);
    int32_t GetLOD() const { return m_iLOD; }
    uint32_t GetNumLODs() const { return m_uiNumLODs; }
    // Sets levels, bones, skins and shapes of a figure built in code.
    void SetLevels(uint32_t uiNumLODs, std::vector<BoneSet> kBoneSets, std::vector<SkinSet> kSkinSets,
                   std::vector<NiGeometry*> kShapes);

    void Update(float fTime) override;
    bool TargetIsValid() const override;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;
    void FixCopy(NiCopyContext& kContext) const override;
    void AfterLinks(NiObjectStream& kStream) override;

private:
    void ApplyStoredLevel();

    int32_t m_iLOD = -1;
    uint32_t m_uiNumLODs = 0;
    // Absent sets are null.
    std::vector<std::unique_ptr<BoneSet>> m_kBoneSets;
    std::vector<std::unique_ptr<SkinSet>> m_kSkinSets;
    std::vector<NiGeometry*> m_kShapes;
};
