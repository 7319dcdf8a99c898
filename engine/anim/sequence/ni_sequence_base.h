#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/sequence/ni_text_key_extra_data.h"
#include "engine/core/controller/ni_time_controller.h"
#include "engine/core/object/ni_object.h"

// What both animation forms keep: a name, the text keys, and a list of
// controllers, each paired with the name of the object it drives. Streamed
// as the text keys' link followed by (target name, controller link) pairs.
class NiSequenceBase : public NiObject {
    NI_DECLARE_CLASS(NiSequenceBase);

public:
    ~NiSequenceBase() override;

    const char* GetName() const { return m_pcName; }
    void SetName(const char* pcName);
    NiTextKeyExtraData* GetTextKeys() const { return m_spTextKeyData; }
    void SetTextKeys(NiTextKeyExtraData* pkKeys) { m_spTextKeyData = pkKeys; }

    uint32_t AddController(const char* pcTargetName, NiTimeController* pkController);
    uint32_t GetControllerCount() const { return static_cast<uint32_t>(m_kControllers.size()); }
    NiTimeController* GetControllerAt(uint32_t uiIndex) const;
    const char* GetTargetNameAt(uint32_t uiIndex) const;

    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void DetachLinks() override;
    // Compares the name and the text keys; each form compares its pairs.
    bool Matches(const NiObject* pkOther) const override;
    void Describe(NiTextList& kTexts) const override;

protected:
    NiSequenceBase() = default;
    NiSequenceBase(const char* pcName, uint32_t uiCapacity);

    void FreeTargetNames();
    void ReadName(NiObjectStream& kStream);
    // Reads the text keys' link and the target names of the pairs.
    void ReadTextKeysAndTargets(NiObjectStream& kStream);
    // The load failure given when a link names an object of the wrong class.
    virtual const char* WrongClassReason() const = 0;

    char* m_pcName = nullptr;
    ObjectRef<NiTextKeyExtraData> m_spTextKeyData;
    std::vector<char*> m_kTargetNames;
    std::vector<ObjectRef<NiTimeController>> m_kControllers;
};
