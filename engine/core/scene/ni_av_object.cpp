/*
 * Keeps a scene object's transforms, properties, controllers and collision link, and brings them
 * up to date in passes that run from parent to child. RunUpdate starts a pass: controllers change
 * local state, the world transform is then derived from the parent's, the bound follows, and the
 * ancestors' bounds come last. The selective passes do less work by trusting flag bits that
 * ComputeSelectiveFlags must have set beforehand. The base class has no children and no geometry,
 * so several virtual methods are empty here and exist for subclasses to fill.
 */
#include "engine/core/scene/ni_av_object.h"

#include "engine/core/controller/ni_time_controller.h"
#include "engine/core/property/ni_property.h"
#include "engine/core/scene/ni_collision_object.h"
#include "engine/core/scene/ni_node.h"

#include <cstring>

NI_IMPLEMENT_CLASS(NiAVObject, NiObjectNET)

uint16_t NiAVObject::ms_usStreamedFlagWord = 0;

NiAVObject::NiAVObject() = default;

NiAVObject::~NiAVObject()
{
    RemoveAllProperties();
    m_spCollisionObject = nullptr;
}

void NiAVObject::SetAppCulled(bool bCulled)
{
    if (bCulled) {
        m_usFlags = static_cast<uint16_t>(m_usFlags | APP_CULLED_MASK);
    } else {
        m_usFlags = static_cast<uint16_t>(m_usFlags & ~APP_CULLED_MASK);
    }
}

// Sets this side of the link only; nothing here enters the object in the new parent's child list.
// The old parent is told while m_pkParent still names it.
void NiAVObject::AttachParent(NiNode* pkParent)
{
    if (m_pkParent) {
        m_pkParent->RemoveChild(this);
    }
    m_pkParent = pkParent;
}

NiXform NiAVObject::GetLocalTransform() const
{
    NiXform kXform;
    kXform.m_kRotate = m_localRotate;
    kXform.m_kTranslate = m_localTranslate;
    kXform.m_fScale = m_fLocalScale;
    return kXform;
}

void NiAVObject::SetLocalTransform(const NiXform& kXform)
{
    m_localRotate = kXform.m_kRotate;
    m_localTranslate = kXform.m_kTranslate;
    m_fLocalScale = kXform.m_fScale;
}

NiXform NiAVObject::GetWorldTransform() const
{
    NiXform kXform;
    kXform.m_kRotate = m_worldRotate;
    kXform.m_kTranslate = m_worldTranslate;
    kXform.m_fScale = m_worldScale;
    return kXform;
}

// Null is ignored, but duplicates and a second property of the same type are accepted.
void NiAVObject::AddProperty(NiProperty* pkProperty)
{
    if (pkProperty) {
        m_kProperties.insert(m_kProperties.begin(), ObjectRef<NiProperty>(pkProperty));
    }
}

void NiAVObject::RemoveProperty(NiProperty* pkProperty)
{
    for (auto kIter = m_kProperties.begin(); kIter != m_kProperties.end(); ++kIter) {
        if (kIter->Get() == pkProperty) {
            // Released once the list no longer holds it.
            ObjectRef<NiProperty> spHold = *kIter;
            m_kProperties.erase(kIter);
            // Only the first match goes. The erase invalidates the iterator, so the loop must not
            // go on.
            return;
        }
    }
}

void NiAVObject::RemoveAllProperties()
{
    // Emptied before the references go, so no property sees a half list.
    std::vector<ObjectRef<NiProperty>> kReleased;
    kReleased.swap(m_kProperties);
}

// The first match from the head wins, so a property added later hides an earlier one of the same
// type.
NiProperty* NiAVObject::FindProperty(uint32_t uiType) const
{
    for (const ObjectRef<NiProperty>& spProperty : m_kProperties) {
        if (spProperty->Type() == uiType) {
            return spProperty;
        }
    }
    return nullptr;
}

ObjectRef<NiProperty> NiAVObject::TakeProperty(uint32_t uiType)
{
    for (auto kIter = m_kProperties.begin(); kIter != m_kProperties.end(); ++kIter) {
        if ((*kIter)->Type() == uiType) {
            // This reference keeps the property alive across the erase and passes to the caller.
            ObjectRef<NiProperty> spTaken = *kIter;
            m_kProperties.erase(kIter);
            return spTaken;
        }
    }
    return nullptr;
}

NiProperty* NiAVObject::GetPropertyAt(uint32_t uiIndex) const
{
    return uiIndex < m_kProperties.size() ? m_kProperties[uiIndex].Get() : nullptr;
}

void NiAVObject::SetCollisionObject(NiCollisionObject* pkCollision)
{
    // Ends the mutual calls with SetSceneObject. The slot is filled before the collision object is
    // told, so when that side looks back it finds itself here and stops.
    if (pkCollision == m_spCollisionObject) {
        return;
    }
    m_spCollisionObject = pkCollision;
    if (pkCollision && pkCollision->GetSceneObject() != this) {
        pkCollision->SetSceneObject(this);
    }
}

void NiAVObject::RunUpdate(float fTime, bool bRunControllers)
{
    // Starts from the parent's stored world transform, which must already be current; ancestors
    // are not recomputed, only their bounds.
    UpdateDown(fTime, bRunControllers);
    if (m_pkParent) {
        m_pkParent->PropagateBoundUp();
    }
}

void NiAVObject::RunOwnControllers(float fTime, bool bWithProperties)
{
    if (bWithProperties) {
        for (const ObjectRef<NiProperty>& spProperty : m_kProperties) {
            if (spProperty->GetControllers()) {
                spProperty->RunControllers(fTime);
            }
        }
    }
    for (NiTimeController* pkController = GetControllers(); pkController;
         pkController = pkController->GetNext()) {
        pkController->Update(fTime);
    }
}

bool NiAVObject::HasTransformController() const
{
    for (NiTimeController* pkController = GetControllers(); pkController;
         pkController = pkController->GetNext()) {
        if (pkController->IsTransformController()) {
            return true;
        }
    }
    return false;
}

bool NiAVObject::HasPropertyControllers() const
{
    for (const ObjectRef<NiProperty>& spProperty : m_kProperties) {
        if (spProperty->GetControllers()) {
            return true;
        }
    }
    return false;
}

void NiAVObject::RunControllers(float fTime)
{
    RunOwnControllers(fTime, true);
}

void NiAVObject::ComputeModelBound() {}

void NiAVObject::BakeTransform(const NiMat3x3&, const NiVec3&, bool) {}

// A relative bake is given in the parent's space, so it is wrapped in the local transform and its
// inverse. The transpose serves as the inverse rotation, and the local scale must not be 0. With
// no rotations, scale 2, local translation (1,0,0) and a bake translation of (4,0,0), the model
// translation is (1 + 4 - 1) / 2 = 2 along x, which the scale turns back into 4.
void NiAVObject::BakeInModelSpace(const NiMat3x3& kRotate, const NiVec3& kTranslate, bool bRelative,
                                  NiMat3x3& kModelRotate, NiVec3& kModelTranslate) const
{
    kModelRotate = kRotate;
    kModelTranslate = kTranslate;
    if (bRelative) {
        kModelRotate = m_localRotate.TransposeTimes(kRotate.Times(m_localRotate));
        kModelTranslate = m_localRotate.TransposeApply(kRotate.Apply(m_localTranslate) + kTranslate -
                                                       m_localTranslate) *
                          (1.0f / m_fLocalScale);
    }
}

NiAVObject* NiAVObject::FindByName(const char* pcName)
{
    const char* pcOwn = GetName();
    if (pcName && pcOwn && std::strcmp(pcOwn, pcName) == 0) {
        return this;
    }
    return nullptr;
}

// Both reference parameters are results: whether this object needs selective updates, and whether
// it is free of transform controllers. bSelectiveTransforms comes from above, because a moving
// ancestor changes this world transform too. With property controllers alone the selective bits
// become 0x02 + 0x08 + 0x10 = 0x1A; with only a moving ancestor they become 0x02 + 0x04 + 0x10 =
// 0x16. Bits outside the selective group, such as the culled bit, are kept.
void NiAVObject::ComputeSelectiveFlags(bool& bSelectiveUpdate, bool bSelectiveTransforms,
                                       bool& bRigid)
{
    const bool bTransformController = HasTransformController();
    bRigid = !bTransformController;
    const bool bTransforms = bSelectiveTransforms || bTransformController;
    const bool bPropertyControllers = HasPropertyControllers();
    uint16_t usFlags = static_cast<uint16_t>(
        m_usFlags & ~(SELECTIVE_UPDATE_MASK | SELECTIVE_XFORMS_MASK | SELECTIVE_PROP_CONTROLLER_MASK));
    if (bTransforms || bPropertyControllers || GetControllers()) {
        bSelectiveUpdate = true;
        usFlags |= SELECTIVE_UPDATE_MASK;
        if (bTransforms) {
            usFlags |= SELECTIVE_XFORMS_MASK;
        }
    } else {
        bSelectiveUpdate = false;
    }
    if (bPropertyControllers) {
        usFlags |= SELECTIVE_PROP_CONTROLLER_MASK;
    }
    m_usFlags = static_cast<uint16_t>(usFlags | SELECTIVE_RIGID_MASK);
}

void NiAVObject::UpdateDown(float fTime, bool bRunControllers)
{
    if (bRunControllers) {
        // Controllers run first because they may change the local transform that the next step
        // reads.
        RunOwnControllers(fTime, true);
    }
    ComputeWorldTransform();
    ComputeWorldBound();
}

void NiAVObject::UpdateDownSelective(float fTime)
{
    // Property controllers are skipped unless their flag bit is set, so the flags must be
    // recomputed after controllers are added or removed.
    RunOwnControllers(fTime, (m_usFlags & SELECTIVE_PROP_CONTROLLER_MASK) != 0);
    if (m_usFlags & SELECTIVE_XFORMS_MASK) {
        ComputeWorldTransform();
        ComputeWorldBound();
    }
}

void NiAVObject::UpdateDownRigid(float fTime)
{
    UpdateDownSelective(fTime);
}

void NiAVObject::PushPropertyState(NiPropertySet*) {}

void NiAVObject::PushEffectState(NiEffectSet*) {}

void NiAVObject::AppendVisible(NiCamera&) {}

void NiAVObject::ComputeWorldBound() {}

// The parent's world values must be final before this runs. With an unrotated parent at x = 10 and
// scale 2, a local x of 1 lands at 10 + 1 * 2 = 12, and a local scale of 3 becomes 6.
void NiAVObject::ComputeWorldTransform()
{
    if (m_pkParent) {
        const NiAVObject& kParent = *m_pkParent;
        m_worldScale = kParent.m_worldScale * m_fLocalScale;
        m_worldRotate = kParent.m_worldRotate.Times(m_localRotate);
        m_worldTranslate = kParent.m_worldTranslate +
                           kParent.m_worldRotate.Apply(m_localTranslate) * kParent.m_worldScale;
    } else {
        m_worldScale = m_fLocalScale;
        m_worldRotate = m_localRotate;
        m_worldTranslate = m_localTranslate;
    }
    // Comes last so that the collision data sees the finished world transform.
    if (m_spCollisionObject) {
        m_spCollisionObject->UpdateWorldData();
    }
}
