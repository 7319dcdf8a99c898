/*
 * Lays out a small target panel from a mode number and flag bits, colours its title and sets its
 * icon from data-store numbers. MiniInfoLayoutOf computes the layout without touching a control,
 * and SetLayout then applies it to the size and place kept from construction. Update copies store
 * values to the controls when they are marked changed. The free functions at the end sort option
 * menu control ids into ranges and recover the row.
 */
#include "ui/manager/windows/mini_info_window.h"

#include "ui/framework/core/control_lookup.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/widgets/icons/icon.h"
#include "ui/framework/widgets/label.h"

namespace {

constexpr float kByte = 255.0f;
// Added before the cast to int, which cuts off the fraction: a stored 41.97 becomes 42.02 and
// gives icon 42 instead of 41.
constexpr float kIconRounding = 0.05f;
// Indexed by mode; only modes 1 to 3 read it.
constexpr int kExtraHeights[] = {0, 54, 72, 90, 0};
constexpr int kSpellRaise = 18;

struct Rgb {
    int r, g, b;
};

constexpr Rgb kRelationColours[] = {{245, 0, 0},   {254, 131, 49}, {246, 239, 0},  {99, 99, 251},
                                    {148, 239, 123}, {165, 165, 165}, {173, 41, 242}};

}  // namespace

NiRGBA MiniInfoColor(int iIndex)
{
    // Index 1 is the first table entry, so 2 gives {254, 131, 49}; 0, 8 or a negative index never
    // reaches the table.
    const Rgb kColour = iIndex >= 1 && iIndex <= 7 ? kRelationColours[iIndex - 1] : Rgb{255, 255, 255};
    NiRGBA kRgba;
    kRgba.r = static_cast<float>(kColour.r) / kByte;
    kRgba.g = static_cast<float>(kColour.g) / kByte;
    kRgba.b = static_cast<float>(kColour.b) / kByte;
    kRgba.a = 1.0f;
    return kRgba;
}

MiniInfoLayout MiniInfoLayoutOf(int mode, int flags)
{
    MiniInfoLayout layout;
    if (mode >= 1 && mode <= 3) {
        layout.extraHeight = kExtraHeights[mode];
        for (bool& shown : layout.buttonsShown)
            shown = true;
        layout.listShown = mode != 1;
    } else if (mode == MiniInfoWindow::kSpellMode) {
        layout.buttonsShown[0] = true;
        layout.firstButtonRaise = kSpellRaise;
    }
    // The flags apply in every mode, even to hidden buttons. Flags 5 enables buttons 1 and 2 and
    // disables 3; button 0 has no flag and stays enabled.
    layout.buttonsEnabled[1] = (flags & 1) != 0;
    layout.buttonsEnabled[3] = (flags & 2) != 0;
    layout.buttonsEnabled[2] = (flags & 4) != 0;
    return layout;
}

MiniInfoWindow::MiniInfoWindow(const WindowDef& kDef, UITemplateStore& kStore, InterfaceDataStore* pkValues)
    : UIWindow(kDef, kStore), m_kFirstSize(GetSize())
{
    m_pkTitle = dynamic_cast<Label*>(FindControlById(kTitleControl));
    m_pkIcon = dynamic_cast<Icon*>(FindControlById(kIconControl));
    if (const UIControl* pkFirst = FindControlById(kFirstButton))
        m_kFirstButtonPlace = pkFirst->GetPosition();
    if (pkValues) {
        m_pkTitleColor = pkValues->FindNumber("mini_info_title_color");
        m_pkIconValue = pkValues->FindNumber("mini_info_icon");
    }
    SetLayout(kSpellMode, 0);
}

void MiniInfoWindow::SetLayout(int iMode, int iFlags)
{
    const MiniInfoLayout kLayout = MiniInfoLayoutOf(iMode, iFlags);
    // Built on the first size, not the current one, so repeated calls don't add up: mode 2
    // followed by mode 3 ends 90 taller, not 162.
    SetSize(UISize{m_kFirstSize.width, m_kFirstSize.height + kLayout.extraHeight});
    for (int i = 0; i < kButtons; ++i) {
        UIControl* pkButton = FindControlById(kFirstButton + i);
        if (!pkButton)
            continue;
        pkButton->SetVisible(kLayout.buttonsShown[i]);
        pkButton->SetDisabled(!kLayout.buttonsEnabled[i]);
    }
    if (UIControl* pkFirst = FindControlById(kFirstButton))
        pkFirst->SetPosition(UIPoint{m_kFirstButtonPlace.x, m_kFirstButtonPlace.y - kLayout.firstButtonRaise});
    if (UIControl* pkList = FindControlById(kListControl))
        pkList->SetVisible(kLayout.listShown);
}

void MiniInfoWindow::Update()
{
    if (m_pkTitle && m_pkTitleColor && m_pkTitleColor->changed)
        m_pkTitle->SetColor(MiniInfoColor(static_cast<int>(m_pkTitleColor->value)));
    if (m_pkIcon && m_pkIconValue && m_pkIconValue->changed)
        m_pkIcon->SetIcon(static_cast<int>(m_pkIconValue->value + kIconRounding));
}

bool IsOptionTabId(int iId) { return iId >= 2000 && iId <= 2199; }

bool IsOptionRowId(int iId) { return iId >= 1000 && iId <= 1599; }

bool IsOptionLeftArrowId(int iId) { return iId >= 1200 && iId <= 1399; }

bool IsOptionRightArrowId(int iId) { return iId >= 1400 && iId <= 1599; }

// Ids 1005, 1205 and 1405 all give row 5. Check IsOptionRowId first, because an id outside 1000 to
// 1599 also gets a number: 2003 gives 1003.
int OptionRowFromId(int iId)
{
    if (IsOptionLeftArrowId(iId))
        return iId - 1200;
    if (IsOptionRightArrowId(iId))
        return iId - 1400;
    return iId - 1000;
}
