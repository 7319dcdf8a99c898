/*
 * Turns the local time into the clock's text when the second changes. Update compares the second
 * from the time source with the last one shown; on a difference it breaks the time down, formats
 * it for the language and sets the changed mark, and a further call in the same second takes the
 * mark back. The time source can be given to the constructor, where null means the system clock.
 */
#include "ui/windows/clock/game_clock.h"

#include <cstdio>

#include "ui/framework/data/interface_data_store.h"
#include "util/string_table.h"

namespace {

constexpr int kTextCapacity = 64;
constexpr int kFirstMonthText = 1272;
constexpr int kPmText = 1284;
constexpr int kAmText = 1285;
constexpr int kMarkerFirstLanguage = 5;
constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool UsesTwentyFourHours(int iLanguageCode)
{
    return iLanguageCode == 1 || iLanguageCode == 2 || iLanguageCode == 3 || iLanguageCode == 6;
}

std::time_t SystemNow() { return std::time(nullptr); }

}  // namespace

const char* GetMonthName(int iMonth)
{
    if (iMonth < 0 || iMonth > 11)
        return "error";
    // The text ids follow the month order, from 1272 for month 0 to 1283 for month 11.
    return GetGameText(kMonths[iMonth], static_cast<std::uint16_t>(kFirstMonthText + iMonth));
}

void FormatClockText(const std::tm& kTime, int iLanguageCode, char* acText, size_t uiSize)
{
    const char* pcMonth = GetMonthName(kTime.tm_mon);
    if (UsesTwentyFourHours(iLanguageCode)) {
        std::snprintf(acText, uiSize, "%s %d  %2d:%02d:%02d", pcMonth, kTime.tm_mday, kTime.tm_hour, kTime.tm_min,
                      kTime.tm_sec);
        return;
    }
    const char* pcMarker = kTime.tm_hour >= 12 ? GetGameText("PM", kPmText) : GetGameText("AM", kAmText);
    // Hours 13 to 23 lose 12 and hour 0 becomes 12: 15 shows as 3 PM, 0 as 12 AM, and 12 stays 12
    // PM.
    const int iHour = kTime.tm_hour > 12 ? kTime.tm_hour - 12 : kTime.tm_hour == 0 ? 12 : kTime.tm_hour;
    if (iLanguageCode == kMarkerFirstLanguage)
        std::snprintf(acText, uiSize, "%s%d %s %2d:%02d:%02d ", pcMonth, kTime.tm_mday, pcMarker, iHour,
                      kTime.tm_min, kTime.tm_sec);
    else
        std::snprintf(acText, uiSize, "%s %d  %2d:%02d:%02d %s", pcMonth, kTime.tm_mday, iHour,
                      kTime.tm_min, kTime.tm_sec, pcMarker);
}

GameClock::GameClock(DataStoreText& kValue, int iLanguageCode, TimeSource pfnNow)
    : m_kValue(kValue),
      m_iLanguageCode(iLanguageCode),
      m_b24Hour(UsesTwentyFourHours(iLanguageCode)),
      m_pfnNow(pfnNow ? pfnNow : SystemNow)
{
}

void GameClock::Update()
{
    const std::time_t kNow = m_pfnNow();
    const auto iNow = static_cast<std::int32_t>(kNow);
    if (iNow == m_iLastTime) {
        m_kValue.changed = false;
        return;
    }
    std::tm kLocal{};
    if (!localtime_r(&kNow, &kLocal))
        return;
    // Written through a buffer so that the text keeps its storage.
    char acText[kTextCapacity];
    FormatClockText(kLocal, m_iLanguageCode, acText, sizeof(acText));
    m_kValue.text.assign(acText);
    m_kValue.changed = true;
    // Stored only after the text is written, so a failed conversion is tried again on the next
    // call.
    m_iLastTime = iNow;
}
