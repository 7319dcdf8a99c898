/*
 * Keeps named timers in slots and turns their values into averages and smoothed histories. Init
 * has to succeed before Start and Stop read the counter; callers get a slot index from FindOrAdd,
 * store a value with SetValue, and call Tick once per frame to fold the values in. Tick computes
 * the shared factors that each timer's Accumulate then reads back. Start and Stop only record
 * counter readings for GetElapsed and do not set the value.
 */
#include "util/time/perf_timer_set.h"

#include <cmath>
#include <cstdio>

#include "platform/system/clock.h"

namespace {

constexpr int kReadoutLineHeight = 16;
constexpr std::size_t kReadoutSize = 100;

}  // namespace

void PerfTimer::Accumulate(const PerfTimerSet& set) {
    total += value;
    for (int k = 0; k < kPerfHistoryColumns; ++k) {
        const float factor = set.Factor(k);
        // The two weights add up to 1, so a steady value is approached without overshoot. With
        // factor 0.1, value 10 and history 0 the result is 9, then 9.9.
        history[k] = (1.0f - factor) * value + factor * history[k];
    }
}

std::int32_t PerfTimerSet::Init() {
    frequency_ = GetPerformanceFrequency();
    if (frequency_ <= 0) {
        return kPerfNotImplemented;
    }
    counterPresent_ = 1;
    return 0;
}

int PerfTimerSet::Tick(float frameSeconds) {
    ++frames_;
    for (int k = 0; k < kPerfHistoryColumns; ++k) {
        // After one time constant a tenth of the old history remains, whatever the frame rate: a
        // 0.1 s frame gives 0.1 for the 0.1 s column and about 0.79 for the 1 s column.
        factors_[k] = std::pow(0.1f, frameSeconds / timeConstants_[k]);
    }
    for (const auto& timer : timers_) {
        if (timer) {
            timer->Accumulate(*this);
        }
    }
    return static_cast<int>(timers_.size());
}

int PerfTimerSet::FindOrAdd(const char* name) {
    if (name == nullptr) {
        return -1;
    }
    int empty = -1;
    for (std::size_t index = 0; index < timers_.size(); ++index) {
        if (!timers_[index]) {
            // Remembers the first gap but keeps looking, because the name may sit in a later slot.
            empty = empty < 0 ? static_cast<int>(index) : empty;
        } else if (timers_[index]->name == name) {
            return static_cast<int>(index);
        }
    }
    auto timer = std::make_unique<PerfTimer>(name, 0);
    if (empty >= 0) {
        timers_[static_cast<std::size_t>(empty)] = std::move(timer);
        return empty;
    }
    timers_.push_back(std::move(timer));
    return static_cast<int>(timers_.size()) - 1;
}

void PerfTimerSet::Remove(int index) {
    if (index >= 0 && index < static_cast<int>(timers_.size())) {
        // The slot stays empty instead of being erased, so the other timers' indexes remain valid.
        timers_[static_cast<std::size_t>(index)].reset();
    }
}

void PerfTimerSet::RemoveAll() {
    timers_.clear();
    timers_.shrink_to_fit();
}

void PerfTimerSet::SetValue(int index, float value) {
    if (At(index) != nullptr) {
        timers_[static_cast<std::size_t>(index)]->value = value;
    }
}

std::int32_t PerfTimerSet::ReadCounter(int index, bool stop) {
    if (counterPresent_ == 0) {
        return kPerfNotImplemented;
    }
    if (index < 0 || index >= static_cast<int>(timers_.size())) {
        return kPerfBadIndex;
    }
    PerfTimer* timer = timers_[static_cast<std::size_t>(index)].get();
    // An empty slot counts as success, and nothing is recorded.
    if (timer == nullptr) {
        return 0;
    }
    const std::int64_t counter = GetPerformanceCounter();
    if (counter < 0) {
        return kPerfCounterFailed;
    }
    (stop ? timer->stop : timer->start) = counter;
    return 0;
}

std::int32_t PerfTimerSet::Start(int index) { return ReadCounter(index, false); }

std::int32_t PerfTimerSet::Stop(int index) { return ReadCounter(index, true); }

int PerfTimerSet::DrawReadout(int y, int x, PerfReadoutPrinter print) {
    for (std::size_t index = 0; index < timers_.size(); ++index) {
        const PerfTimer* timer = timers_[index].get();
        if (timer == nullptr || timer->disabled != 0) {
            // Skipped timers do not move y, so the printed lines have no gaps.
            continue;
        }
        char text[kReadoutSize];
        std::snprintf(text, sizeof text, "%s: %.1f (%.1f)", timer->name.c_str(), static_cast<double>(timer->value),
                      static_cast<double>(GetAverage(static_cast<int>(index))));
        print(text, x, y);
        y += kReadoutLineHeight;
    }
    return static_cast<int>(timers_.size());
}

const PerfTimer* PerfTimerSet::At(int index) const {
    if (index < 0 || index >= static_cast<int>(timers_.size())) {
        return nullptr;
    }
    return timers_[static_cast<std::size_t>(index)].get();
}

int PerfTimerSet::IsDisabled(int index) const {
    const PerfTimer* timer = At(index);
    return timer == nullptr ? 1 : timer->disabled;
}

const char* PerfTimerSet::GetName(int index) const {
    const PerfTimer* timer = At(index);
    return timer == nullptr ? nullptr : timer->name.c_str();
}

float PerfTimerSet::GetValue(int index) const {
    const PerfTimer* timer = At(index);
    return timer == nullptr ? 0.0f : timer->value;
}

float PerfTimerSet::GetAverage(int index) const {
    const PerfTimer* timer = At(index);
    // frames_ counts the set's ticks: a total of 30 after 10 ticks gives 3. Before the first tick
    // the result is 0, which avoids a division by zero.
    return timer == nullptr || frames_ == 0 ? 0.0f : timer->total / static_cast<float>(frames_);
}

float PerfTimerSet::GetHistoryValue(int column, int index) const {
    const PerfTimer* timer = At(index);
    if (timer == nullptr || column < 0 || column >= kPerfHistoryColumns) {
        return 0.0f;
    }
    return timer->history[column];
}

std::int32_t PerfTimerSet::GetElapsed(int index) const {
    const PerfTimer* timer = At(index);
    // The result is in counter counts, not seconds, and keeps only the low 32 bits of the
    // difference; -1 stands for an empty slot or a bad index.
    return timer == nullptr ? -1 : static_cast<std::int32_t>(static_cast<std::uint32_t>(timer->stop - timer->start));
}
