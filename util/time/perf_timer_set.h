#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Named timers of code sections, measured with the high-resolution counter:
// per timer the value of the current frame, a running total for the average
// per frame and nine histories smoothed over 10 ms to 60 s.

inline constexpr int kPerfHistoryColumns = 9;
inline constexpr std::int32_t kPerfNotImplemented = static_cast<std::int32_t>(0x80004001u);
inline constexpr std::int32_t kPerfBadIndex = static_cast<std::int32_t>(0x80070057u);
inline constexpr std::int32_t kPerfCounterFailed = static_cast<std::int32_t>(0x80004005u);

class PerfTimerSet;

class PerfTimer {
public:
    explicit PerfTimer(const char* name, std::int32_t disabled = 1) : name(name), disabled(disabled) {}
    virtual ~PerfTimer() = default;
    // Adds the value to the total and blends it into every history.
    virtual void Accumulate(const PerfTimerSet& set);

    std::string name;
    std::int32_t disabled;
    std::int64_t start = 0;
    std::int64_t stop = 0;
    float value = 0.0f;
    float total = 0.0f;
    float history[kPerfHistoryColumns] = {};
};

// Prints one readout line at a point of the screen.
using PerfReadoutPrinter = void (*)(const char* text, int x, int y);

class PerfTimerSet {
public:
    virtual ~PerfTimerSet() = default;
    // Reads the counter frequency: 0, or kPerfNotImplemented without counter.
    virtual std::int32_t Init();
    // One frame of that many seconds; returns the number of timer slots.
    virtual int Tick(float frameSeconds);
    // The index of the timer of exactly that name, else of a new enabled
    // timer in the first empty slot or appended; -1 for a null name.
    virtual int FindOrAdd(const char* name);
    virtual void Remove(int index);
    virtual void RemoveAll();
    virtual void SetValue(int index, float value);
    virtual std::int32_t Start(int index);
    virtual std::int32_t Stop(int index);
    // "%s: %.1f (%.1f)" of each enabled timer, 16 lower each; returns the
    // number of slots.
    virtual int DrawReadout(int y, int x, PerfReadoutPrinter print);

    int IsDisabled(int index) const;
    const char* GetName(int index) const;
    float GetValue(int index) const;
    float GetAverage(int index) const;
    float GetHistoryValue(int column, int index) const;
    std::int32_t GetElapsed(int index) const;
    float Factor(int column) const { return factors_[column]; }

private:
    const PerfTimer* At(int index) const;
    std::int32_t ReadCounter(int index, bool stop);

    std::int64_t frequency_ = 0;
    std::int32_t counterPresent_ = 0;
    std::int32_t frames_ = 0;
    float timeConstants_[kPerfHistoryColumns] = {0.01f, 0.1f, 0.3f, 1.0f, 2.0f, 5.0f, 10.0f, 20.0f, 60.0f};
    float factors_[kPerfHistoryColumns] = {};
    std::vector<std::unique_ptr<PerfTimer>> timers_;
};
