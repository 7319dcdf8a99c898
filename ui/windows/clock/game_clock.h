#pragma once

#include <cstdint>
#include <ctime>
#include <cstddef>

#include "ui/manager/core/window_factory.h"

struct DataStoreText;

// The month's short name ("Jan".."Dec", localised), "error" outside 0..11.
const char* GetMonthName(int iMonth);

// The clock text of a broken-down local time for a language code: 24-hour
// for codes 1, 2, 3 and 6, else 12-hour with the AM/PM marker after the time
// (before it for code 5). Written into acText, cut to uiSize.
void FormatClockText(const std::tm& kTime, int iLanguageCode, char* acText, size_t uiSize);

// The interface value "time_of_day": the player's local date and time,
// rebuilt at most once a second in the data store's per-frame refresh. The
// changed mark is set only in the frame in which the text changed.
class GameClock : public InterfaceFrameValue {
public:
    using TimeSource = std::time_t (*)();

    GameClock(DataStoreText& kValue, int iLanguageCode, TimeSource pfnNow = nullptr);

    void Update() override;
    bool Uses24Hours() const { return m_b24Hour; }

private:
    DataStoreText& m_kValue;
    int m_iLanguageCode;
    bool m_b24Hour;
    std::int32_t m_iLastTime = 0;
    TimeSource m_pfnNow;
};
