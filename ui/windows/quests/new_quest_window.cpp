/*
 * Clicks on the quest text are swallowed, right clicks on a reward become description requests,
 * and the wheel scrolls the text. The right-press handler passes the press to the base class and
 * learns through m_bHandled whether OnControlRightClick took it.
 */
#include "ui/windows/quests/new_quest_window.h"

#include <algorithm>

#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/widgets/text/text_area.h"

NewQuestWindow::NewQuestWindow(const WindowDef& kDef, UITemplateStore& kStore) : UIWindow(kDef, kStore) {}

void NewQuestWindow::OnControlClick(UIControl* pkControl)
{
    if (pkControl && pkControl->GetControlId() == kTextArea)
        return;
    UIWindow::OnControlClick(pkControl);
}

void NewQuestWindow::OnControlRightClick(UIControl* pkControl)
{
    if (!pkControl)
        return;
    // Control 1012 is reward 2; ids outside 1010 to 1025 are no rewards.
    const int iReward = pkControl->GetControlId() - kFirstReward;
    if (iReward < 0 || iReward >= kRewards)
        return;
    PostUIEvent(GetWindowId(), pkControl->GetControlId(), kEventQuickDescribe, kDescribeReward, iReward);
    m_bHandled = true;
}

bool NewQuestWindow::HandleRightButtonDown(UIPoint kLocal)
{
    // Cleared first, or an earlier reward press would make this one count as handled.
    m_bHandled = false;
    UIWindow::HandleRightButtonDown(kLocal);
    return m_bHandled;
}

void NewQuestWindow::HandleMouseWheel(UIPoint kPoint, int iLines)
{
    UIControl* pkControl = FindControlById(kTextArea);
    if (!pkControl || pkControl->GetControlType() != CONTROL_TYPE_TEXT_AREA || !pkControl->HitTest(kPoint))
        return;
    auto* pkText = static_cast<TextArea*>(pkControl);
    // Positive lines scroll towards the top, where the position stops at 0.
    pkText->ScrollTo(std::max(pkText->GetScrollTop() - iLines, 0));
}
