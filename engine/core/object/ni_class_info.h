#pragma once

// Run-time type records. Every engine class (and every game class built on the
// engine) owns one static record naming the class and its base; a record is
// identified by its address.

struct NiClassInfo {
    const char* m_pcName;
    const NiClassInfo* m_pkBase;
};

class NiObject;

// True when the record is the given one or lies on its base chain; false for
// a null record.
bool NiRecordIsKindOf(const NiClassInfo* pkInfo, const NiClassInfo* pkRecord);

// True when the object's record is exactly the given one; false for null.
bool NiIsExactKind(const NiClassInfo* pkRecord, const NiObject* pkObject);

// True when the given record lies on the object's base chain; false for null.
bool NiIsKindOf(const NiClassInfo* pkRecord, const NiObject* pkObject);

// The object viewed as T when it is a kind of T, else null.
template <class T>
T* NiDynamicCast(NiObject* pkObject)
{
    return NiIsKindOf(&T::ms_kClassInfo, pkObject) ? static_cast<T*>(pkObject) : nullptr;
}

template <class T>
const T* NiDynamicCast(const NiObject* pkObject)
{
    return NiIsKindOf(&T::ms_kClassInfo, pkObject) ? static_cast<const T*>(pkObject) : nullptr;
}

// In a class body: the record and its accessor.
#define NI_DECLARE_CLASS(ClassName)                      \
public:                                                  \
    static const NiClassInfo ms_kClassInfo;              \
    const NiClassInfo* GetClassInfo() const override

// In the class's source file: the record with its base record.
#define NI_IMPLEMENT_CLASS(ClassName, BaseName)                                     \
    const NiClassInfo ClassName::ms_kClassInfo{#ClassName, &BaseName::ms_kClassInfo}; \
    const NiClassInfo* ClassName::GetClassInfo() const { return &ms_kClassInfo; }

// The record of a class whose create function makes it from NIF files.
#define NI_IMPLEMENT_CREATE(ClassName) \
    NiObject* ClassName::CreateObject() { return new ClassName; }

#define NI_DECLARE_CREATE \
public:                   \
    static NiObject* CreateObject()
