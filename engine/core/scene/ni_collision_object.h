#pragma once

#include <cstdint>

#include "engine/core/object/ni_object.h"

class NiAVObject;

// Base of the collision data attached to a scene object. The pair keeps
// itself consistent from either side: attaching here also sets the scene
// object's slot, and the slot also attaches here.
class NiCollisionObject : public NiObject {
    NI_DECLARE_CLASS(NiCollisionObject);

public:
    // The collision fields of a scene object from a file older than 5.0.0.19.
    struct OldRecord {
        NiAVObject* m_pkSceneObject;
        uint32_t m_uiPropagation;
        bool m_bHasBoundingVolume;
        NiObjectStream* m_pkStream;
    };

    NiCollisionObject() = default;
    explicit NiCollisionObject(NiAVObject* pkSceneObject);

    NiAVObject* GetSceneObject() const { return m_pkSceneObject; }
    virtual void SetSceneObject(NiAVObject* pkSceneObject);
    // Called after every world-transform computation of the scene object.
    virtual void UpdateWorldData();
    virtual void ConvertOldRecord(const OldRecord& kRecord);
    virtual void AfterLoad(uint32_t uiFileVersion, uint32_t uiIgnored);

    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;
    void DescribeOwn(NiTextList& kTexts) const override;

protected:
    void CopyMembers(NiCollisionObject* pkCopy, NiCopyContext& kContext) const;

private:
    NiAVObject* m_pkSceneObject = nullptr;
};
