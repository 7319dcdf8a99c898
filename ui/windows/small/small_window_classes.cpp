/*
 * Creates the small game windows from the manager's window index, so that callers need no
 * knowledge of the concrete classes. Template windows and the code-built quantity chooser have
 * separate builders because they share no common input: one takes a definition and a store, the
 * other ready-made parts.
 */
#include "ui/windows/small/small_window_classes.h"

#include "ui/manager/core/window_factory.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/group/looking_for_group_window.h"
#include "ui/windows/small/candidate_window.h"
#include "ui/windows/small/mino_relic_window.h"
#include "ui/windows/small/mount_window.h"
#include "ui/windows/small/quantity_chooser_window.h"
#include "ui/windows/small/quiver_window.h"
#include "ui/windows/small/small_windows.h"

namespace {

// The pixel font of the quantity chooser's title and value.
constexpr int kQuantityChooserFont = 0;

}  // namespace

std::unique_ptr<UIWindow> BuildSmallGameWindow(int iWindowIndex, const WindowDef& kDef, UITemplateStore& kStore) {
    // A new template window needs its case here; without one its index yields null. The caller
    // owns the result.
    switch (iWindowIndex) {
    case kWindowMiniGroup: return std::make_unique<MiniGroupWindow>(kDef, kStore);
    case kWindowPerformance: return std::make_unique<PerformanceWindow>(kDef, kStore);
    case kWindowMiniFriends: return std::make_unique<MiniFriendsWindow>(kDef, kStore);
    case kWindowMiniPet: return std::make_unique<MiniPetWindow>(kDef, kStore);
    case kWindowConcentration: return std::make_unique<ConcentrationWindow>(kDef, kStore);
    case kWindowKeepUpgrade: return std::make_unique<KeepUpgradeWindow>(kDef, kStore);
    case kWindowTitle: return std::make_unique<TitleWindow>(kDef, kStore);
    case kWindowTrain: return std::make_unique<TrainWindow>(kDef, kStore);
    case kWindowQuiver: return std::make_unique<QuiverWindow>(kDef, kStore);
    case kWindowMount: return std::make_unique<MountWindow>(kDef, kStore);
    case kWindowLookingForGroup: return std::make_unique<LookingForGroupWindow>(kDef, kStore);
    case kWindowMinoRelic: return std::make_unique<MinoRelicWindow>(kDef, kStore);
    case kWindowCandidate: return std::make_unique<CandidateWindow>(kDef, kStore);
    default: return nullptr;
    }
}

std::unique_ptr<GridPanel> BuildSmallPanel(int iWindowIndex, const CodeBuiltParts& kParts) {
    // The amount chooser is the one panel made here, so any other index gives null.
    if (iWindowIndex != kWindowAmountChooser) return nullptr;
    // A null font or button sheet is accepted: the chooser then leaves out its text or its button
    // pictures.
    return std::make_unique<QuantityChooserWindow>(kParts.skin, kParts.Font(kQuantityChooserFont), kParts.buttons);
}

bool ShowMountFigure(UIWindowBase& kMount, int iFigure, int iSize, int iAnimation) {
    auto* pkMount = dynamic_cast<MountWindow*>(&kMount);
    // The type test comes first, so ShowModel runs only on a real mount window.
    return pkMount != nullptr && pkMount->ShowModel(iFigure, iSize, iAnimation);
}
