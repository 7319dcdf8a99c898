/*
 * Checks the clock text for each language, its once-a-second rebuild and the month names. The
 * clock reads time through FixedNow, which returns a global the tests set, and writes into a
 * DataStoreText whose changed flag tells whether Update rebuilt the text. The fixture pins the
 * process time zone to UTC so that local time equals the dates built by Utc().
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "ui/framework/data/interface_data_store.h"
#include "ui/windows/clock/game_clock.h"

namespace {

// Shared by all clocks here. Set it before calling Update, since the clock is given FixedNow and
// not a time.
std::time_t g_kNow = 0;
std::time_t FixedNow() { return g_kNow; }

// Seconds since 1970 of a UTC date; the tests run with TZ=UTC.
std::time_t Utc(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond)
{
    std::tm kTime{};
    // tm counts years from 1900 and months from 0, so March 2026 becomes 126 and 2. timegm reads
    // the fields as UTC, whatever the local zone is.
    kTime.tm_year = iYear - 1900;
    kTime.tm_mon = iMonth - 1;
    kTime.tm_mday = iDay;
    kTime.tm_hour = iHour;
    kTime.tm_min = iMinute;
    kTime.tm_sec = iSecond;
    return timegm(&kTime);
}

class GameClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* pcZone = std::getenv("TZ");
        // Copied into a string because setenv may invalidate the pointer from getenv. The separate
        // flag tells an unset variable from an empty one, so TearDown can restore either; tzset
        // makes the C library take up the change.
        m_kSavedZone = pcZone ? pcZone : "";
        m_bHadZone = pcZone != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override
    {
        if (m_bHadZone)
            setenv("TZ", m_kSavedZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    std::string TextAt(std::time_t kNow, int iLanguage)
    {
        DataStoreText kValue;
        // A fresh clock per call has no remembered second, so Update must rebuild even if two
        // cases share a time.
        GameClock kClock(kValue, iLanguage, FixedNow);
        g_kNow = kNow;
        kClock.Update();
        EXPECT_TRUE(kValue.changed);
        return kValue.text;
    }

private:
    std::string m_kSavedZone;
    bool m_bHadZone = false;
};

TEST_F(GameClockTest, FormatsByLanguage)
{
    // In twelve-hour text hour 0 and hour 12 both show as 12, and 13 becomes 1. The hour is padded
    // to two columns, which is why "Jan 15   9:07:03 AM" has three spaces. Language 5 puts AM or
    // PM before the time and ends with a space.
    const struct {
        int language;
        std::time_t now;
        const char* text;
    } akCases[] = {
        {0, Utc(2026, 3, 3, 0, 5, 9), "Mar 3  12:05:09 AM"},
        {0, Utc(2026, 3, 3, 12, 0, 0), "Mar 3  12:00:00 PM"},
        {0, Utc(2026, 12, 24, 23, 59, 59), "Dec 24  11:59:59 PM"},
        {0, Utc(2026, 1, 15, 9, 7, 3), "Jan 15   9:07:03 AM"},
        {4, Utc(2026, 7, 1, 13, 0, 0), "Jul 1   1:00:00 PM"},
        {5, Utc(2026, 7, 1, 13, 0, 0), "Jul1 PM  1:00:00 "},
        {5, Utc(2026, 7, 1, 0, 30, 0), "Jul1 AM 12:30:00 "},
        {1, Utc(2026, 3, 3, 0, 5, 9), "Mar 3   0:05:09"},
        {2, Utc(2026, 11, 30, 13, 45, 1), "Nov 30  13:45:01"},
        {3, Utc(2026, 2, 28, 23, 0, 0), "Feb 28  23:00:00"},
        {6, Utc(2026, 10, 9, 8, 8, 8), "Oct 9   8:08:08"},
    };
    for (const auto& kCase : akCases)
        EXPECT_EQ(TextAt(kCase.now, kCase.language), kCase.text) << "language " << kCase.language;
}

TEST_F(GameClockTest, TwentyFourHourLanguages)
{
    DataStoreText kValue;
    for (int iLanguage = 0; iLanguage <= 7; ++iLanguage) {
        const bool bExpected = iLanguage == 1 || iLanguage == 2 || iLanguage == 3 || iLanguage == 6;
        EXPECT_EQ(GameClock(kValue, iLanguage, FixedNow).Uses24Hours(), bExpected) << iLanguage;
    }
}

TEST_F(GameClockTest, RebuildsOncePerSecond)
{
    DataStoreText kValue;
    GameClock kClock(kValue, 0, FixedNow);
    g_kNow = Utc(2026, 3, 3, 0, 5, 9);
    kClock.Update();
    ASSERT_TRUE(kValue.changed);
    // A sentinel: a rebuild within the same second would overwrite it. The second Update must also
    // clear the changed flag left by the first.
    kValue.text = "kept";
    kClock.Update();
    EXPECT_FALSE(kValue.changed);
    EXPECT_EQ(kValue.text, "kept");
    g_kNow += 1;
    kClock.Update();
    EXPECT_TRUE(kValue.changed);
    EXPECT_EQ(kValue.text, "Mar 3  12:05:10 AM");
}

TEST(GameClockMonths, NamesAndRange)
{
    EXPECT_STREQ(GetMonthName(0), "Jan");
    EXPECT_STREQ(GetMonthName(11), "Dec");
    // Months run from 0 to 11; the values just outside on both sides give the text "error".
    EXPECT_STREQ(GetMonthName(-1), "error");
    EXPECT_STREQ(GetMonthName(12), "error");
}

}  // namespace
