/*
 * Turns the rows of one ini section into sound and shape records, then decides each frame which
 * sounds start, fade or wait. Load appends to fixed arrays and Clear empties them. Frame reduces
 * the player's surroundings to a FrameState, finds the shape he stands in, and takes each sound
 * through area, timer, clock window, music, weather and water checks before StartSound. The steps
 * share three fields of a record: StepTimer moves nextPlay and interval on, FadeSound sets
 * stopped, and StartSound clears it. Clock values are wrapping 32-bit milliseconds; intervals and
 * fades are in seconds.
 */
#include "sound/zone/sound_region.h"

#include "platform/runtime/crt_rand.h"
#include "sound/driver/sound_driver.h"
#include "sound/manager/sound_manager.h"
#include "sound/sets/sound_set_notation.h"
#include "sound/zone/zone_sound_config.h"
#include "util/csv/csv_fields.h"
#include "util/ini/ini_reader.h"
#include "util/text/bounded_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

namespace {

// The zone whose lower floors and clock tower have sounds of their own.
constexpr std::int32_t kClockZone = 245;
constexpr float kClockZoneLowerFloors = 28000.0f;
constexpr float kBedStartVolume = 0.0078f;
constexpr std::size_t kValueSize = 256;
constexpr float kSecondsPerDay = 86400.0f;

// Values begin at 1 because 0 in lastWeather means that no frame has been seen yet.
enum WeatherState : std::int32_t { kWeatherSpecial = 1, kWeatherPlain = 2 };

// A negative count gives 0; the product wraps above 4294967 seconds.
std::uint32_t Seconds(std::int32_t seconds) {
    return static_cast<std::uint32_t>(std::max(0, seconds)) * 1000u;
}

// The difference is read as signed, so the test holds across the wrap of the counter: now 5 and
// time 0xFFFFFFFB differ by 10, which is reached.
bool Reached(std::uint32_t now, std::uint32_t time) {
    return static_cast<std::int32_t>(now - time) >= 0;
}

// Needs 64 bits: position -1 and centre 4294967295 lie 4294967296 apart, one more than 32 bits can
// hold.
std::uint64_t Distance(std::int32_t position, std::uint32_t centre) {
    const std::int64_t d = static_cast<std::int64_t>(position) - centre;
    return static_cast<std::uint64_t>(d < 0 ? -d : d);
}

// HHMM of a game time in seconds; the time is taken within one day, a
// time that is not a number as midnight.
std::int32_t ClockOf(float gameTime) {
    const float seconds = std::isnan(gameTime) ? 0.0f : std::clamp(gameTime, 0.0f, kSecondsPerDay);
    const auto t = static_cast<std::int32_t>(std::trunc(seconds));
    // 45296 s gives 12 * 100 + 2096 / 60 = 1234; a full day gives 2400, the upper end AddSound
    // allows for a row's times.
    return (t / 3600) * 100 + (t % 3600) / 60;
}

}  // namespace

// Worked out once per Frame and the same for all sounds of the region. The changed flags compare
// with the frame before, so they last a single frame.
struct SoundRegion::FrameState {
    std::uint32_t now = 0;
    std::int32_t hhmm = 0;
    bool weather2 = false;
    bool weather3 = false;
    bool weatherChanged = false;
    bool waterChanged = false;
    bool musicChanged = false;
    bool underWater = false;
    bool musicPlaying = false;
};

bool RegionShape::Contains(std::int32_t x, std::int32_t y) const {
    if (kind == 0)
        return a <= static_cast<std::int64_t>(x) && x <= static_cast<std::int64_t>(c) &&
               b <= static_cast<std::int64_t>(y) && y <= static_cast<std::int64_t>(d);
    // Centre and radius span the whole unsigned range: the squares are
    // compared in 64 unsigned bits, each only once it is known to fit.
    const std::uint64_t dx = Distance(x, a), dy = Distance(y, b);
    // A point outside the circle's bounding square is turned away first, which leaves dx and dy
    // small enough to be squared.
    if (dx > c || dy > c)
        return false;
    const std::uint64_t radiusSquared = static_cast<std::uint64_t>(c) * c;
    // Subtracting cannot go below zero, as dx is at most c, while adding the two squares could
    // overflow. With c = 5, dx = 3 and dy = 4 it compares 16 with 25 - 9, so the rim is inside.
    return dx * dx <= radiusSquared && dy * dy <= radiusSquared - dx * dx;
}

// --- loading -------------------------------------------------------------

void SoundRegion::DrawInterval(RegionSound& sound) const {
    // Dividing by one more than the largest draw keeps r below 1: a minimum of 10 with a range of
    // 5 gives 10 to 14.
    const float r = static_cast<float>(CrtRand()) / static_cast<float>(kCrtRandMax + 1);
    sound.interval = sound.intervalMin + static_cast<std::int32_t>(std::trunc(static_cast<float>(sound.intervalRange) * r));
}

// Builds the record in a local and copies it into the first free slot at the end. With all slots
// taken the row is dropped. The order of the reads is the column order of the row.
void SoundRegion::AddSound(const char* value, std::int32_t version, const SoundManager& manager, std::uint32_t now) {
    RegionSound* sound = std::find_if(sounds, sounds + kRegionSounds, [](const RegionSound& s) { return !s.inUse; });
    if (sound == sounds + kRegionSounds)
        return;
    char row[kValueSize + 2];
    CopyBounded(row, sizeof(row), value);
    const char* rest = row;
    char field[kValueSize];
    RegionSound s;
    CsvNextInt(rest, &s.type);
    CsvNextField(rest, field, sizeof(field));
    const char* name = field;
    while (std::isspace(static_cast<unsigned char>(*name)))
        ++name;
    // A leading digit makes the field an id, looked up among mp3s for music and among sounds
    // otherwise; a name that starts with a digit is therefore not looked up by name.
    if (std::isdigit(static_cast<unsigned char>(*name)))
        s.handle = s.type == kRegionMusic ? manager.FindMp3ById(std::atoi(name)) : manager.FindSoundById(std::atoi(name));
    else
        s.handle = manager.FindByName(name);
    CsvNextField(rest, field, sizeof(field));
    IntPair interval = ParseIntPair(field);
    // Both ends are held at 0 or more. If the maximum is below the minimum the range is negative
    // and DrawInterval counts down: 10 and 4 give 10 to 5.
    s.intervalMin = std::max(0, interval.min);
    s.intervalRange = std::max(0, interval.max) - s.intervalMin;
    CsvNextInt(rest, &s.chance);
    s.chance = std::clamp(s.chance, 0, 100);
    int volume = 0;
    CsvNextInt(rest, &volume);
    // 127 is full volume; 64 becomes about 0.5.
    s.volume = std::clamp(static_cast<float>(volume) / 127.0f, 0.0f, 1.0f);
    CsvNextInt(rest, &s.startTime);
    CsvNextInt(rest, &s.endTime);
    s.startTime = std::clamp(s.startTime, 0, 2400);
    s.endTime = std::clamp(s.endTime, 0, 2400);
    CsvNextInt(rest, &s.weatherCondition);
    // Rows of version 1 have no water column and get 1, which PassesConditions takes as above
    // water only.
    s.waterCondition = 1;
    if (version > 1)
        CsvNextInt(rest, &s.waterCondition);
    // -1 is the code Frame sets outside the clock zone, so a row without a code is silent inside
    // it; 0 matches everywhere.
    if (!CsvNextInt(rest, &s.areaCode))
        s.areaCode = -1;
    s.inUse = true;
    // Comes before nextPlay is set, since both the instant start and the random offset use the
    // drawn interval.
    DrawInterval(s);
    // nextPlay is the start of the wait, not its end: the sound is due interval seconds after it.
    // Moving it back by a whole interval makes the sound due at once.
    s.nextPlay = instantStart != 0 ? now - Seconds(s.interval) : now;
    // A zero interval has no random offset to draw.
    if (s.type == kRandomSound && ignoreRandomOffset == 0 && s.interval > 0)
        s.nextPlay += static_cast<std::uint32_t>(CrtRand() % s.interval) * 1000u + 1000u;
    *sound = s;
    ++soundCount;
}

// The settings are read before the sound rows because AddSound uses instantStart and
// ignoreRandomOffset.
void SoundRegion::Load(IniReader& reader, const SoundManager& manager, std::uint32_t now) {
    std::int32_t version = 1;
    reader.GetInt("random_sound_spacing", &randomSoundSpacing, 5);
    reader.GetInt("fade_time", &fadeTime, 3);
    reader.GetInt("fade_on_mp3", &fadeOnMp3, 0);
    reader.GetInt("fade_on_mp3_time", &fadeOnMp3Time, 1);
    reader.GetInt("instant_start", &instantStart, 0);
    reader.GetInt("zone_wide_sounds", &zoneWideSounds, 0);
    reader.GetInt("ignore_random_offset", &ignoreRandomOffset, 0);
    reader.GetInt("sound_type", &soundType, 1);
    reader.GetInt("fade_on_weather_time", &fadeOnWeatherTime, 1);
    reader.GetInt("fade_on_underwater_time", &fadeOnUnderwaterTime, 1);
    reader.GetInt("version", &version, 1);
    char key[32];
    char value[kValueSize];
    // Keys run sound00, sound01 and so on; the first one not found ends the list, so a gap hides
    // the rows behind it.
    for (int i = 0; i < kRegionSounds; ++i) {
        std::snprintf(key, sizeof(key), "sound%02d", i);
        if (!reader.GetString(key, value, sizeof(value), ""))
            break;
        AddSound(value, version, manager, now);
    }
    // The same reading fills both tables, and a gap in the numbers ends either list.
    for (bool exclusion : {false, true}) {
        RegionShape* table = exclusion ? exclusions : shapes;
        std::int32_t& count = exclusion ? exclusionCount : shapeCount;
        // Shapes join those already held, up to the table's size.
        for (int i = 0; i < kRegionShapes && count < kRegionShapes; ++i) {
            std::snprintf(key, sizeof(key), exclusion ? "xshape%02d" : "shape%02d", i);
            if (!reader.GetString(key, value, sizeof(value), ""))
                break;
            // Kind, then a, b, c and d; a circle makes no use of d.
            int fields[5] = {};
            char row[kValueSize + 2];
            CopyBounded(row, sizeof(row), value);
            const char* rest = row;
            for (int& field : fields)
                CsvNextInt(rest, &field);
            table[count++] = RegionShape{true, fields[0], static_cast<std::uint32_t>(fields[1]),
                                         static_cast<std::uint32_t>(fields[2]), static_cast<std::uint32_t>(fields[3]),
                                         static_cast<std::uint32_t>(fields[4])};
        }
    }
}

void SoundRegion::Clear(SoundDriver& driver) {
    // Sounds and shapes are added in order from the first record and only
    // cleared all together: the records past their counts are empty.
    for (RegionSound& sound : std::span(sounds, static_cast<std::size_t>(soundCount))) {
        // Has to come before the record is wiped, as the fade needs its voice number. Afterwards
        // the region no longer knows the voice.
        FadeSound(driver, sound, 0.0f, fadeTime);
        sound = RegionSound{};
    }
    std::fill_n(shapes, shapeCount, RegionShape{});
    std::fill_n(exclusions, exclusionCount, RegionShape{});
    soundCount = shapeCount = exclusionCount = 0;
    shapeIndex = exclusionIndex = -1;
    musicState = 0;
    // Zero means no earlier frame, so the first Frame after a Clear reports no change of weather,
    // water or music.
    lastWeather = lastWater = lastMusic = 0;
}

// --- the frame step ------------------------------------------------------

void SoundRegion::FadeSound(SoundDriver& driver, RegionSound& sound, float target, std::int32_t seconds) {
    // Music plays as the driver's stream and has no voice in the record to fade.
    if (sound.voice == 0 || sound.type == kRegionMusic)
        return;
    // Frame asks for the same fade frame after frame; without this test a running fade would be
    // handed to the driver anew each time.
    if (driver.IsVoiceFading(sound.voice) && driver.VoiceFadeTarget(sound.voice) == target)
        return;
    driver.FadeVoiceVolume(sound.voice, target, static_cast<float>(seconds));
    // Marks a fade to silence, even while the voice is still heard. A stopped sound may start
    // again without waiting out its interval.
    sound.stopped = target == 0.0f;
}

bool SoundRegion::PassesConditions(SoundDriver& driver, RegionSound& sound, const FrameState& state) {
    // 0 accepts any weather, 2 and 3 each ask for one of the bands set in Frame, and other values,
    // such as 1, for neither band.
    const bool weatherOk = sound.weatherCondition == 0   ? true
                           : sound.weatherCondition == 2 ? state.weather2
                           : sound.weatherCondition == 3 ? state.weather3
                                                         : !state.weather2 && !state.weather3;
    const bool waterOk = sound.waterCondition == 0   ? true
                         : sound.waterCondition == 2 ? state.underWater
                                                     : !state.underWater;
    // A failed weather check skips the water check, so one frame does not ask for two fade-outs of
    // different length.
    return PassesCondition(driver, sound, weatherOk, state.weatherChanged, fadeOnWeatherTime) &&
           PassesCondition(driver, sound, waterOk, state.waterChanged, fadeOnUnderwaterTime);
}

bool SoundRegion::PassesCondition(SoundDriver& driver, RegionSound& sound, bool ok, bool changed,
                                  std::int32_t fadeSeconds) {
    if (!ok) {
        // With a fade time of 0 a playing voice runs on, and only a new start is held back.
        if (fadeSeconds != 0)
            FadeSound(driver, sound, 0.0f, fadeSeconds);
        return false;
    }
    // After a change a bed fades back to its volume; other sounds take it
    // at once.
    if (changed)
        FadeSound(driver, sound, sound.volume, sound.type == kLoopingBed ? fadeSeconds : 0);
    return true;
}

// Ends a wait that is over and begins the next with a newly drawn interval. Frame calls it for
// sounds about to start and also while the player is outside the region.
void SoundRegion::StepTimer(RegionSound& sound, std::uint32_t now) {
    // Compared in 64 bits because interval * 1000 overflows 32 bits above 2147483 seconds.
    const bool passed = static_cast<std::int64_t>(static_cast<std::int32_t>(now - sound.nextPlay)) >=
                        static_cast<std::int64_t>(sound.interval) * 1000;
    if (sound.interval < 1 || !Reached(now, sound.nextPlay) || !(sound.stopped || passed))
        return;
    const std::uint32_t old = sound.nextPlay;
    const std::int32_t oldInterval = sound.interval;
    DrawInterval(sound);
    // Counting from the old start keeps late frames from adding up: with nextPlay 20000 and
    // interval 10, a frame at 30016 sets 30000. A stopped sound begins afresh from now.
    sound.nextPlay = sound.stopped ? now : old + Seconds(oldInterval);
}

void SoundRegion::StartSound(SoundDriver& driver, SoundManager& manager, const ZoneReverb& reverb, RegionSound& sound,
                             const FrameState& state) {
    int voice = -1;
    if (sound.type == kLoopingBed) {
        // A bed loops and starts almost silent; the fade below brings it up to its own volume.
        voice = manager.PlayInCategory(soundType, sound.handle, kBedStartVolume, true);
        if (voice > 0) {
            if (reverb.on)
                manager.SetReverbLevels(MakeSoundHandle(kSoundKindSound, voice), reverb.wet, reverb.dry);
            // When several things changed in one frame the first that applies sets the length:
            // weather, water, music, then the region's fade time.
            const std::int32_t seconds = state.weatherChanged && fadeOnWeatherTime != 0        ? fadeOnWeatherTime
                                         : state.waterChanged && fadeOnUnderwaterTime != 0     ? fadeOnUnderwaterTime
                                         : state.musicChanged && fadeOnMp3 != 0                ? fadeOnMp3Time
                                                                                               : fadeTime;
            driver.FadeVoiceVolume(voice, sound.volume, static_cast<float>(seconds));
        }
    } else if (sound.type == kRegionMusic) {
        // A name lookup may yield another kind of handle; only an mp3 is started as a stream.
        if (SoundHandleKind(sound.handle) == kSoundKindMp3)
            driver.StartStream(SoundHandleNumber(sound.handle), sound.volume, false);
        return;
    } else {
        if (sound.type == kRandomSound) {
            // The spacing is shared by the region's random sounds: with 5, one that comes due 3 s
            // after another started is passed over.
            if (randomSoundSpacing != 0 &&
                static_cast<std::int32_t>(state.now - lastRandomSound) < std::int64_t{randomSoundSpacing} * 1000)
                return;
            // The draw is 0 to 99 and passes while it is not above chance, so 100 always passes.
            if (sound.chance < CrtRand() % 100)
                return;
            lastRandomSound = state.now;
        }
        voice = manager.PlayInCategory(soundType, sound.handle, sound.volume, false);
        if (voice > 0 && reverb.on)
            manager.SetReverbLevels(MakeSoundHandle(kSoundKindSound, voice), reverb.wet, reverb.dry);
        // Cleared even when no voice was given, so that a sound with an interval waits for its
        // next turn instead of trying again each frame.
        sound.stopped = false;
    }
    if (voice > 0) {
        sound.voice = voice;
        sound.voiceSequence = driver.VoiceSequence(voice);
        sound.stopped = false;
    }
}

void SoundRegion::Frame(SoundDriver& driver, SoundManager& manager, const ZoneReverb& reverb, float gameTime,
                        std::int32_t zoneX, std::int32_t zoneY, const RegionSurroundings& around) {
    if (soundCount == 0 && shapeCount == 0 && exclusionCount == 0)
        return;
    FrameState state;
    state.now = driver.Now();
    // Height is tested first, so being near the clock node on the lower floors still gives 3.
    // Outside the clock zone the code is -1.
    areaCode = around.zoneUnderPlayer != kClockZone       ? -1
               : around.playerZ < kClockZoneLowerFloors ? 3
               : around.nearClockNode                   ? 2
                                                        : 1;
    for (RegionSound& sound : sounds) {
        // Dead voices are dropped before anything else, because fades would still address them and
        // a sound starts only while its voice is 0.
        if (sound.voice != 0 && !driver.IsVoiceAlive(sound.voiceSequence))
            sound.voice = 0;
    }
    state.hhmm = ClockOf(gameTime);
    // The bands are 40 to 69 and up to 29; levels 30 to 39 and from 70 up count as plain, as does
    // any level at intensity 0.
    state.weather2 = around.weatherIntensity >= 1 && around.weatherLevel >= 40 && around.weatherLevel <= 69;
    state.weather3 = around.weatherIntensity >= 1 && around.weatherLevel <= 29;
    // Both bands share one value: going from level 50 to 20 is no change, going from 50 to 35 is.
    const std::int32_t weather = state.weather2 || state.weather3 ? kWeatherSpecial : kWeatherPlain;
    state.underWater = around.underWater;
    const std::int32_t water = state.underWater ? 1 : 2;
    state.musicPlaying = driver.IsStreamPlaying();
    const std::int32_t music = state.musicPlaying ? 1 : 2;
    state.weatherChanged = lastWeather != 0 && lastWeather != weather;
    state.waterChanged = lastWater != 0 && lastWater != water;
    state.musicChanged = lastMusic != 0 && lastMusic != music;
    lastWeather = weather;
    lastWater = water;
    lastMusic = music;
    if (state.musicPlaying)
        musicState = 1;
    // True for the one frame in which music is first found to have ended, as musicState goes back
    // to 0 at the end of that frame.
    const bool restartTimers = fadeOnMp3 != 0 && !state.musicPlaying && musicState == 1;

    shapeIndex = exclusionIndex = -1;
    for (int i = 0; i < shapeCount && shapeIndex < 0; ++i) {
        if (shapes[i].Contains(zoneX, zoneY))
            shapeIndex = i;
    }
    for (int i = 0; i < exclusionCount && exclusionIndex < 0; ++i) {
        if (exclusions[i].Contains(zoneX, zoneY))
            exclusionIndex = i;
    }

    const bool musicFade = fadeOnMp3 != 0 && state.musicPlaying;
    for (RegionSound& sound : sounds) {
        if (!sound.inUse)
            continue;
        const bool areaMatches = sound.areaCode == 0 || sound.areaCode == areaCode;
        if (!Active()) {
            FadeSound(driver, sound, 0.0f, fadeTime);
            // Timers go on while the player is away, so missed waits do not pile up. A stopped
            // sound is moved to now each frame and can start at once on his return.
            if (areaMatches)
                StepTimer(sound, state.now);
            continue;
        }
        if (!areaMatches) {
            FadeSound(driver, sound, 0.0f, fadeTime);
            continue;
        }
        if (sound.interval >= 1) {
            // Waits begin anew after music; otherwise the time it played would count as waited.
            // With an instant start the sound is due in the next frame.
            if (restartTimers) {
                sound.nextPlay = instantStart != 0 ? state.now - Seconds(sound.interval) : state.now;
                continue;
            }
            if (!Reached(state.now, sound.nextPlay))
                continue;
            if (musicFade) {
                FadeSound(driver, sound, 0.0f, fadeOnMp3Time);
                continue;
            }
            // Checked before the timer moves, so a sound held back by weather or water stays due
            // and can start once they allow it.
            if (!PassesConditions(driver, sound, state))
                continue;
            // The same test as in StepTimer; if the two differed, a sound could start without its
            // timer moving on.
            const bool passed = static_cast<std::int64_t>(static_cast<std::int32_t>(state.now - sound.nextPlay)) >=
                                static_cast<std::int64_t>(sound.interval) * 1000;
            if (!sound.stopped && !passed)
                continue;
            // The wait is used up before the clock window, spacing and chance are looked at;
            // unless it is stopped, a sound refused there waits another interval.
            StepTimer(sound, state.now);
        }
        // Both ends count as inside. A start after the end runs over midnight: 2200 to 600 takes
        // in 2330 and 500 but not 1200. Equal times cover the whole day.
        const bool inWindow = sound.startTime == 0 ||
                              (sound.startTime < sound.endTime
                                   ? sound.startTime <= state.hhmm && state.hhmm <= sound.endTime
                                   : state.hhmm >= sound.startTime || state.hhmm <= sound.endTime);
        if (!inWindow) {
            // A bed would loop on past its hours, while other sounds are left to play to their
            // end.
            if (sound.type == kLoopingBed)
                FadeSound(driver, sound, 0.0f, fadeTime);
            continue;
        }
        // Repeated for sounds with an interval of 0, which skip the timer block above.
        if (musicFade) {
            FadeSound(driver, sound, 0.0f, fadeOnMp3Time);
            continue;
        }
        if (!PassesConditions(driver, sound, state))
            continue;
        // A voice still fading out counts as playing, so a new start waits until the driver no
        // longer reports it alive.
        if (sound.voice == 0)
            StartSound(driver, manager, reverb, sound, state);
    }
    if (!state.musicPlaying && musicState == 1)
        musicState = 0;
}
