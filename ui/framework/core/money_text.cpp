/*
 * Turns copper amounts into localized money text and keep ids into localized names, both driven by
 * constant tables. FormatMoneyText appends through WriteMoneyText, which walks the parts from
 * largest to smallest, and then trims the last character. Text from the string table is checked
 * before it serves as a printf format.
 */
#include "ui/framework/core/money_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "util/string_table.h"

namespace {

// The count of a part is the amount modulo modulus, divided by divisor; a modulus of 0 skips the
// reduction, so the largest part has no upper limit.
struct MoneyPart {
    int divisor;
    int modulus;
    std::uint16_t text;
    const char* defaultFormat;
};

// 1234567 copper gives 0 platinum, 123 gold, 45 silver and 67 copper, written as "123g 45s 67c "
// with the default formats.
constexpr MoneyPart kParts[] = {
    {10000000, 0, 906, "%dp "},
    {10000, 10000000, 907, "%dg "},
    {100, 10000, 908, "%ds "},
    {1, 100, 909, "%dc "},
};

// A localized format is used only when its one conversion is a plain %d;
// anything else falls back to the built-in text.
bool IsSingleIntFormat(const char* pcFormat)
{
    int iConversions = 0;
    for (const char* pc = pcFormat; *pc; ++pc) {
        if (*pc != '%')
            continue;
        if (pc[1] == '%') {
            ++pc;
            continue;
        }
        // Widths such as %5d and a lone % at the end of the text are refused here too, since the
        // very next character must be d.
        if (pc[1] != 'd')
            return false;
        ++iConversions;
        ++pc;
    }
    return iConversions == 1;
}

struct KeepName {
    int id;
    std::uint16_t text;
    const char* name;
};

constexpr KeepName kKeeps[] = {
    {50, 1818, "Caer Benowyc"},     {51, 1819, "Caer Berkstead"},   {52, 1820, "Caer Erasleigh"},
    {53, 1821, "Caer Boldiam"},     {54, 1822, "Caer Sursbrooke"},  {55, 1823, "Caer Hurbury"},
    {56, 1824, "Caer Renaris"},     {75, 1811, "Bledmeer Faste"},   {76, 1812, "Nottmoor Faste"},
    {77, 1813, "Hlidskialf Faste"}, {78, 1814, "Blendrake Faste"},  {79, 1815, "Glenlock Faste"},
    {80, 1816, "Fensalir Faste"},   {81, 1817, "Arvakr Faste"},     {100, 1804, "Dun Crauchon"},
    {101, 1805, "Dun Crimthain"},   {102, 1806, "Dun Bolg"},        {103, 1807, "Dun nGed"},
    {104, 1808, "Dun da Behnn"},    {105, 1809, "Dun Scathaig"},    {106, 1810, "Dun Ailinne"},
    {125, 1842, "Vida Dividar"},    {126, 1843, "Leonis Keep"},     {127, 1844, "Caer Claret"},
    {128, 1845, "Dun Killaloe"},    {129, 1846, "Rivizidiv Idade"}, {130, 1847, "Dun Braemar"},
    {131, 1848, "Caer Wilton"},     {132, 1849, "Molvik Faste"},    {133, 1850, "Leirvik Castle"},
    {134, 1850, "Leirvik Castle"},
};

}  // namespace

void WriteMoneyText(char* pcOut, std::size_t uiSize, int iCopper)
{
    if (!pcOut || uiSize == 0)
        return;
    pcOut[0] = '\0';
    std::size_t uiUsed = 0;
    for (const MoneyPart& kPart : kParts) {
        const int iRest = kPart.modulus ? iCopper % kPart.modulus : iCopper;
        const int iCount = iRest / kPart.divisor;
        if (iCount == 0)
            continue;
        const char* pcFormat = GetGameText(kPart.defaultFormat, kPart.text);
        if (!IsSingleIntFormat(pcFormat))
            pcFormat = kPart.defaultFormat;
        if (uiUsed + 1 >= uiSize)
            break;
        const int iWritten = std::snprintf(pcOut + uiUsed, uiSize - uiUsed, pcFormat, iCount);
        if (iWritten < 0)
            break;
        // snprintf returns the length it wanted, not what fitted. In 8 bytes, "123g " uses 5 and
        // "45s " would reach 9, so the count is held at 7 and the next part stops the loop.
        uiUsed = std::min(uiSize - 1, uiUsed + static_cast<std::size_t>(iWritten));
    }
}

void FormatMoneyText(char* pcText, std::size_t uiSize, int iAmount)
{
    if (!pcText || uiSize == 0)
        return;
    // The search is bounded and a terminator is then forced, so a text that fills the buffer
    // without one loses its last byte.
    const std::size_t uiUsed = strnlen(pcText, uiSize - 1);
    pcText[uiUsed] = '\0';
    WriteMoneyText(pcText + uiUsed, uiSize - uiUsed, iAmount);
    const std::size_t uiLength = std::strlen(pcText);
    if (uiLength > 0)
        pcText[uiLength - 1] = '\0';
}

const char* KeepNameById(int iId)
{
    // Higher bits are ignored: 306 is 256 + 50 and finds the entry for 50.
    const int iLow = iId & 0xFF;
    for (const KeepName& kKeep : kKeeps)
        if (kKeep.id == iLow)
            return GetGameText(kKeep.name, kKeep.text);
    return GetGameText("Unknown", 1825);
}
