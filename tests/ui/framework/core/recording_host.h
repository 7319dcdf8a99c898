/*
 * Supplies the interface that the framework code looks up globally, without a real one behind it.
 * Calls into it are kept in vectors or last-value fields, and its answers come from public fields
 * that a test can set beforehand.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/framework/core/interface_host.h"
#include "ui/framework/data/interface_data_store.h"

// An interface manager stand-in that records what the framework asks of it;
// it registers itself for its lifetime.
class RecordingHost : public InterfaceHost {
public:
    // There is one global slot. A second host alive at the same time would take it over, and the
    // destruction of either one empties it.
    RecordingHost() { SetInterfaceHost(this); }
    ~RecordingHost() override { SetInterfaceHost(nullptr); }

    void SetCursor(int iCursor) override { cursors.push_back(iCursor); }
    void RaiseWindow(UIWindowBase* pkWindow) override { raised.push_back(pkWindow); }
    // The point is ignored: a test chooses the answer through layerUnderPointer.
    WindowLayer* FindWindowAt(int, int) override { return layerUnderPointer; }
    int GetScreenWidth() const override { return screenWidth; }
    int GetScreenHeight() const override { return screenHeight; }
    // The three string-recording calls share one list, so their relative order is kept, for
    // example "show 5" followed by "page 2".
    void ShowWindow(int iIndex, bool bShow) override { calls.push_back((bShow ? "show " : "hide ") + std::to_string(iIndex)); }
    void ToggleWindow(int iIndex) override { calls.push_back("toggle " + std::to_string(iIndex)); }
    void SetSelectMode(int iMode) override { calls.push_back("page " + std::to_string(iMode)); }
    WindowLayer* GetAlphaTargetLayer() override { return alphaTarget; }
    // Points into this object, so it must not be used after the host is gone.
    InterfaceDataStore* GetDataStore() override { return &store; }
    void SetGrabOffset(int iX, int iY) override { grab = {iX, iY}; }
    float GetFrameDeltaMs() const override { return frameMs; }
    void SetTooltipActive(UIControl* pkControl, int iId) override
    {
        tooltipControl = pkControl;
        tooltipId = iId;
    }

    int screenWidth = 800;
    int screenHeight = 600;
    std::vector<int> cursors;
    std::vector<UIWindowBase*> raised;
    std::vector<std::string> calls;
    WindowLayer* layerUnderPointer = nullptr;
    WindowLayer* alphaTarget = nullptr;
    InterfaceDataStore store;
    UIControl* tooltipControl = nullptr;
    int tooltipId = 0;
    std::pair<int, int> grab{0, 0};
    float frameMs = 16.0f;
};
