#pragma once

// The channelled effect between two player figures: pulses fired from the
// caster at the target at an interval while the channel lasts.

struct ChannelRow {
    int effect = 0;
    int intervalMs = 0;
    int speed = 0;
    int durationMs = 0;
    int targetGroup = 0;
};

void StartChannelEffect(int caster, int target, const ChannelRow& row);
void EndChannelEffect(int caster);
// dt in seconds.
void UpdateChannelEffect(int caster, float dt);
