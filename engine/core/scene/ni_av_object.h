#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/math/ni_sphere.h"
#include "engine/core/math/ni_vec3.h"
#include "engine/core/math/ni_xform.h"
#include "engine/core/object/ni_object_net.h"
#include "engine/core/object/object_ref.h"

class NiCamera;
class NiCollisionObject;
class NiEffectSet;
class NiNode;
class NiProperty;
class NiPropertySet;
class NiRenderer;

// Everything with a place in a scene graph: a flag word, a back pointer to the
// parent node, local and world transforms, a world bounding sphere, render
// properties and an optional collision object.
class NiAVObject : public NiObjectNET {
    NI_DECLARE_CLASS(NiAVObject);

public:
    enum : uint16_t {
        APP_CULLED_MASK = 0x01,
        SELECTIVE_UPDATE_MASK = 0x02,
        SELECTIVE_XFORMS_MASK = 0x04,
        SELECTIVE_PROP_CONTROLLER_MASK = 0x08,
        SELECTIVE_RIGID_MASK = 0x10,
    };

    NiAVObject();
    ~NiAVObject() override;

    uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(uint16_t usFlags) { m_usFlags = usFlags; }
    bool GetAppCulled() const { return (m_usFlags & APP_CULLED_MASK) != 0; }
    void SetAppCulled(bool bCulled);

    NiNode* GetParent() const { return m_pkParent; }
    // Detaches the object from its old parent and points it at the new one.
    void AttachParent(NiNode* pkParent);
    // Clears the back pointer only; the parent releases its own reference.
    void DetachParent() { m_pkParent = nullptr; }

    void SetTranslation(float fX, float fY, float fZ) { m_localTranslate = NiVec3(fX, fY, fZ); }
    NiXform GetLocalTransform() const;
    void SetLocalTransform(const NiXform& kXform);
    NiXform GetWorldTransform() const;

    // Properties: new ones go to the head of the list.
    void AddProperty(NiProperty* pkProperty);
    void RemoveProperty(NiProperty* pkProperty);
    void RemoveAllProperties();
    NiProperty* FindProperty(uint32_t uiType) const;
    ObjectRef<NiProperty> TakeProperty(uint32_t uiType);
    uint32_t GetPropertyCount() const { return static_cast<uint32_t>(m_kProperties.size()); }
    // Head first.
    NiProperty* GetPropertyAt(uint32_t uiIndex) const;

    void SetCollisionObject(NiCollisionObject* pkCollision);
    NiCollisionObject* GetCollisionObject() const { return m_spCollisionObject; }

    // The update entry after moving or animating a subtree: the downward pass,
    // then the bounds of every ancestor.
    void RunUpdate(float fTime, bool bRunControllers);
    void Cull(NiCamera& kCamera);
    // Gathers the property or effect state above this object and pushes it
    // down the subtree.
    void RefreshPropertyState();
    void RefreshEffectState();

    // This object's properties laid over the parent's set: the parent set
    // itself when there are none; else a copy (bCopy) or the set changed in
    // place.
    ObjectRef<NiPropertySet> ApplyProperties(NiPropertySet* pkParentSet, bool bCopy) const;
    // The property state that reaches this object's children.
    ObjectRef<NiPropertySet> GatherPropertyState() const;

    virtual void RunControllers(float fTime);
    virtual void ComputeModelBound();
    virtual void BakeTransform(const NiMat3x3& kRotate, const NiVec3& kTranslate, bool bRelative);
    virtual NiAVObject* FindByName(const char* pcName);
    virtual void ComputeSelectiveFlags(bool& bSelectiveUpdate, bool bSelectiveTransforms,
                                       bool& bRigid);
    virtual void UpdateDown(float fTime, bool bRunControllers);
    virtual void UpdateDownSelective(float fTime);
    virtual void UpdateDownRigid(float fTime);
    virtual void PushPropertyState(NiPropertySet* pkSet);
    virtual void PushEffectState(NiEffectSet* pkSet);
    virtual void AppendVisible(NiCamera& kCamera);
    virtual void DropRendererData(NiRenderer* pkRenderer);
    virtual void ComputeWorldBound();
    virtual void ComputeWorldTransform();

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void DetachLinks() override;
    void Describe(NiTextList& kTexts) const override;

    // Local transform: p maps to scale x (rotation x p) + translation.
    NiMat3x3 m_localRotate;
    NiVec3 m_localTranslate;
    float m_fLocalScale = 1.0f;
    // World transform, recomputed by every update.
    NiMat3x3 m_worldRotate;
    NiVec3 m_worldTranslate;
    float m_worldScale = 1.0f;
    // World bounding sphere; radius 0 means empty.
    NiSphere m_kWorldBound;

protected:
    void CopyMembers(NiAVObject* pkCopy, NiCopyContext& kContext) const;
    // Runs the property controllers (when asked) and the object's own.
    void RunOwnControllers(float fTime, bool bWithProperties);
    bool HasTransformController() const;
    bool HasPropertyControllers() const;
    // The rotation and translation of a bake as they apply to what this
    // object holds in its model space: as given, or moved through the local
    // transform when the bake is relative.
    void BakeInModelSpace(const NiMat3x3& kRotate, const NiVec3& kTranslate, bool bRelative,
                          NiMat3x3& kModelRotate, NiVec3& kModelTranslate) const;
    // The flag word of an old file as read before the object kept its own
    // bits; the subclass blocks of such files take their fields from it.
    static uint16_t GetStreamedFlagWord() { return ms_usStreamedFlagWord; }

private:
    static uint16_t ms_usStreamedFlagWord;

    void ReadOldCollision(NiObjectStream& kStream, uint32_t uiPropagation, bool bHasBound,
                          const NiVec3& kVelocity);

    uint16_t m_usFlags = SELECTIVE_RIGID_MASK;
    NiNode* m_pkParent = nullptr;
    // Head first.
    std::vector<ObjectRef<NiProperty>> m_kProperties;
    ObjectRef<NiCollisionObject> m_spCollisionObject;
};
