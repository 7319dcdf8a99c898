#pragma once

#include <cstdint>

#include "engine/core/container/ni_ptr_roster.h"
#include "engine/core/scene/ni_av_object.h"

class NiNode;

// A scene object that changes how other geometry is drawn: the lights and the
// texture effect. It reaches the subtrees of the nodes that carry it (its
// affected nodes, mirrored in their effect lists) except those of its
// unaffected nodes.
class NiDynamicEffect : public NiAVObject {
    NI_DECLARE_CLASS(NiDynamicEffect);

public:
    enum EffectType : uint32_t {
        AMBIENT_LIGHT = 0,
        DIR_LIGHT = 1,
        POINT_LIGHT = 2,
        SPOT_LIGHT = 3,
        TEXTURE_EFFECT = 4,
    };

    ~NiDynamicEffect() override;

    virtual uint32_t GetEffectType() const = 0;

    bool GetSwitch() const { return m_bOn; }
    void SetSwitch(bool bOn) { m_bOn = bOn; }
    uint32_t GetIndex() const { return m_uiIndex; }
    uint32_t GetRevisionID() const { return m_uiRevID; }
    void IncRevisionID() { ++m_uiRevID; }
    uint32_t GetUserWord() const { return m_uiUserWord; }
    void SetUserWord(uint32_t uiWord) { m_uiUserWord = uiWord; }

    // Affected nodes, head first; kept in step with the nodes' effect lists.
    void AddAffectedNode(NiNode* pkNode);
    void RemoveAffectedNode(NiNode* pkNode);
    void ClearAffectedNodes();
    uint32_t GetAffectedNodeCount() const { return m_kAffected.GetSize(); }
    NiNode* GetAffectedNodeAt(uint32_t uiIndex) const { return m_kAffected.GetAt(uiIndex); }

    // Unaffected nodes, head first; a node leaves the list when it goes.
    void AddUnaffectedNode(NiNode* pkNode);
    void RemoveUnaffectedNode(NiNode* pkNode);
    void ClearUnaffectedNodes();
    bool IsUnaffectedNode(const NiNode* pkNode) const;
    uint32_t GetUnaffectedNodeCount() const { return m_kUnaffected.GetSize(); }
    NiNode* GetUnaffectedNodeAt(uint32_t uiIndex) const { return m_kUnaffected.GetAt(uiIndex); }

    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;

protected:
    NiDynamicEffect();
    void CopyMembers(NiDynamicEffect* pkCopy, NiCopyContext& kContext) const;

private:
    static uint32_t ms_uiNextIndex;

    bool m_bOn = true;
    uint32_t m_uiIndex;
    uint32_t m_uiUserWord = 0;
    uint32_t m_uiRevID = 1;
    NiPtrRoster<NiNode> m_kAffected;
    NiPtrRoster<NiNode> m_kUnaffected;
};
