/*
 * Gathers what is known of the system and the first display adapter, logs it, fills the display
 * mode list and keeps the shader facts that the feature tests read. Adapters and capabilities come
 * through two replaceable function pointers, so the report does not depend on a live renderer.
 * Until the capabilities have been read the facts are zero, and the tests then answer as for an
 * adapter without pixel shaders. The user settings remember the adapter's name, and a changed name
 * can reset the graphics options.
 */
#include "client/diagnostics/system_report.h"

#include <strings.h>
#include <sys/utsname.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "client/diagnostics/adapter_quirks.h"
#include "client/diagnostics/diagnostic_logs.h"
#include "client/diagnostics/display_modes.h"
#include "client/state/client_state.h"
#include "engine/dx9/device/ni_dx9_system_info.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "game/state/settings/menu_options.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"
#include "util/text/bounded_text.h"

std::int32_t SessionOldRiverFlag = 0;

namespace {

// The renderer's adapter enumeration: identifier and display modes of each adapter.
bool RendererAdapters(std::vector<AdapterReport>& adapters) {
    // The enumeration is owned here and freed on return, so the identifier and the modes are
    // copied into the reports.
    const std::unique_ptr<NiDX9SystemInfo> info(NiDX9Renderer::EnumerateAdapters());
    if (!info) return false;
    for (uint32_t ordinal = 0; ordinal < info->GetAdapterCount(); ++ordinal) {
        const NiDX9AdapterDesc* adapter = info->GetAdapter(ordinal);
        if (adapter == nullptr) continue;
        AdapterReport& report = adapters.emplace_back();
        report.identifier = adapter->m_kIdentifier;
        for (const NiDX9ModeDesc& mode : adapter->m_kModes) {
            // One refresh rate stands for the whole mode, 0 when none is listed; AddAdapterModes
            // looks only at size and format.
            const UINT refresh = mode.m_kRefreshRates.empty() ? 0 : mode.m_kRefreshRates.front();
            report.modes.push_back(D3DDISPLAYMODE{mode.m_uiWidth, mode.m_uiHeight, refresh, mode.m_eFormat});
        }
    }
    return true;
}

// The capabilities of the current renderer's device; none before a renderer exists.
const D3DCAPS9* RendererDeviceCaps() {
    // The cast gives null both for no renderer and for one of another kind, so either case reads
    // as no capabilities yet.
    auto* renderer = dynamic_cast<NiDX9Renderer*>(NiRenderer::GetRenderer());
    return renderer != nullptr ? renderer->GetDeviceCaps() : nullptr;
}

AdapterSource g_source{RendererAdapters, RendererDeviceCaps};
AdapterFacts g_adapter;
bool g_reportDone = false;

bool PixelShadersPresent() { return g_adapter.pixelShaderMajor > 0; }

// Reads quirk bit 4, so SetAdapterQuirks has to run first.
void ResetGraphicsOptions() {
    if (TestAdapterQuirk(4)) {
        SetMenuOption(4, 1, 1);
        SetMenuOption(4, 2, 1);
        SetMenuOption(5, 1, 0);
        SetMenuOption(5, 2, 1);
        SetMenuOption(5, 3, 1);
    } else {
        SetMenuOption(4, 1, 0);
        SetMenuOption(4, 2, 2);
        SetMenuOption(5, 1, 0);
        SetMenuOption(5, 2, 0);
        SetMenuOption(5, 3, 2);
    }
    SetMenuOption(8, 2, 0);
    SetMenuOption(8, 1, 0);
}

}  // namespace

// Each member falls back by itself, so g_source never holds a null pointer and
// DetectSystemAndAdapter can call both unchecked.
void SetAdapterSource(const AdapterSource& source) {
    g_source.enumerateAdapters = source.enumerateAdapters != nullptr ? source.enumerateAdapters : RendererAdapters;
    g_source.deviceCaps = source.deviceCaps != nullptr ? source.deviceCaps : RendererDeviceCaps;
}

const AdapterFacts& Adapter() { return g_adapter; }

bool IsSystemReportDone() { return g_reportDone; }

// Walks the text line by line and takes the first line that starts with the key; out is already
// empty should none match.
void ParseOsReleaseName(const char* osRelease, char* out, int outSize) {
    if (out == nullptr || outSize <= 0) return;
    out[0] = '\0';
    if (osRelease == nullptr) return;
    const char* line = osRelease;
    while (*line != '\0') {
        const char* end = std::strchr(line, '\n');
        std::size_t length = end != nullptr ? static_cast<std::size_t>(end - line) : std::strlen(line);
        static const char kKey[] = "PRETTY_NAME=";
        if (length >= sizeof kKey - 1 && std::strncmp(line, kKey, sizeof kKey - 1) == 0) {
            std::string value(line + sizeof kKey - 1, length - (sizeof kKey - 1));
            // Quotes go only as a matching pair: "Name 1" in double quotes becomes Name 1, while a
            // lone quote at one end stays. The size test keeps a single quote character from
            // counting as both ends.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            CopyBounded(out, static_cast<std::size_t>(outSize), value.c_str());
            return;
        }
        if (end == nullptr) break;
        line = end + 1;
    }
}

void GetOsVersionText(int size, char* text) {
    if (text == nullptr || size <= 0) return;
    utsname names{};
    if (uname(&names) != 0) {
        CopyBounded(text, static_cast<std::size_t>(size), "Version determination unsupported");
        return;
    }
    char distribution[256] = "";
    if (std::FILE* file = std::fopen("/etc/os-release", "r")) {
        // Reads at most 4095 bytes, leaving room for the terminator; a name further down in the
        // file is not found, and the text then goes without the distribution.
        char content[4096];
        std::size_t got = std::fread(content, 1, sizeof content - 1, file);
        content[got] = '\0';
        std::fclose(file);
        ParseOsReleaseName(content, distribution, sizeof distribution);
    }
    if (distribution[0] != '\0')
        FormatBounded(text, static_cast<std::size_t>(size), "%s %s (%s)", names.sysname, names.release, distribution);
    else
        FormatBounded(text, static_cast<std::size_t>(size), "%s %s", names.sysname, names.release);
}

// Leaves early, without setting g_reportDone, while there are no adapters or no capabilities, so a
// later call starts over. Such a repeat logs its lines again, but the mode list gains no
// duplicates because both add functions look up the size first.
void DetectSystemAndAdapter() {
    if (g_reportDone) return;
    std::vector<AdapterReport> adapters;
    if (!g_source.enumerateAdapters(adapters) || adapters.empty()) return;
    const AdapterReport& first = adapters.front();
    const D3DADAPTER_IDENTIFIER9& id = first.identifier;
    if (Client().run.windowedMode != 0) {
        // Arguments are height, then width: this adds 800 by 600.
        AddWindowedMode(600, 800);
        AddWindowedMode(768, 1024);
        AddWindowedMode(864, 1152);
        AddWindowedMode(1024, 1280);
    }
    AddAdapterModes(first.modes);
    SortDisplayModes();

    char osText[256];
    GetOsVersionText(255, osText);
    DebugLog("OS Version: %s\n", osText);
    DebugLog("Adapter: [%s]\n", id.Description);
    // The version packs four 16-bit parts, highest first: 0x0006000E000A0064 splits into high
    // 0x0006000E and low 0x000A0064 and prints as 6.14.10.100.
    auto high = static_cast<std::uint32_t>(id.DriverVersion >> 32);
    auto low = static_cast<std::uint32_t>(id.DriverVersion & 0xFFFFFFFFu);
    DebugLog("Driver Version %d.%d.%d.%d\n", static_cast<int>(high >> 16), static_cast<int>(high & 0xFFFF),
             static_cast<int>(low >> 16), static_cast<int>(low & 0xFFFF));
    DebugLog("WHQL Certified: %s\n", id.WHQLLevel != 0 ? "Yes" : "No");
    DebugLog("VendorID: %x (%x)\n", static_cast<unsigned>(id.VendorId), static_cast<unsigned>(id.DeviceId));

    CopyBounded(g_adapter.adapterName, sizeof g_adapter.adapterName, id.Description);
    DebugLog("Video Memory: unknown\n");
    // Has to come before ResetGraphicsOptions below, which picks its values by a quirk bit.
    SetAdapterQuirks(AdapterQuirkBits(id.VendorId, id.DeviceId, id.Description));

    const D3DCAPS9* caps = g_source.deviceCaps();
    if (caps == nullptr) return;
    g_adapter.vertexShaderConstants = caps->MaxVertexShaderConst;
    // The major version is in bits 8 to 15 and the minor in bits 0 to 7; the mask drops the upper
    // half, so 0xFFFE0300 gives 3 and 0.
    g_adapter.vertexShaderMajor = (caps->VertexShaderVersion >> 8) & 0xFF;
    g_adapter.vertexShaderMinor = caps->VertexShaderVersion & 0xFF;
    g_adapter.pixelShaderMajor = (caps->PixelShaderVersion >> 8) & 0xFF;
    g_adapter.pixelShaderMinor = caps->PixelShaderVersion & 0xFF;
    g_adapter.simultaneousTextures = caps->MaxSimultaneousTextures;

    const std::string userFile = UserSettingsPath();
    char stored[256] = "";
    IniGetString(userFile.c_str(), "main", "adapter", stored, sizeof stored, "", false);
    if (stored[0] != '\0') {
        // Compares only as many characters as were stored, ignoring case, because the stored name
        // may have been cut to fit its buffer. A stored "Card 10" therefore also matches "Card
        // 100".
        if (strncasecmp(stored, id.Description, std::strlen(stored)) == 0) {
            g_reportDone = true;
            return;
        }
        // Only a different stored adapter resets the options; with no name stored, as on a first
        // run, they stay as they are and just the name is written.
        if (PixelShadersPresent()) ResetGraphicsOptions();
    }
    IniSetString(userFile.c_str(), "main", "adapter", g_adapter.adapterName);
    g_reportDone = true;
}

bool IsFeatureSupported(int kind) {
    switch (kind) {
        case 0:
        case 2:
        case 3: return PixelShadersPresent();
        case 1: return PixelShadersPresent() && !TestAdapterQuirk(4);
        case 4: return PixelShadersPresent() && g_adapter.simultaneousTextures > 3;
        default: return false;
    }
}

// Without pixel shaders the old mode is forced whatever the option says; the same holds for the
// shadow and terrain tests below.
bool IsOldRiverMode() { return MenuOptions().quality == 1 || !PixelShadersPresent(); }

bool IsOldShadowMode() { return MenuOptions().shadow == 2 || !PixelShadersPresent(); }

bool IsOldTerrainMode() { return MenuOptions().terrain == 0 || !PixelShadersPresent(); }

// The session flag wins over the rest and gives 0; then quality 2 or either quirk bit gives 1, and
// 2 remains for the other cases.
int SelectFigureMode() {
    if (SessionOldRiverFlag == 1) return 0;
    if (MenuOptions().quality == 2 || TestAdapterQuirk(4) || TestAdapterQuirk(8)) return 1;
    return 2;
}
