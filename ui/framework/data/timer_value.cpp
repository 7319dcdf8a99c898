/*
 * Advances timers by frame time and edits a text, setting the changed mark whenever either is
 * written.
 */
#include "ui/framework/data/timer_value.h"

#include "ui/framework/core/interface_host.h"

void TimerValue::Tick()
{
    if (const InterfaceHost* pkHost = GetInterfaceHost())
        Tick(pkHost->GetFrameDeltaMs());
}

void TimerValue::Tick(float fFrameMs)
{
    if (value == maximum)
        return;
    // Milliseconds become seconds: with a maximum of 2, a 500 ms frame takes 1.8 to 2.3, which is
    // then cut to 2.
    value += fFrameMs * 0.001f;
    if (value > maximum)
        value = maximum;
    changed = true;
}

void CountedText::Clear()
{
    m_kText.clear();
    changed = true;
}

void CountedText::Set(const char* pcText)
{
    if (!pcText) {
        Clear();
        return;
    }
    m_kText = pcText;
    changed = true;
}

void CountedText::AppendLine(const char* pcText)
{
    if (!pcText)
        return;
    m_kText += '\n';
    m_kText += pcText;
    changed = true;
}
