/*
 * Builds a house window for a manager's window index and gives it what it draws with. Each branch
 * makes a different window: some need just the skin image, others also the font, the button
 * sheets, or a clock and cell pictures. The extra sheets and the cell pictures are loaded through
 * SkinLoader when such a window is asked for, so nothing is held here between calls. The caller
 * owns the window returned.
 */
#include "ui/windows/housing/housing_windows.h"

#include "ui/framework/draw/ui_texture.h"
#include "ui/manager/skins/skin_loader.h"
#include "ui/windows/housing/garden_placement_window.h"
#include "ui/windows/housing/house_external_options_window.h"
#include "ui/windows/housing/house_internal_options_window.h"
#include "ui/windows/housing/house_panel_actions.h"
#include "ui/windows/housing/house_permissions_list_window.h"
#include "ui/windows/housing/house_permissions_window.h"
#include "ui/windows/housing/rotate_object_window.h"
#include "util/time/clock.h"

namespace {

// GetTime divided by this gives seconds, so a reading of 25000 becomes 2.5.
constexpr double kClockUnitsPerSecond = 10000.0;
// The interface images of the second and third button sheets.
constexpr int kSecondButtonSheet = 61;
constexpr int kThirdButtonSheet = 62;

double ClockSeconds() { return static_cast<double>(GetTime()) / kClockUnitsPerSecond; }

// The three button sheets; the windows' pictures hold their own shares.
struct LoadedSheets {
    ObjectRef<UITexture> second;
    ObjectRef<UITexture> third;
    HouseButtonSheets sheets;
};

LoadedSheets LoadSheets(UITexture* pkButtons)
{
    LoadedSheets kLoaded;
    kLoaded.second = SkinLoader::LoadInterfaceTexture(kSecondButtonSheet);
    kLoaded.third = SkinLoader::LoadInterfaceTexture(kThirdButtonSheet);
    kLoaded.sheets = {pkButtons, kLoaded.second, kLoaded.third};
    return kLoaded;
}

}  // namespace

std::unique_ptr<GridPanel> CreateHousingWindow(int iWindowIndex, UIImageElement* pkImage, PixelFont* pkFont,
                                               UITexture* pkButtons)
{
    switch (iWindowIndex) {
    case kInternalOptionsPanelCode: return std::make_unique<HouseInternalOptionsWindow>(pkImage, pkFont);
    case kExternalOptionsPanelCode:
        // The temporary LoadedSheets lives until this whole expression ends, so its references
        // hold the second and third sheets while the constructor runs.
        return std::make_unique<HouseExternalOptionsWindow>(pkImage, pkFont, LoadSheets(pkButtons).sheets);
    case kGardenPanelCode: {
        auto spGarden = std::make_unique<GardenPlacementWindow>(pkImage, pkFont, ClockSeconds);
        GardenPlacementWindow::CellImages kImages;
        // Cell i takes the interface image kFirstCellImage + i, so the cell images must be
        // numbered in one unbroken run.
        for (size_t i = 0; i < kImages.size(); ++i)
            kImages[i] = SkinLoader::LoadInterfaceImage(GardenPlacementWindow::kFirstCellImage + static_cast<int>(i),
                                                        false);
        spGarden->SetCellImages(kImages);
        return spGarden;
    }
    case kPermissionsPanelCode: return std::make_unique<HousePermissionsWindow>(pkImage);
    case kPermissionsListPanelCode:
        return std::make_unique<HousePermissionsListWindow>(pkImage, pkFont, LoadSheets(pkButtons).sheets);
    case kRotatePanelCode: return std::make_unique<RotateObjectWindow>(pkImage);
    default: return nullptr;
    }
}
