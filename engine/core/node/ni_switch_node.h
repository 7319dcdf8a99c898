#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/scene/ni_node.h"

// A node that shows exactly one child, the active one, chosen by index. With
// m_bUpdateOnlyActive set, only the active child is updated; a child switched
// to since the last update is caught up before it is drawn.
class NiSwitchNode : public NiNode {
    NI_DECLARE_CLASS(NiSwitchNode);
    NI_DECLARE_CREATE;

public:
    enum : uint16_t { UPDATE_ONLY_ACTIVE = 0x0001 };

    NiSwitchNode();
    ~NiSwitchNode() override = default;

    // Set directly by the owner; -1 shows nothing.
    int32_t m_iIndex = -1;

    bool GetUpdateOnlyActive() const { return (m_usSwitchFlags & UPDATE_ONLY_ACTIVE) != 0; }
    void SetUpdateOnlyActive(bool bOnly);
    // The active child, or null.
    NiAVObject* GetActiveChild() const;
    uint32_t GetUpdateStamp() const { return m_uiUpdateStamp; }
    uint32_t GetChildStamp(uint32_t uiIndex) const
    {
        return uiIndex < m_kChildStamps.size() ? m_kChildStamps[uiIndex] : 0;
    }
    // Brings every child whose stamp is behind up to date.
    void CatchUpChildren();

    void AddChild(NiAVObject* pkChild, bool bFirstFree = false) override;
    ObjectRef<NiAVObject> RemoveChildAt(uint32_t uiIndex) override;
    ObjectRef<NiAVObject> ReplaceChildAt(uint32_t uiIndex, NiAVObject* pkChild) override;

    void UpdateDown(float fTime, bool bRunControllers) override;
    void UpdateDownSelective(float fTime) override;
    void UpdateDownRigid(float fTime) override;
    void RunControllers(float fTime) override;
    void ComputeWorldBound() override;
    void ComputeModelBound() override;
    void AppendVisible(NiCamera& kCamera) override;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

protected:
    void CopyMembers(NiSwitchNode* pkCopy, NiCopyContext& kContext) const;
    // Updates a child whose stamp is behind with the last update's time.
    void CatchUp(uint32_t uiIndex);
    void UpdateActiveSelective(float fTime, bool bRigidOnly);

private:
    void ChildSetChanged();
    // Marks the child as updated at the current stamp.
    void SetStamp(uint32_t uiIndex);
    void CheckActiveAfterRemoval();

    uint16_t m_usSwitchFlags = UPDATE_ONLY_ACTIVE;
    float m_fLastTime = 0.0f;
    uint32_t m_uiUpdateStamp = 1;
    std::vector<uint32_t> m_kChildStamps;
    bool m_bLastRunControllers = true;
};
