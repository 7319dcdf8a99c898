#pragma once

#include <cstdint>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_point2.h"
#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/ni_object.h"
#include "engine/core/object/object_ref.h"

class NiPropertySet;
class NiRenderer;

// A polygon drawn in target space on top of a camera's scene, with render
// properties of its own. Positions hold x and y as target fractions and z as
// depth.
class NiScreenPolygon : public NiObject {
    NI_DECLARE_CLASS(NiScreenPolygon);
    NI_DECLARE_CREATE;

public:
    enum : uint16_t { CHANGED = 0x0001 };

    NiScreenPolygon();
    // Copies the arrays.
    NiScreenPolygon(uint16_t usVertices, const NiVec3* pkVertex, const NiPoint2* pkTexture,
                    const NiRGBA* pkColor);
    ~NiScreenPolygon() override;

    uint16_t GetVertexCount() const { return m_usVertices; }
    const NiVec3* GetVertices() const { return m_pkVertex; }
    const NiPoint2* GetTextures() const { return m_pkTexture; }
    const NiRGBA* GetColors() const { return m_pkColor; }
    NiPropertySet* GetProperties() const { return m_spProperties; }
    uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(uint16_t usFlags) { m_usFlags = usFlags; }
    void MarkAsChanged() { m_usFlags |= CHANGED; }
    void* GetRendererData() const { return m_pvRendererData; }
    void SetRendererData(void* pvData) { m_pvRendererData = pvData; }

    // The renderer draws the polygon with its own property set and no
    // effects.
    void Draw(NiRenderer* pkRenderer);

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;

private:
    ObjectRef<NiPropertySet> m_spProperties;
    uint16_t m_usVertices = 0;
    NiVec3* m_pkVertex = nullptr;
    NiPoint2* m_pkTexture = nullptr;
    NiRGBA* m_pkColor = nullptr;
    uint16_t m_usFlags = 0;
    void* m_pvRendererData = nullptr;
};
