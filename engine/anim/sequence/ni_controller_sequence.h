#pragma once

#include <string>
#include <vector>

#include "engine/anim/sequence/ni_sequence_base.h"

class NiAVObject;
class NiControllerManager;

// A named set of controllers that form one animation, each paired with the
// name of the object it drives ("object", or "object\nPROP\nclass" for a
// property), and the animation's text keys.
class NiControllerSequence : public NiSequenceBase {
    NI_DECLARE_CLASS(NiControllerSequence);
    NI_DECLARE_CREATE;

public:
    NiControllerSequence() = default;
    ~NiControllerSequence() override;

    NiObjectNET* GetTargetAt(uint32_t uiIndex) const;
    NiControllerManager* GetOwner() const { return m_pkOwner; }
    void SetOwner(NiControllerManager* pkOwner) { m_pkOwner = pkOwner; }

    // Finds each controller's target below the root; on success the names
    // are dropped (they are rebuilt from the targets when needed).
    bool Bind(NiAVObject* pkRoot);
    void BuildTargetNames(NiAVObject* pkRoot);
    using NiSequenceBase::FreeTargetNames;
    // Sequences stay inactive; nothing plays them.
    void Update(float fTime);
    // Whether the first controller drives an object already; such a
    // sequence's copy takes the controllers copied with their objects.
    bool ControllersHaveTargets() const;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    void FixCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void DetachLinks() override;

protected:
    const char* WrongClassReason() const override;

private:
    // The names as written: from the targets when the sequence is bound.
    std::vector<std::string> CurrentNames(std::vector<bool>& kPresent) const;
    NiAVObject* OwnerRoot() const;

    std::vector<NiObjectNET*> m_kTargets;
    NiControllerManager* m_pkOwner = nullptr;
    char* m_pcMotionRootName = nullptr;
    NiAVObject* m_pkMotionRoot = nullptr;
};
