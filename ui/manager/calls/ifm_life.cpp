#include "ui/manager/calls/ifm_life.h"

#include <memory>

#include "ui/manager/core/interface_manager.h"
#include "util/time/clock.h"
#include "util/time/trace_marks.h"

namespace {

constexpr int kCustomSkinSet = 7;
constexpr int kDrawTraceMark = 56;
constexpr double kClockUnitsPerSecond = 10000.0;

// The manager lives from IFM_Create to IFM_Destroy, which the play screen's
// teardown calls while the renderer still runs. Its holder itself is never
// destroyed: a process that ends from inside a frame (exit without that
// teardown) must not free the interface's textures and quads from a static
// destructor, after the renderer and its device are gone.
std::unique_ptr<InterfaceManager>& g_spManager = *new std::unique_ptr<InterfaceManager>;
int g_iReady = 0;
int g_iCustomSkin = 0;
std::uint64_t g_uiLastUpdate = 0;

// The windows of world entry: the summary, chat and quick bars open; the
// others named here start closed.
constexpr int kOpenedAtEntry[] = {0, 2, 6};
constexpr int kClosedAtEntry[] = {1, 7, 8, 10, 12, 13, 16, 18, 19, 21, 22, 24};
constexpr int kClosedAtExit[] = {0, 1, 2, 6, 7, 8, 10, 12, 13, 16, 18, 19, 21, 22, 24, 23};

}  // namespace

int IFM_Create(const InterfaceStart& kStart)
{
    g_iReady = 0;
    g_iCustomSkin = kStart.skinSet == kCustomSkinSet ? 1 : 0;
    InterfaceCreateParams kParams;
    kParams.recipeArgument = kStart.recipeArgument;
    kParams.camera = kStart.camera;
    kParams.mainWindow = static_cast<HWND>(kStart.mainWindow);
    kParams.skinSet = kStart.skinSet;
    kParams.screenWidth = kStart.screenWidth;
    kParams.screenHeight = kStart.screenHeight;
    g_spManager = std::make_unique<InterfaceManager>(kParams);
    g_spManager->SetServerNumber(kStart.serverNumber);
    g_spManager->LoadLayout(kStart.characterName, kStart.applyChatBuffers, kStart.applyGroupOptions);
    g_uiLastUpdate = 0;
    for (int iIndex : kOpenedAtEntry)
        g_spManager->ShowWindow(iIndex, true);
    for (int iIndex : kClosedAtEntry)
        g_spManager->ShowWindow(iIndex, false);
    for (int iIndex : kQuickbarIndices)
        g_spManager->ShowWindow(iIndex, true);
    g_iReady = 1;
    return 1;
}

void IFM_Destroy()
{
    if (!g_spManager)
        return;
    g_spManager->SaveLayout();
    for (int iIndex : kClosedAtExit)
        g_spManager->ShowWindow(iIndex, false);
    g_iReady = 0;
    g_spManager.reset();
}

void IFM_UpdateInterface()
{
    if (!g_spManager)
        return;
    const std::uint64_t uiNow = GetTime();
    const float fSeconds =
        g_uiLastUpdate == 0 ? 0.0f : static_cast<float>(static_cast<double>(uiNow - g_uiLastUpdate) / kClockUnitsPerSecond);
    g_uiLastUpdate = uiNow;
    g_spManager->Update(fSeconds);
}

void IFM_DrawInterface()
{
    if (!g_spManager)
        return;
    PushTraceMark(kDrawTraceMark);
    g_spManager->Draw();
}

void IFM_SetLayoutSaveEnabled(int enabled)
{
    if (g_spManager)
        g_spManager->SetLayoutSaveEnabled(enabled != 0);
}

int IFM_IsReady() { return g_iReady; }

int IFM_IsCustomSkin() { return g_iCustomSkin; }
