#pragma once

#include <vector>

#include "engine/anim/sequence/ni_sequence_base.h"

class NiAVObject;
class NiKeyframeManager;

// The keyframe form of an animation: a named list of keyframe controllers,
// each paired with the name of the node it animates, with text keys and the
// index of the controller that times the whole.
class NiSequence : public NiSequenceBase {
    NI_DECLARE_CLASS(NiSequence);
    NI_DECLARE_CREATE;

public:
    explicit NiSequence(const char* pcName = nullptr, uint32_t uiCapacity = 12);
    ~NiSequence() override;

    const char* GetFileName() const { return m_pcFileName; }
    void SetFileName(const char* pcFileName);
    uint32_t GetFileIndex() const { return m_uiFileIndex; }
    void SetFileIndex(uint32_t uiIndex) { m_uiFileIndex = uiIndex; }
    uint32_t GetTimingIndex() const { return m_uiTimingIndex; }
    void SetTimingIndex(uint32_t uiIndex) { m_uiTimingIndex = uiIndex; }
    NiKeyframeManager* GetOwner() const { return m_pkOwner; }
    void SetOwner(NiKeyframeManager* pkOwner) { m_pkOwner = pkOwner; }
    bool IsActive() const { return m_uiState != 0; }

    NiAVObject* GetTargetAt(uint32_t uiIndex) const;

    // Finds each named node below the root; stops at the first name that is
    // not found (targets found so far stay).
    bool Bind(NiAVObject* pkRoot);
    // Sequences stay inactive; nothing plays them.
    void Update(float fTime);

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void DetachLinks() override;
    void Describe(NiTextList& kTexts) const override;

protected:
    const char* WrongClassReason() const override;

private:
    char* m_pcFileName = nullptr;
    uint32_t m_uiFileIndex = 0;
    std::vector<NiAVObject*> m_kTargets;
    uint32_t m_uiTimingIndex = 0;
    NiKeyframeManager* m_pkOwner = nullptr;
    uint32_t m_uiState = 0;
};
