#pragma once

#include <cstdint>

// The emblem picker's ("emblem_picker") four values as the interface manager
// sets and reads them.
struct EmblemValues {
    std::int16_t emblem = 1;
    std::int16_t kind = 1;
    std::int16_t firstColour = 1;
    std::int16_t secondColour = 1;
};

class EmblemPickerValues {
public:
    virtual ~EmblemPickerValues() = default;

    virtual void SetEmblemValues(const EmblemValues& kValues) = 0;
    virtual EmblemValues GetEmblemValues() const = 0;
    // The emblem number the picker's emblem index shows in the player's realm.
    virtual int GetEmblemNumber() const = 0;
    // Shows the kind and the two colours with the emblem number on the
    // picker's emblem display; the picker's own values stay.
    virtual void ShowEmblemDisplay(int iKind, int iFirstColour, int iSecondColour, int iEmblemNumber) = 0;
};
