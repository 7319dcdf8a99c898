#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/controller/ni_time_controller.h"

class NiControllerSequence;

// Sits on the root of an animated scene graph, owns its controller
// sequences, indexes them by name and binds them to the objects below the
// root after loading.
class NiControllerManager : public NiTimeController {
    NI_DECLARE_CLASS(NiControllerManager);
    NI_DECLARE_CREATE;

public:
    NiControllerManager();
    ~NiControllerManager() override;

    // Takes a sequence without an owner into the first free slot.
    bool AddSequence(NiControllerSequence* pkSequence);
    NiControllerSequence* GetSequenceByName(const char* pcName) const;
    uint32_t GetSequenceCount() const;
    // Every sequence slot, the empty ones too.
    const std::vector<ObjectRef<NiControllerSequence>>& GetSequences() const { return m_kSequences; }
    bool GetAccumulate() const { return m_bAccumulate; }
    void SetAccumulate(bool bAccumulate) { m_bAccumulate = bAccumulate; }

    void Start(float fTime) override;
    void Stop() override;
    void Update(float fTime) override;
    void SetTarget(NiObjectNET* pkTarget) override;
    void BlendUpdate(float fTime, float fWeight, bool bReset) override;
    bool TargetIsValid() const override;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void DetachLinks() override;
    void Describe(NiTextList& kTexts) const override;
    void FixCopy(NiCopyContext& kContext) const override;
    void AfterLinks(NiObjectStream& kStream) override;

private:
    // Clears the owner of every sequence this manager owns.
    void DisownSequences();
    // A sequence holding its own manager would keep both alive for good.
    bool ListedByOwnSequence() const;

    std::vector<ObjectRef<NiControllerSequence>> m_kSequences;
    std::unordered_map<std::string, uint32_t> m_kSequenceIndex;
    bool m_bAccumulate = false;
};
