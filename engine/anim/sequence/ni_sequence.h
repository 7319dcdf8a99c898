#pragma once

#include <vector>

#include "engine/anim/controller/ni_time_controller.h"
#include "engine/anim/sequence/ni_text_key_extra_data.h"
#include "engine/core/object/ni_object.h"

class NiAVObject;
class NiKeyframeManager;

// The keyframe form of an animation: a named list of keyframe controllers,
// each paired with the name of the node it animates, with text keys and the
// index of the controller that times the whole.
class NiSequence : public NiObject {
    NI_DECLARE_CLASS(NiSequence);
    NI_DECLARE_CREATE;

public:
    explicit NiSequence(const char* pcName = nullptr, uint32_t uiCapacity = 12);
    ~NiSequence() override;

    const char* GetName() const { return m_pcName; }
    void SetName(const char* pcName);
    const char* GetFileName() const { return m_pcFileName; }
    void SetFileName(const char* pcFileName);
    uint32_t GetFileIndex() const { return m_uiFileIndex; }
    void SetFileIndex(uint32_t uiIndex) { m_uiFileIndex = uiIndex; }
    uint32_t GetTimingIndex() const { return m_uiTimingIndex; }
    void SetTimingIndex(uint32_t uiIndex) { m_uiTimingIndex = uiIndex; }
    NiTextKeyExtraData* GetTextKeys() const { return m_spTextKeyData; }
    void SetTextKeys(NiTextKeyExtraData* pkKeys) { m_spTextKeyData = pkKeys; }
    NiKeyframeManager* GetOwner() const { return m_pkOwner; }
    void SetOwner(NiKeyframeManager* pkOwner) { m_pkOwner = pkOwner; }
    bool IsActive() const { return m_uiState != 0; }

    uint32_t AddController(const char* pcTargetName, NiTimeController* pkController);
    uint32_t GetControllerCount() const { return static_cast<uint32_t>(m_kControllers.size()); }
    NiTimeController* GetControllerAt(uint32_t uiIndex) const;
    const char* GetTargetNameAt(uint32_t uiIndex) const;
    NiAVObject* GetTargetAt(uint32_t uiIndex) const;

    // Finds each named node below the root; stops at the first name that is
    // not found (targets found so far stay).
    bool Bind(NiAVObject* pkRoot);
    // Sequences stay inactive; nothing plays them.
    void Update(float fTime);

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    void ReadBody(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void DetachLinks() override;
    void WriteBody(NiObjectStream& kStream) const override;
    bool Matches(const NiObject* pkOther) const override;
    void Describe(NiTextList& kTexts) const override;

private:
    void FreeNames();

    char* m_pcName = nullptr;
    char* m_pcFileName = nullptr;
    uint32_t m_uiFileIndex = 0;
    ObjectRef<NiTextKeyExtraData> m_spTextKeyData;
    std::vector<char*> m_kTargetNames;
    std::vector<ObjectRef<NiTimeController>> m_kControllers;
    std::vector<NiAVObject*> m_kTargets;
    uint32_t m_uiTimingIndex = 0;
    NiKeyframeManager* m_pkOwner = nullptr;
    uint32_t m_uiState = 0;
};
