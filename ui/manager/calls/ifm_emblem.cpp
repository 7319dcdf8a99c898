/*
 * Passes emblem choices between plain integers and the picker window. The picker holds the values
 * and nothing is cached here, so each call looks it up again and does nothing when it is absent.
 */
#include "ui/manager/calls/ifm_emblem.h"

#include "ui/framework/core/ui_window_base.h"
#include "ui/manager/core/emblem_picker_values.h"
#include "ui/manager/core/interface_manager.h"

namespace {

// The cast gives null for a missing window as well as for one without the EmblemPickerValues
// interface, so callers need a single check.
EmblemPickerValues* Picker()
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    return pkManager ? dynamic_cast<EmblemPickerValues*>(pkManager->GetTemplateWindow(kWindowEmblemPicker)) : nullptr;
}

}  // namespace

void IFM_SetEmblemPickerValues(std::int16_t firstColour, std::int16_t secondColour, std::int16_t kind,
                               std::int16_t emblem)
{
    if (EmblemPickerValues* pkPicker = Picker())
        pkPicker->SetEmblemValues({emblem, kind, firstColour, secondColour});
}

void IFM_GetPlayerDisplayValues(int* firstColour, int* secondColour, int* kind, int* emblemNumber)
{
    const EmblemPickerValues* pkPicker = Picker();
    if (!pkPicker)
        return;
    const EmblemValues kValues = pkPicker->GetEmblemValues();
    if (firstColour)
        *firstColour = kValues.firstColour;
    if (secondColour)
        *secondColour = kValues.secondColour;
    if (kind)
        *kind = kValues.kind;
    if (emblemNumber)
        *emblemNumber = pkPicker->GetEmblemNumber();
}

void IFM_SetPlayerDisplayValues(const int (&values)[3])
{
    // The kind comes last in the array but first in the call: {5, 2, 1} is shown as kind 1 with
    // colours 5 and 2.
    if (EmblemPickerValues* pkPicker = Picker())
        pkPicker->ShowEmblemDisplay(values[2], values[0], values[1], pkPicker->GetEmblemNumber());
}
