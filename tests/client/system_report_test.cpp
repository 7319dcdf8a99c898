/*
 * Checks the start-up diagnostics: adapter quirk bits, the display mode list, the system name and
 * the written report. The first tests call the functions directly on made-up input. The two report
 * tests each run in a child process, because the report keeps its finished mark and the adapter in
 * global state, and the child returns a different number for each step that fails. The parent then
 * reads the log and the user.dat left in a temporary folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "client/diagnostics/adapter_quirks.h"
#include "client/diagnostics/diagnostic_logs.h"
#include "client/diagnostics/display_modes.h"
#include "client/diagnostics/system_report.h"
#include "engine/core/object/object_ref.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/start/ni_engine_start.h"
#include "tests/client/child_process.h"
#include "util/folders/data_folders.h"

namespace {

TEST(AdapterQuirksTest, BitsByVendorAndDevice) {
    struct Case {
        std::uint32_t vendor;
        std::uint32_t device;
        const char* description;
        std::uint32_t bits;
    };
    // Whole masks are compared, so a bit too many fails just like a missing one. Bits add up along
    // a vendor's devices: 0x0250 has bits 0 and 5, 0x0300 adds bit 6 and 0x0322 adds bit 7. For a
    // vendor not known by its number the description can decide, and there the upper-case RADEON
    // counts while the lower-case one does not.
    const Case cases[] = {
        {0x10DE, 0x0100, "", 1u << 0},
        {0x10DE, 0x0150, "", (1u << 0) | (1u << 3)},
        {0x12D2, 0x0201, "", (1u << 0) | (1u << 4)},
        {0x10DE, 0x0250, "", (1u << 0) | (1u << 5)},
        {0x10DE, 0x0300, "", (1u << 0) | (1u << 5) | (1u << 6)},
        {0x10DE, 0x0322, "", (1u << 0) | (1u << 5) | (1u << 6) | (1u << 7)},
        {0x10DE, 0x032D, "", (1u << 0) | (1u << 5) | (1u << 6) | (1u << 7)},
        {0x8086, 0x1234, "", 1u << 2},
        {0x8086, 0x2582, "", (1u << 2) | (1u << 11)},
        {0x1002, 0x4147, "", 1u << 1},
        {0x1002, 0x4144, "", (1u << 1) | (1u << 9) | (1u << 10)},
        {0x1002, 0x5D44, "", (1u << 1) | (1u << 9) | (1u << 10)},
        {0x1002, 0x4C58, "", (1u << 1) | (1u << 8)},
        {0x1002, 0x514E, "", (1u << 1) | (1u << 9)},
        {0x1234, 0x4144, "Some RADEON 9700", (1u << 1) | (1u << 9) | (1u << 10)},
        {0x1234, 0x4144, "some radeon", 0},
        {0x5333, 0x0001, "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdapterQuirkBits(c.vendor, c.device, c.description), c.bits) << std::hex << c.vendor << " " << c.device;
}

D3DDISPLAYMODE Mode(UINT width, UINT height, D3DFORMAT format) {
    D3DDISPLAYMODE mode;
    mode.Width = width;
    mode.Height = height;
    mode.Format = format;
    return mode;
}

TEST(DisplayModesTest, ListingMergingSortingAndFitting) {
    // The list is shared by the whole process, so it is emptied before the test and again at its
    // end.
    DisplayModes().clear();
    DisplayModeEntry mode;
    EXPECT_EQ(FitDisplayMode(1024, 768, &mode), -1);  // an empty list gives the default
    EXPECT_EQ(mode.width, 800);
    EXPECT_EQ(mode.height, 600);
    EXPECT_EQ(mode.depthFlags, kModeDepth32);

    // Of these six modes three entries remain. 640x480 and the mode of unknown format are left
    // out, and the two 1024x768 modes become one entry with both depth flags. The windowed
    // 1152x864 added next brings the count to 4.
    AddAdapterModes({Mode(1280, 1024, D3DFMT_X8R8G8B8), Mode(1024, 768, D3DFMT_R5G6B5), Mode(640, 480, D3DFMT_X8R8G8B8),
                     Mode(1024, 768, D3DFMT_X8R8G8B8), Mode(1600, 1200, D3DFMT_UNKNOWN), Mode(800, 600, D3DFMT_R5G6B5)});
    // The height comes first here, unlike in FindDisplayMode: 864, 1152 is listed with a width of
    // 1152.
    AddWindowedMode(864, 1152);
    AddWindowedMode(768, 1024);  // listed already
    // The positions checked below hold once the list is sorted by width: 800, 1024, 1152, 1280.
    SortDisplayModes();
    ASSERT_EQ(GetDisplayModeCount(), 4);
    EXPECT_EQ(DisplayModes()[0].width, 800);
    EXPECT_EQ(DisplayModes()[1].width, 1024);
    EXPECT_EQ(DisplayModes()[1].depthFlags, kModeDepth16 | kModeDepth32);
    EXPECT_EQ(DisplayModes()[2].width, 1152);
    EXPECT_EQ(DisplayModes()[3].width, 1280);
    EXPECT_EQ(FindDisplayMode(1152, 864), 2);
    EXPECT_EQ(FindDisplayMode(1600, 1200), -1);

    EXPECT_EQ(FitDisplayMode(1024, 768, &mode), 1);
    EXPECT_EQ(FitDisplayMode(1200, 900, &mode), 2);  // between two modes: the last not above it
    EXPECT_EQ(mode.width, 1152);
    // Smaller than the smallest entry, so no mode fits and the default is given with -1, as for an
    // empty list.
    EXPECT_EQ(FitDisplayMode(640, 480, &mode), -1);
    EXPECT_EQ(mode.width, 800);
    DisplayModes().clear();
}

TEST(SystemReportTest, OsReleaseNames) {
    char name[64];
    // NAME comes first in the text but must not be taken for PRETTY_NAME, and the quotes around
    // the value are removed.
    ParseOsReleaseName("NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n", name, sizeof name);
    EXPECT_STREQ(name, "Debian GNU/Linux 12 (bookworm)");
    ParseOsReleaseName("PRETTY_NAME=Plain\n", name, sizeof name);
    EXPECT_STREQ(name, "Plain");
    ParseOsReleaseName("ID=x\n", name, sizeof name);
    EXPECT_STREQ(name, "");
    // A single quote mark has no partner to be removed with, so it stays as the value.
    ParseOsReleaseName("PRETTY_NAME=\"", name, sizeof name);
    EXPECT_STREQ(name, "\"");
    char text[256];
    GetOsVersionText(sizeof text, text);
    EXPECT_EQ(std::string(text).rfind("Linux ", 0), 0u);
}

// A renderer stand-in with one adapter.
D3DCAPS9 g_caps;
// When false, Caps returns null and so plays a device that does not answer yet.
bool g_haveCaps = true;
std::string g_description;

bool OneAdapter(std::vector<AdapterReport>& adapters) {
    AdapterReport report;
    std::snprintf(report.identifier.Description, sizeof report.identifier.Description, "%s", g_description.c_str());
    report.identifier.VendorId = 0x10DE;
    report.identifier.DeviceId = 0x0201;
    // Four 16-bit parts from the top down, 6, 14, 10 and 9371, which the log has to show as
    // 6.14.10.9371.
    report.identifier.DriverVersion = (std::uint64_t{6} << 48) | (std::uint64_t{14} << 32) | (10u << 16) | 9371u;
    report.identifier.WHQLLevel = 1;
    report.modes = {Mode(1024, 768, D3DFMT_X8R8G8B8)};
    adapters.push_back(report);
    return true;
}

bool NoAdapter(std::vector<AdapterReport>&) { return false; }

const D3DCAPS9* Caps() { return g_haveCaps ? &g_caps : nullptr; }

TEST(SystemReportTest, TheReportRunsUntilTheDeviceAnswersThenOnceAndStoresTheAdapter) {
    TemporaryFolder folder;
    ChildResult result = RunInChild([&]() {
        SessionOldRiverFlag = 0;  // another test of this process may have entered a world
        // Both user folders are the same temporary folder, so debug.log and user.dat lie side by
        // side for the parent to read.
        SetUserFolders(folder.Path().c_str(), folder.Path().c_str());
        folder.Write("user.dat", "[main]\nadapter=GeForce FX\n");
        if (!OpenDebugLog()) return 90;
        SetAdapterSource(AdapterSource{NoAdapter, Caps});
        DetectSystemAndAdapter();  // no adapter: nothing
        if (IsSystemReportDone()) return 91;
        g_description = "GeForce FX 5800 Ultra";
        // Now an adapter is listed but its capabilities are missing. The report must not count as
        // done, or the third call would never fill in the shader versions and the texture count.
        g_haveCaps = false;
        SetAdapterSource(AdapterSource{OneAdapter, Caps});
        DetectSystemAndAdapter();
        if (IsSystemReportDone()) return 92;
        g_haveCaps = true;
        // The major version is in bits 8 to 15 and the minor in the lowest 8, so these two values
        // stand for pixel shader 2.0 and vertex shader 1.1.
        g_caps.PixelShaderVersion = 0xFFFF0200;
        g_caps.VertexShaderVersion = 0xFFFE0101;
        g_caps.MaxSimultaneousTextures = 4;
        DetectSystemAndAdapter();
        if (!IsSystemReportDone()) return 93;
        // Bits 0 and 4 follow from the vendor 0x10DE and device 0x0201 that OneAdapter reports.
        if (!TestAdapterQuirk(0) || !TestAdapterQuirk(4)) return 94;
        if (!IsFeatureSupported(4) || IsFeatureSupported(1) || !IsFeatureSupported(0) || IsFeatureSupported(9))
            return 95;
        if (Adapter().pixelShaderMajor != 2 || Adapter().vertexShaderMinor != 1) return 96;
        if (SelectFigureMode() != 1) return 97;  // quirk bit 4
        CloseLogs();
        return 0;
    });
    ASSERT_EQ(result.exitStatus, 0) << result.errorOutput;
    std::string log = folder.Read("debug.log");
    EXPECT_NE(log.find("OS Version: Linux "), std::string::npos);
    EXPECT_NE(log.find("Adapter: [GeForce FX 5800 Ultra]\n"), std::string::npos);
    EXPECT_NE(log.find("Driver Version 6.14.10.9371\n"), std::string::npos);
    EXPECT_NE(log.find("WHQL Certified: Yes\n"), std::string::npos);
    EXPECT_NE(log.find("VendorID: 10de (201)\n"), std::string::npos);
    EXPECT_NE(log.find("Video Memory: unknown\n"), std::string::npos);
    // The stored name was a prefix of the description: kept as it was.
    EXPECT_NE(folder.Read("user.dat").find("adapter=GeForce FX\n"), std::string::npos);
}

// Without a source of its own the report asks the renderer: the layer's
// adapter, and the device capabilities once a renderer exists.
TEST(SystemReportTest, TheReportReadsTheRenderersAdapterAndDevice) {
    TemporaryFolder folder;
    ChildResult result = RunInChild([&]() {
        SetUserFolders(folder.Path().c_str(), folder.Path().c_str());
        if (!OpenDebugLog()) return 90;
        NiStartEngine();
        SetAdapterSource(AdapterSource{});
        DetectSystemAndAdapter();
        if (IsSystemReportDone()) return 91;  // no renderer yet
        NiDX9Renderer::CreateParams params;
        params.m_uiWidth = 64;
        params.m_uiHeight = 48;
        ObjectRef<NiDX9Renderer> renderer = NiDX9Renderer::Create(params);
        if (!renderer) return 92;
        DetectSystemAndAdapter();
        if (!IsSystemReportDone()) return 93;
        const D3DCAPS9* caps = renderer->GetDeviceCaps();
        // The comparison with 0 is needed as well: if the device gave no version and the report
        // stored none, the two would be equal and prove nothing.
        if (Adapter().pixelShaderMajor != ((caps->PixelShaderVersion >> 8) & 0xFF) || Adapter().pixelShaderMajor == 0)
            return 94;
        if (Adapter().simultaneousTextures != caps->MaxSimultaneousTextures) return 95;
        // The last reference held here is let go before the engine stops, so the renderer is not
        // released after it.
        renderer = nullptr;
        NiStopEngine();
        CloseLogs();
        return 0;
    });
    ASSERT_EQ(result.exitStatus, 0) << result.errorOutput;
    const std::string log = folder.Read("debug.log");
    const std::size_t first = log.find("Adapter: [OpenGL 3.3 device]\n");
    ASSERT_NE(first, std::string::npos) << log;
    // The search goes on one character past the first match, so it cannot find that line again.
    // The call before the renderer existed wrote one adapter line and the call after it wrote
    // another.
    EXPECT_NE(log.find("Adapter: [", first + 1), std::string::npos) << "reported again until the device answered";
    // No user.dat was written for this test, so the adapter line in it comes from the report
    // itself.
    EXPECT_NE(folder.Read("user.dat").find("adapter=OpenGL 3.3 device\n"), std::string::npos);
}

}  // namespace
