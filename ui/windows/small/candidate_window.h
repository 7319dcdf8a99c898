#pragma once

#include "ui/framework/factory/ui_window.h"

// "candidate_window": the input method's candidates in list 1005, which keeps
// its own selection (a click on a row does not select it in the list's data).
class CandidateWindow : public UIWindow {
public:
    static constexpr int kCandidateList = 1005;
    CandidateWindow(const WindowDef& kDef, UITemplateStore& kStore);
};
