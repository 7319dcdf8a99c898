/*
 * Lays out icons row by row and passes updates, drawing, alpha and position on to them. Each
 * icon's own position is its cell offset within the grid, so moving the set only changes the
 * origin they share. Cells can be null when the template is missing, and the loops skip those.
 */
#include "ui/framework/widgets/icons/icon_set.h"

#include <string>

#include "ui/framework/core/ui_log.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/icons/icon.h"
#include "ui/framework/widgets/widget_factory.h"

IconSet::IconSet(UIPoint kPosition, const IconSetTemplate& kTemplate, WidgetFactory& kFactory, int iControlId,
                 uint32_t uiAlignment, const char* pcBaseName, int iRows, int iColumns, InterfaceDataStore* pkData)
    : UIControl(kPosition, iControlId, 0, 0, uiAlignment, nullptr)
{
    const int iCount = iRows * iColumns;
    // Leaves the set empty, and also keeps a zero column count away from the division and
    // remainder below.
    if (iRows < 1 || iColumns < 1)
        return;
    // Sized before the template lookup, so GetCount reports the full grid even when the lookup
    // fails and the cells stay null.
    m_kIcons.resize(static_cast<size_t>(iCount));
    const IconTemplate* pkIcon = kFactory.Templates().FindTemplate<IconTemplate>(kTemplate.iconTemplate.c_str());
    if (!pkIcon) {
        UILog("ERROR:  unable to find icon template '%s'!\n", kTemplate.iconTemplate.c_str());
        return;
    }
    for (int j = 0; j < iCount; ++j) {
        IconBindings kBindings;
        // A base name of "slot" binds cell 4 to "slot4"; a null base name leaves just "4". Without
        // a data store the cell is unbound and stays blank.
        if (pkData)
            kBindings.icon = pkData->FindNumber(std::string(pcBaseName ? pcBaseName : "") + std::to_string(j));
        // Remainder gives the column and quotient the row. With 3 columns, 32-pixel icons, cell
        // padding 4 and line padding 2, cell 4 lands in column 1, row 1, at (36, 34).
        const UIPoint kCell{(j % iColumns) * (pkIcon->size.x + kTemplate.cellPadding),
                            (j / iColumns) * (pkIcon->size.y + kTemplate.linePadding)};
        // The cell index serves as control id, and the icon starts at -1, showing nothing until
        // its number supplies an id.
        m_kIcons[static_cast<size_t>(j)] =
            std::make_unique<Icon>(kCell, *pkIcon, kFactory, j, 0, -1, "", -1, kBindings, true, nullptr);
    }
}

IconSet::~IconSet() = default;

void IconSet::Update()
{
    for (auto& spIcon : m_kIcons)
        if (spIcon)
            spIcon->UpdateFlash();
}

void IconSet::Draw(UIOverlay* pkOverlay)
{
    for (auto& spIcon : m_kIcons)
        if (spIcon)
            spIcon->DrawIfVisible(pkOverlay);
}

void IconSet::ApplyAlpha(float fAlpha)
{
    for (auto& spIcon : m_kIcons)
        if (spIcon)
            spIcon->SetAlpha(fAlpha);
}

// Expects the set's top-left corner on screen; each icon adds its cell offset to it.
void IconSet::PlaceIcons(UIPoint kTopLeft)
{
    for (auto& spIcon : m_kIcons)
        if (spIcon)
            spIcon->SetScreenOrigin(kTopLeft);
}

void IconSet::ApplyScreenOrigin(UIPoint kOrigin) { PlaceIcons(kOrigin + GetPosition()); }

// Takes the new position from the argument, as the icon's own ApplyPosition does.
void IconSet::ApplyPosition(UIPoint kPosition) { PlaceIcons(GetScreenOrigin() + kPosition); }
