/*
 * Looks up interface colours in a fixed table of bytes and scales them to floats from 0 to 1.
 * Target kinds are first mapped to a palette index, which then goes to FromPaletteIndex.
 */
#include "ui/framework/core/ui_color.h"

#include <cstdint>
#include <iterator>

namespace {

constexpr uint8_t kPalette[][3] = {
    {255, 255, 255}, {245, 0, 0},     {255, 255, 0},   {99, 99, 251},   {156, 255, 133}, {254, 131, 49},
    {147, 145, 145}, {210, 127, 252}, {0, 254, 250},   {25, 180, 25},   {240, 144, 107}, {185, 46, 46},
    {46, 185, 82},   {46, 144, 185},  {255, 245, 104}, {255, 180, 0},   {171, 141, 0},   {255, 96, 0},
    {172, 211, 115}, {198, 156, 109}, {199, 178, 153}, {122, 204, 200}, {0, 169, 157},   {245, 152, 157},
    {189, 140, 191},
};
constexpr uint8_t kOther[3] = {6, 5, 5};
// Indexed by kind: 2 gives palette index 5, which is (254, 131, 49). Entry 0 only fills the place
// before kind 1.
constexpr int kKindIndex[] = {0, 1, 5, 2, 3, 4, 6, 7};

}  // namespace

NiRGBA UIColor::FromPaletteIndex(int iIndex)
{
    const uint8_t* puc = iIndex >= 0 && iIndex < static_cast<int>(std::size(kPalette)) ? kPalette[iIndex] : kOther;
    return NiRGBA{puc[0] / 255.0f, puc[1] / 255.0f, puc[2] / 255.0f, 1.0f};
}

int UIColor::PaletteIndexOfKind(int iKind)
{
    return iKind >= 1 && iKind <= 7 ? kKindIndex[iKind] : 0;
}
