/*
 * Wires the popup, its texts and its hooks into a driver of plain function pointers and hands that
 * to the interface manager. Nothing is created here until the driver's create entry is called.
 */
#include "ui/windows/tooltips/tooltip_interface.h"

#include "ui/framework/core/ui_geometry.h"
#include "ui/manager/core/tooltip_driver.h"
#include "ui/windows/tooltips/tooltip_hooks.h"
#include "ui/windows/tooltips/tooltip_popup.h"
#include "ui/windows/tooltips/tooltip_texts.h"

namespace {

void CreateTooltips(UITemplateStore& store, HWND mainWindow)
{
    Tooltip_Create(kTooltipFontFile, store, mainWindow);
    // The offset and the hooks follow Tooltip_Create because creating resets both.
    Tooltip_SetPointerOffset(0, 0);
    Tooltip_SetHooks(BuildTooltipOnEnter, RefreshTooltipOnHover, ClearTooltipOnLeave);
    LoadTooltipTexts();
}

void DestroyTooltips()
{
    Tooltip_Destroy();
    FreeTooltipBuffers();
}

void AddRegion(int id, const UIRect& rect, UIWindowBase* owner)
{
    // Tooltip_AddRegion takes top, left, bottom, right; all four are plain int, so a swap would
    // compile.
    Tooltip_AddRegion(id, rect.top, rect.left, rect.bottom, rect.right);
    Tooltip_SetRegionEnabled(id, true);
    Tooltip_SetRegionOwner(id, owner);
}

}  // namespace

void ConnectTooltips()
{
    TooltipDriver kDriver;
    kDriver.create = CreateTooltips;
    kDriver.destroy = DestroyTooltips;
    kDriver.update = Tooltip_Update;
    kDriver.draw = Tooltip_Draw;
    kDriver.reportHover = Tooltip_ReportHover;
    kDriver.hitTest = Tooltip_HitTest;
    kDriver.addRegion = AddRegion;
    kDriver.disableRegion = [](int id) { Tooltip_SetRegionEnabled(id, false); };
    SetTooltipDriver(kDriver);
}
