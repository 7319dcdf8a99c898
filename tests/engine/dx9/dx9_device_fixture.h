#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/d3d9/caps_profiles.h"
#include "platform/d3d9/recording/recording_factory.h"

// Creates the small windowed 64x64 device every dx9 fixture draws on.
inline HRESULT CreateTestDevice(RecordingFactory* pkFactory, IDirect3DDevice9** ppkDevice)
{
    D3DPRESENT_PARAMETERS kParams;
    kParams.BackBufferWidth = 64;
    kParams.BackBufferHeight = 64;
    kParams.BackBufferFormat = D3DFMT_X8R8G8B8;
    kParams.BackBufferCount = 1;
    kParams.Windowed = 1;
    kParams.EnableAutoDepthStencil = 1;
    kParams.AutoDepthStencilFormat = D3DFMT_D24S8;
    return pkFactory->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &kParams,
                                   ppkDevice);
}

// A recording device of a chosen caps profile; the call log starts empty.
class DX9DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { MakeDevice(CapsShaderModel2()); }
    void TearDown() override { DropDevice(); }

    void MakeDevice(const D3DCAPS9& kCaps)
    {
        DropDevice();
        m_kCaps = kCaps;
        m_pkFactory = new RecordingFactory(kCaps, &m_kLog);
        ASSERT_EQ(CreateTestDevice(m_pkFactory, &m_pkDevice), D3D_OK);
        m_kLog.Clear();
    }
    void DropDevice()
    {
        if (m_pkDevice)
            m_pkDevice->Release();
        if (m_pkFactory)
            m_pkFactory->Release();
        m_pkDevice = nullptr;
        m_pkFactory = nullptr;
    }
    // The lines logged since the last call, and a fresh log.
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> kLines = m_kLog.Lines();
        m_kLog.Clear();
        return kLines;
    }

    D3DCAPS9 m_kCaps;
    CallLog m_kLog;
    RecordingFactory* m_pkFactory = nullptr;
    IDirect3DDevice9* m_pkDevice = nullptr;
};
