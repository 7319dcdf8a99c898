#include "ui/framework/fonts/on_screen_messages.h"

#include <utility>

#include "ui/framework/fonts/announcements.h"

namespace {

// The announcements live from zone entry to zone exit, while the renderer
// runs. Their holder itself is never destroyed: a process that ends from
// inside a frame must not free their fonts and text blocks from a static
// destructor, after the renderer is gone.
std::unique_ptr<Announcements>& g_pkAnnouncements = *new std::unique_ptr<Announcements>;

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
