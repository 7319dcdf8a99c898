/*
 * Test base for the shader modules without a full renderer: a recording device and a render-state
 * manager are made and bound through NiD3DShaderBinding. Errors the shader framework reports go
 * through the registry's callback into ShaderErrorLog, whose list is static and cleared at each
 * set-up. TearDown unbinds and drops the render state before it releases the device.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/shader/ni_d3d_shader_binding.h"
#include "engine/render/shader/ni_shader_registry_base.h"
#include "platform/d3d9/caps_profiles.h"
#include "platform/d3d9/recording/recording_factory.h"
#include "tests/engine/dx9/dx9_device_fixture.h"

// Collects the shader framework's error reports.
struct ShaderErrorLog {
    struct Report {
        std::string m_kText;
        uint32_t m_uiCode;
    };
    static inline std::vector<Report> ms_kReports;
    // Static so that its address can serve as the registry's callback. The text is copied into the
    // report, so the message need not outlive the call.
    static int Collect(const char* pcMessage, uint32_t uiCode, bool)
    {
        ms_kReports.push_back({pcMessage, uiCode});
        return 0;
    }
    static bool Contains(const std::string& kText)
    {
        for (const Report& kReport : ms_kReports)
            if (kReport.m_kText == kText)
                return true;
        return false;
    }
};

// A registry that only carries the error callback, for tests of the modules
// below the shader registry.
class ErrorOnlyRegistry : public NiShaderRegistryBase {
public:
    bool AttachShader(NiGeometry*, const char*, uint32_t) override { return false; }
    void SetProgramDirectory(const char*) override {}
};

// A recording device of the shader-model-2 profile with a render-state
// manager, bound to the shader modules; the call log starts empty.
class DX9ShaderTest : public ::testing::Test {
protected:
    void SetUp() override { SetUpWithCaps(CapsShaderModel2()); }

    void SetUpWithCaps(const D3DCAPS9& kCaps)
    {
        m_kCaps = kCaps;
        m_pkFactory = new RecordingFactory(kCaps, &m_kLog);
        ASSERT_EQ(CreateTestDevice(m_pkFactory, &m_pkDevice), D3D_OK);
        m_spRenderState = new NiDX9RenderState(nullptr, m_pkDevice, kCaps, false, false, false, false);
        NiD3DShaderBinding::Bind(nullptr, m_pkDevice, m_spRenderState);
        ShaderErrorLog::ms_kReports.clear();
        // A registry already installed is kept and only gets the callback; m_spErrorRegistry then
        // stays null, which tells TearDown to leave that registry alone.
        if (!NiShaderRegistryBase::GetRegistry()) {
            m_spErrorRegistry = new ErrorOnlyRegistry;
            NiShaderRegistryBase::SetRegistry(m_spErrorRegistry);
        }
        NiShaderRegistryBase::GetRegistry()->SetErrorCallback(&ShaderErrorLog::Collect);
        m_kLog.Clear();
    }

    void TearDown() override
    {
        NiD3DShaderBinding::Unbind();
        if (m_spErrorRegistry) {
            NiShaderRegistryBase::SetRegistry(nullptr);
            m_spErrorRegistry = nullptr;
        }
        m_spRenderState = nullptr;
        if (m_pkDevice) {
            // Release returns the references left, so anything but 0 means that something still
            // holds the device; the render state therefore goes first.
            EXPECT_EQ(m_pkDevice->Release(), 0u);
        }
        if (m_pkFactory)
            m_pkFactory->Release();
    }

    D3DCAPS9 m_kCaps{};
    CallLog m_kLog;
    RecordingFactory* m_pkFactory = nullptr;
    IDirect3DDevice9* m_pkDevice = nullptr;
    ObjectRef<NiDX9RenderState> m_spRenderState;
    ObjectRef<NiShaderRegistryBase> m_spErrorRegistry;
};
