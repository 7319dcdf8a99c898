#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/container/ni_ptr_roster.h"
#include "engine/core/math/ni_sphere.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_av_object.h"

class NiDynamicEffect;
class NiEffectSet;

// The interior object of a scene graph: an ordered array of child slots
// (empty slots allowed) and the dynamic effects it carries for its subtree.
class NiNode : public NiAVObject {
    NI_DECLARE_CLASS(NiNode);
    NI_DECLARE_CREATE;

public:
    explicit NiNode(uint32_t uiChildCapacity = 0);
    ~NiNode() override;

    // While 1, saving, enlisting and copying leave out app-culled children.
    static void SetCulledSkipMode(uint32_t uiMode) { ms_uiCulledSkipMode = uiMode; }
    static uint32_t GetCulledSkipMode() { return ms_uiCulledSkipMode; }

    // One past the highest filled slot.
    uint32_t GetArrayCount() const { return static_cast<uint32_t>(m_kChildren.size()); }
    // The number of filled slots.
    uint32_t GetChildCount() const { return m_uiChildCount; }
    NiAVObject* GetChildAt(uint32_t uiIndex) const;
    void RemoveAllChildren();

    virtual void AddChild(NiAVObject* pkChild, bool bFirstFree = false);
    virtual ObjectRef<NiAVObject> RemoveChild(NiAVObject* pkChild);
    virtual ObjectRef<NiAVObject> RemoveChildAt(uint32_t uiIndex);
    virtual ObjectRef<NiAVObject> ReplaceChildAt(uint32_t uiIndex, NiAVObject* pkChild);
    // Recomputes the bounds of this node and every ancestor.
    virtual void PropagateBoundUp();

    // Effects: plain pointers, head first; each effect lists this node back.
    void AddEffect(NiDynamicEffect* pkEffect);
    void RemoveEffect(NiDynamicEffect* pkEffect);
    void RemoveAllEffects();
    uint32_t GetEffectCount() const { return m_kEffects.GetSize(); }
    NiDynamicEffect* GetEffectAt(uint32_t uiIndex) const { return m_kEffects.GetAt(uiIndex); }
    bool HasEffect(const NiDynamicEffect* pkEffect) const { return m_kEffects.Contains(pkEffect); }

    // The node's effects laid over the parent's set (see RefreshEffectState).
    ObjectRef<NiEffectSet> ApplyEffects(NiEffectSet* pkParentSet, bool bCopy) const;
    // The effect state that reaches this node's children.
    ObjectRef<NiEffectSet> GatherEffectState() const;

    const NiSphere& GetModelBound() const { return m_kModelBound; }

    void RunControllers(float fTime) override;
    void ComputeModelBound() override;
    void BakeTransform(const NiMat3x3& kRotate, const NiVec3& kTranslate, bool bRelative) override;
    NiAVObject* FindByName(const char* pcName) override;
    void ComputeSelectiveFlags(bool& bSelectiveUpdate, bool bSelectiveTransforms,
                               bool& bRigid) override;
    void UpdateDown(float fTime, bool bRunControllers) override;
    void UpdateDownSelective(float fTime) override;
    void UpdateDownRigid(float fTime) override;
    void PushPropertyState(NiPropertySet* pkSet) override;
    void PushEffectState(NiEffectSet* pkSet) override;
    void AppendVisible(NiCamera& kCamera) override;
    void DropRendererData(NiRenderer* pkRenderer) override;
    void ComputeWorldBound() override;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void DetachLinks() override;
    void Describe(NiTextList& kTexts) const override;
    void FixCopy(NiCopyContext& kContext) const override;

protected:
    void CopyMembers(NiNode* pkCopy, NiCopyContext& kContext) const;
    // Whether the culled-skip mode leaves this child out.
    static bool SkipsChild(const NiAVObject* pkChild);
    // Merges one child's bound into the node's world bound.
    void MergeChildBound(const NiAVObject& kChild, bool& bFirst);

private:
    // An effect's unaffected-node list names the node by a plain pointer; the
    // node keeps the effects that name it, so that it leaves their lists when
    // it goes.
    friend class NiDynamicEffect;
    void NoteUnaffectedBy(NiDynamicEffect* pkEffect);
    void ForgetUnaffectedBy(NiDynamicEffect* pkEffect);

    static uint32_t ms_uiCulledSkipMode;

    std::vector<ObjectRef<NiAVObject>> m_kChildren;
    uint32_t m_uiChildCount = 0;
    // Head first; not counted.
    NiPtrRoster<NiDynamicEffect> m_kEffects;
    // The effects whose unaffected-node lists name this node; not counted.
    std::unordered_set<NiDynamicEffect*> m_kUnaffectedBy;
    NiSphere m_kModelBound;
};
