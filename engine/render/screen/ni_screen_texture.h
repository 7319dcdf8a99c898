/*
 * Declares a list of screen rectangles drawn with one shared texturing property. Callers append
 * rectangles, and the renderer side reads them back together with the property, the change flags
 * and an opaque pointer for its own data.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/ni_color.h"
#include "engine/core/object/ni_object.h"
#include "engine/core/object/object_ref.h"

class NiTexture;
class NiTexturingProperty;

// Textured rectangles in target pixels drawn over a camera's scene.
class NiScreenTexture : public NiObject {
    NI_DECLARE_CLASS(NiScreenTexture);
    NI_DECLARE_CREATE;

public:
    // The pixel position is signed, so a rectangle may begin above or to the left of the target,
    // while its size and texture position cannot be negative.
    struct ScreenRect {
        int16_t m_sPixTop = 0;
        int16_t m_sPixLeft = 0;
        uint16_t m_usPixWidth = 0;
        uint16_t m_usPixHeight = 0;
        uint16_t m_usTexTop = 0;
        uint16_t m_usTexLeft = 0;
        NiRGBA m_kColor;

        bool operator==(const ScreenRect&) const = default;
    };

    NiScreenTexture();
    explicit NiScreenTexture(NiTexture* pkTexture);
    ~NiScreenTexture() override;

    void AddScreenRect(const ScreenRect& kRect) { m_kRects.push_back(kRect); }
    // This refers to the live list, so a later AddScreenRect can move the elements and leave old
    // pointers or iterators dangling.
    const std::vector<ScreenRect>& GetScreenRects() const { return m_kRects; }
    NiTexturingProperty* GetTexturingProperty() const { return m_spTexturing; }
    uint16_t GetChangeFlags() const { return m_usChangeFlags; }
    // Replaces the whole word; a caller that wants to keep earlier bits must combine them with
    // GetChangeFlags first.
    void SetChangeFlags(uint16_t usFlags) { m_usChangeFlags = usFlags; }
    void* GetRendererData() const { return m_pvRendererData; }
    void SetRendererData(void* pvData) { m_pvRendererData = pvData; }

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;

private:
    std::vector<ScreenRect> m_kRects;
    ObjectRef<NiTexturingProperty> m_spTexturing;
    uint16_t m_usChangeFlags = 0;
    void* m_pvRendererData = nullptr;
};
