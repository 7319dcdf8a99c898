/*
 * Test base that gives each test a fresh, lockable 64x64 renderer on a recording Direct3D object.
 * SetUp releases the old object and installs the recording maker before LibraryStartup; TearDown
 * drops the renderer first, then puts an empty maker back for whatever runs next.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/object/object_ref.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "platform/d3d9/caps_profiles.h"
#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/recording/recording_factory.h"

// A 64x64 renderer on a recording device of the shader-model-2 profile.
class DX9RendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NiDX9Renderer::ReleaseDirect3D();
        UseRecordingDirect3D(CapsShaderModel2(), &m_kLog);
        NiDX9Renderer::LibraryStartup();
        NiDX9Renderer::CreateParams kParams;
        kParams.m_uiWidth = 64;
        kParams.m_uiHeight = 64;
        kParams.m_uiFramebufferMode = NiDX9Renderer::FBMODE_LOCKABLE;
        m_spRenderer = NiDX9Renderer::Create(kParams);
        ASSERT_TRUE(m_spRenderer) << NiDX9Renderer::GetLastError();
        // Drops the calls made by creation, so a test's counts cover only its own.
        m_kLog.Clear();
    }
    void TearDown() override
    {
        m_spRenderer = nullptr;
        NiDX9Renderer::ReleaseDirect3D();
        SetDirect3DMaker({});
        NiDX9Renderer::LibraryStartup();
    }

    CallLog m_kLog;
    ObjectRef<NiDX9Renderer> m_spRenderer;
};
