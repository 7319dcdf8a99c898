/*
 * Test base that builds renderers on a Direct3D object which records its calls, with capabilities
 * and faults picked by the test. Install puts that object in place and clears the log, Create then
 * makes the renderer, and Lines and Factory look at the outcome. Install drops any renderer made
 * earlier, so it has to come before Create.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "platform/d3d9/adapter_factory.h"
#include "platform/d3d9/caps_profiles.h"
#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/recording/recording_factory.h"

// Renderers created through the recording Direct3D object with chosen caps
// and faults; the call log starts empty after Install.
class RecordingRendererTest : public ::testing::Test {
protected:
    using Params = NiDX9Renderer::CreateParams;

    void SetUp() override { Install(CapsShaderModel2()); }
    void TearDown() override
    {
        m_spRenderer = nullptr;
        NiDX9Renderer::ReleaseDirect3D();
        // An empty maker takes the recording one out of use before m_kLog, which it points to, is
        // destroyed with the fixture.
        SetDirect3DMaker({});
        NiDX9Renderer::LibraryStartup();
    }
    void Install(const D3DCAPS9& kCaps, const DeviceFaults& kFaults = {})
    {
        m_spRenderer = nullptr;
        NiDX9Renderer::ReleaseDirect3D();
        UseRecordingDirect3D(kCaps, &m_kLog, kFaults);
        NiDX9Renderer::LibraryStartup();
        m_kLog.Clear();
    }
    NiDX9Renderer* Create(const Params& kParams)
    {
        m_spRenderer = NiDX9Renderer::Create(kParams);
        return m_spRenderer;
    }
    // The logged lines of one call.
    std::vector<std::string> Lines(const std::string& kCall) const
    {
        std::vector<std::string> kOut;
        // Matches the name with its opening bracket at the line's start, so asking for Create does
        // not also pick up CreateDevice.
        for (const std::string& kLine : m_kLog.Lines())
            if (kLine.rfind(kCall + "(", 0) == 0)
                kOut.push_back(kLine);
        return kOut;
    }
    AdapterFactory* Factory() const { return dynamic_cast<AdapterFactory*>(NiDX9Renderer::GetDirect3D()); }

    CallLog m_kLog;
    ObjectRef<NiDX9Renderer> m_spRenderer;
};
