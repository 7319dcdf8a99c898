#pragma once

#include <cstdint>

#include "engine/core/object/ni_class_info.h"
#include "engine/core/object/ni_copy_context.h"
#include "engine/core/object/ni_counted_object.h"
#include "engine/core/object/ni_describe.h"
#include "engine/core/object/object_ref.h"

class NiBlockGroup;
class NiObjectStream;

// The streamable root of every engine object: a type record, stream
// operations, deep copies, an equality test and viewer strings.
class NiObject : public NiCountedObject {
public:
    static const NiClassInfo ms_kClassInfo;

    NiObject() = default;
    ~NiObject() override;

    virtual const NiClassInfo* GetClassInfo() const;

    // A new object of the same class holding a copy of the members; classes
    // that are not copied (the root and the abstract classes) return
    // themselves.
    virtual NiObject* MakeCopy(NiCopyContext& kContext) const;

    // Stream passes, driven by NiObjectStream.
    virtual void ReadBody(NiObjectStream& kStream);
    virtual void ResolveLinks(NiObjectStream& kStream);
    // Registers the object and, when it was new, the objects it links to.
    virtual bool EnlistLinked(NiObjectStream& kStream);
    virtual void WriteBody(NiObjectStream& kStream) const;

    // Equality of content; false for a null other.
    virtual bool Matches(const NiObject* pkOther) const;

    virtual void Describe(NiTextList& kTexts) const;
    virtual void DescribeOwn(NiTextList& kTexts) const;

    // After a copy: lets this source object point references inside its copy
    // at the copies of the objects they referred to.
    virtual void FixCopy(NiCopyContext& kContext) const;

    virtual void AfterLinks(NiObjectStream& kStream);

    // Releases the objects this one holds through its links wherever they
    // could lead back to it, so that the objects of a failed load go even
    // when their links form a loop. The stream calls it only on objects it
    // created for a load that failed; calling it twice does no harm.
    virtual void DetachLinks();

    // Bytes this object wants carved from its allocation group when written.
    virtual uint32_t GroupBytes() const;

    // Deep copy (reference count 0; the caller takes the first reference).
    NiObject* Copy() const;
    // Deep copy by writing to memory and reading back; null when that fails.
    // The object must be held by a reference while it is copied.
    ObjectRef<NiObject> CopyViaStream();

    // The member copy every MakeCopy starts with: records source to copy.
    void CopyInto(NiObject* pkCopy, NiCopyContext& kContext) const;

    const char* GetClassName() const { return GetClassInfo()->m_pcName; }

    NiBlockGroup* GetGroup() const { return m_pkGroup; }
    // The object holds one use of its group.
    void SetGroup(NiBlockGroup* pkGroup);

private:
    NiBlockGroup* m_pkGroup = nullptr;
};

// In a class body: the stream passes of the members a class adds and the
// comparison of those members, the three that every class with members of
// its own overrides together.
#define NI_DECLARE_STREAM                                   \
    void ReadBody(NiObjectStream& kStream) override;        \
    void WriteBody(NiObjectStream& kStream) const override; \
    bool Matches(const NiObject* pkOther) const override

// True when both objects are null, or both are set and match.
bool NiObjectsMatch(const NiObject* pkA, const NiObject* pkB);
