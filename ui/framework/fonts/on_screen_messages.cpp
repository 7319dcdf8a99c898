#include "ui/framework/fonts/on_screen_messages.h"

#include <utility>

#include "ui/framework/fonts/announcements.h"

namespace {

std::unique_ptr<Announcements> g_pkAnnouncements;

}  // namespace

void SetOnScreenMessages(std::unique_ptr<Announcements> pkAnnouncements)
{
    g_pkAnnouncements = std::move(pkAnnouncements);
}

void ShowOnScreenMessage(const char* pcText, int iStyle)
{
    if (g_pkAnnouncements && pcText)
        g_pkAnnouncements->Show(iStyle != 0, pcText);
}

void UpdateOnScreenMessages(float fSeconds)
{
    if (g_pkAnnouncements)
        g_pkAnnouncements->Update(fSeconds);
}

void DrawOnScreenMessages()
{
    if (g_pkAnnouncements)
        g_pkAnnouncements->Draw();
}
