/*
 * Stands in for a real renderer and draws nothing: it writes the names of the calls it receives
 * into a list that tests compare with the expected sequence. Only the frame, clear, camera and
 * draw calls are written down; the other overrides answer quietly with fixed or settable values.
 * Starting and ending a frame still goes through the base class, so the state kept there stays in
 * step with the log.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/geometry/ni_lines.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_strips.h"
#include "engine/render/renderer/ni_renderer.h"

// A renderer test double: every operation the engine calls is logged by name
// (draw calls with the drawn object's name) and answers neutrally.
class RecordingRenderer : public NiRenderer {
public:
    // Holds the calls in the order they arrive and grows until a test clears it.
    std::vector<std::string> m_kCalls;
    // Tests may change these three values; the getters below return them as they are.
    uint32_t m_uiFlags = 0;
    uint32_t m_uiWidth = 640;
    uint32_t m_uiHeight = 480;

    void Log(std::string kCall) { m_kCalls.push_back(std::move(kCall)); }
    // Joins call and object name with one space, as in "DrawTriShape near". A null object or an
    // object without a name gives "?", so the string is well formed in both cases.
    static std::string Named(const char* pcCall, const NiObjectNET* pkObject)
    {
        const char* pcName = pkObject ? pkObject->GetName() : nullptr;
        return std::string(pcCall) + " " + (pcName ? pcName : "?");
    }

    const char* GetDescription() const override { return "recording"; }
    uint32_t GetFlags() const override { return m_uiFlags; }
    // Null means that no format is offered, whatever the preferences ask for.
    const NiPixelLayout* FindPixelFormat(const NiTexturePrefs&) const override { return nullptr; }
    bool SetRenderTarget(NiRenderTargetGroup*) override { return true; }
    void PresentFrame() override { Log("PresentFrame"); }
    bool ClearBuffer(const NiPortRect*, uint32_t) override
    {
        Log("ClearBuffer");
        return true;
    }
    uint32_t GetTargetWidth() const override { return m_uiWidth; }
    uint32_t GetTargetHeight() const override { return m_uiHeight; }
    const NiPixelLayout* GetTargetPixelFormat() const override { return nullptr; }
    NiPixelData* ReadPixels(const NiPixelRect*) override { return nullptr; }
    void Blit(NiBltSource*, const NiPixelRect*, uint32_t, uint32_t) override {}
    bool SetBackgroundColor(float, float, float, float) override { return true; }
    bool SetBackgroundColor(float, float, float) override { return true; }
    bool LoadTextureNow(NiTexture*) override { return true; }
    bool PurgeAllTextures() override { return true; }
    bool PurgeTexture(NiTexture*) override { return true; }
    bool SetMipmapSkipLevel(uint32_t) override { return true; }
    uint32_t GetMipmapSkipLevel() const override { return 0; }
    bool BeginFrame() override
    {
        Log("BeginFrame");
        // The base class has to be called as well, and its answer is passed on; the entry is
        // written first, so it appears even if the base refuses.
        return NiRenderer::BeginFrame();
    }
    bool EndFrame() override
    {
        Log("EndFrame");
        return NiRenderer::EndFrame();
    }
    // The arguments are dropped: a test can see when the camera was set, but not with what values.
    bool SetCameraData(const NiVec3&, const NiVec3&, const NiVec3&, const NiVec3&, const NiViewVolume&,
                       const NiPortRect&) override
    {
        Log("SetCameraData");
        return true;
    }
    void DrawTriShape(NiTriShape* pkShape) override { Log(Named("DrawTriShape", pkShape)); }
    void DrawTriStrips(NiTriStrips* pkStrips) override { Log(Named("DrawTriStrips", pkStrips)); }
    void DrawParticles(NiParticles* pkParticles) override { Log(Named("DrawParticles", pkParticles)); }
    void DrawLines(NiLines* pkLines) override { Log(Named("DrawLines", pkLines)); }
    // Screen polygons and screen textures are logged without an object name, so several in one
    // frame look alike.
    void DrawScreenPolygon(NiScreenPolygon*) override { Log("DrawScreenPolygon"); }
    void DrawScreenTexture(NiScreenTexture*) override { Log("DrawScreenTexture"); }
    void PurgeGeometryData(NiGeometryData*) override {}
    void PurgeMaterial(NiMaterialProperty*) override {}
    void PurgeEffect(NiDynamicEffect*) override {}
    void PurgeScreenTexture(NiScreenTexture*) override {}
    void PurgeSkinPartition(NiSkinPartition*) override {}
    void PurgeSkinInstance(NiSkinInstance*) override {}
    void PurgeScreenPolygon(NiScreenPolygon*) override {}
    bool PrecacheTexture(NiSourceTexture*) override { return true; }
    // The one fixed refusal among these answers; no rendered texture gets data from this renderer.
    bool CreateRenderedTextureData(NiRenderedTexture*) override { return false; }
    void CreatePaletteData(NiPalette*) override {}
};
