#pragma once

#include <cstdint>

#include "engine/core/object/ni_class_info.h"
#include "engine/core/object/ni_counted_object.h"

// The minimal named shader record that geometry carries in NIF files; the
// renderer's shader registry replaces it by a working shader after loading.
// A counted object with its own type record, which has no base record.
class NiShader : public NiCountedObject {
public:
    static const NiClassInfo ms_kClassInfo;

    NiShader() = default;
    ~NiShader() override;

    virtual const NiClassInfo* GetClassInfo() const;
    // True here; the renderer's shaders answer whether they are ready.
    virtual bool IsInitialized();

    // A null or empty text leaves no name.
    void SetName(const char* pcName);
    const char* GetName() const { return m_pcName; }
    uint32_t GetImplementation() const { return m_uiImplementation; }
    void SetImplementation(uint32_t uiImplementation) { m_uiImplementation = uiImplementation; }

private:
    char* m_pcName = nullptr;
    uint32_t m_uiImplementation = 0;
};
