#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/anim/sequence/ni_sequence.h"
#include "engine/core/controller/ni_time_controller.h"

// Sits on an animated root and holds keyframe sequences by name; a sequence
// is either embedded in the manager's file or a reference to a top-level
// object of another file, loaded while reading.
class NiKeyframeManager : public NiTimeController {
    NI_DECLARE_CLASS(NiKeyframeManager);
    NI_DECLARE_CREATE;

public:
    NiKeyframeManager() = default;
    ~NiKeyframeManager() override;

    // Takes a sequence without an owner, replacing one of the same name.
    bool AddSequence(NiSequence* pkSequence, bool bBind);
    bool AddSequenceFromFile(const char* pcFileName, uint32_t uiIndex, const char* pcName);
    static ObjectRef<NiSequence> CreateSequenceFromFile(const char* pcFileName, uint32_t uiIndex,
                                                        const char* pcName);
    NiSequence* GetSequenceByName(const char* pcName) const;
    uint32_t GetSequenceCount() const { return static_cast<uint32_t>(m_kSequencesByName.size()); }
    const std::map<std::string, ObjectRef<NiSequence>>& GetSequences() const { return m_kSequencesByName; }

    void Start(float fTime) override;
    void Stop() override;
    void Update(float fTime) override;
    void SetTarget(NiObjectNET* pkTarget) override;
    bool IsTransformController() const override;
    bool ModifiesGeometry() const override;
    bool SupportsSequences() const override;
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
    // An embedded sequence of an old file, as read before its links resolve.
    struct OldSequence {
        std::string m_kName;
        bool m_bNamed = false;
        uint32_t m_uiTimingIndex = 0;
        std::vector<std::string> m_kTargetNames;
        std::vector<bool> m_kTargetNamed;
    };

    // Clears the owner of every sequence this manager owns.
    void DisownSequences();
    void Enter(NiSequence* pkSequence);
    void BindAll();
    void ReadOldEntry(NiObjectStream& kStream);
    void ResolveOldEntries(NiObjectStream& kStream);

    std::map<std::string, ObjectRef<NiSequence>> m_kSequencesByName;
    uint32_t m_uiLinkedSequences = 0;
    std::vector<OldSequence> m_kOldSequences;
};
