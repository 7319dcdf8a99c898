// Reading a sound set's five files into the sound manager.

#include <cstdint>

#include "sound/manager/sound_manager.h"

#include "platform/file/file_system.h"
#include "sound/driver/sound_driver.h"
#include "sound/sets/sound_set_notation.h"
#include "util/csv/csv_fields.h"
#include "util/text/bounded_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

namespace {

constexpr std::size_t kLineSize = 500;
constexpr std::size_t kFieldSize = 260;

// The lines of a file as the game reads them: at most 500 characters each,
// a longer line going on as the next one.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        std::size_t stop = std::min(end == std::string::npos ? text.size() : end, at + kLineSize);
        std::string line = text.substr(at, stop - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        at = stop == end ? stop + 1 : stop;
    }
    return lines;
}

std::string Trimmed(const std::string& line) {
    std::size_t first = 0;
    std::size_t last = line.size();
    while (first < last && std::isspace(static_cast<unsigned char>(line[first])))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(line[last - 1])))
        --last;
    return line.substr(first, last - first);
}

// A bounded copy of a line and the fields of it not yet taken.
struct LineFields {
    LineFields() = default;
    explicit LineFields(const std::string& line) { Reset(line); }
    LineFields(const LineFields&) = delete;
    LineFields& operator=(const LineFields&) = delete;
    void Reset(const std::string& line) {
        CopyBounded(text, sizeof(text), line.c_str());
        rest = text;
    }
    bool Next(char* out, std::size_t size = kFieldSize) { return CsvNextField(rest, out, size); }
    bool NextInt(int* out) { return CsvNextInt(rest, out); }
    char text[kLineSize + 2] = {};
    const char* rest = text;
};

// A data line of the groups, queues and loops files: trimmed, beginning
// with an empty marker, and naming its record. Takes the marker and the
// name off the row.
bool OpenNamedLine(const std::string& raw, LineFields& row, char* name) {
    const std::string line = Trimmed(raw);
    if (line.empty() || line[0] != ',')
        return false;
    row.Reset(line);
    char marker[kFieldSize];
    row.Next(marker);
    row.Next(name);
    return name[0] != '\0';
}

bool ReadWholeText(const std::string& path, std::string& text) {
    std::FILE* file = PathOpen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    // The blocks read are large: the file needs no buffer of its own.
    std::setvbuf(file, nullptr, _IONBF, 0);
    text.clear();
    char block[16384];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof(block), file)) > 0)
        text.append(block, got);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

}  // namespace

struct SoundManager::SoundDefaults {
    FloatPair pitch, volume, pan;
    IntPair delay;
    float nearDistance = -1.0f;
    float farDistance = -1.0f;
};

bool SoundManager::LoadSet(const char* folder, int row) {
    const std::string base = folder != nullptr ? folder : "";
    if (row == kDetectSoundSetRow) {
        row = -1;
        for (int r = 0; r < kSoundSetRows && row < 0; ++r) {
            if (PathExists((base + "/" + SoundSetFileName(r, kSetSounds)).c_str()))
                row = r;
        }
        if (row < 0)
            return true;
    }
    if (row < 0 || row >= kSoundSetRows)
        return false;
    const std::pair<SoundSetFile, SoundSetColumn> order[] = {
        {SoundSetFile::kSounds, kSetSounds}, {SoundSetFile::kMp3s, kSetMp3s}, {SoundSetFile::kGroups, kSetGroups},
        {SoundSetFile::kQueues, kSetQueues}, {SoundSetFile::kLoops, kSetLoops}};
    for (const auto& [file, column] : order) {
        if (!LoadSetFile(file, base, SoundSetFileName(row, column)))
            return false;
    }
    row_ = row;
    return true;
}

bool SoundManager::LoadSetFile(SoundSetFile file, const std::string& folder, const std::string& name) {
    std::string text;
    if (!ReadWholeText(folder + "/" + name, text))
        return false;
    LoadSetText(file, folder, text);
    return true;
}

void SoundManager::LoadSetText(SoundSetFile file, const std::string& folder, const std::string& text) {
    const std::vector<std::string> lines = SplitLines(text);
    switch (file) {
        case SoundSetFile::kSounds: LoadSoundsText(folder, lines); break;
        case SoundSetFile::kMp3s: LoadMp3sText(folder, lines); break;
        case SoundSetFile::kGroups: LoadSetsText(false, lines); break;
        case SoundSetFile::kQueues: LoadSetsText(true, lines); break;
        case SoundSetFile::kLoops: LoadLoopsText(lines); break;
    }
}

// --- names ---------------------------------------------------------------

std::int32_t SoundManager::ResolveName(const char* name, bool allowForward) {
    if (name[0] == '\0' || std::strcmp(name, "*") == 0)
        return 0;
    if (std::int32_t handle = FindPlayable(name))
        return handle;
    if (int n = polygroupNames_.Find(name))
        return MakeSoundHandle(kSoundKindPolygroup, n);
    if (int n = specialNames_.Find(name))
        return MakeSoundHandle(kSoundKindSound, n);
    if (std::strncmp(name, "s_silence", 9) == 0) {
        const int n = specialNames_.FindOrAdd(name);
        if (n == 0)
            return 0;
        specials_[static_cast<std::size_t>(n - kSpecialFirst)] = SpecialSound{kSpecialSilence, SilenceLength(name)};
        return MakeSoundHandle(kSoundKindSound, n);
    }
    if (!allowForward)
        return 0;
    const int n = forwardNames_.FindOrAdd(name);
    if (n == 0)
        return 0;
    if (forwardNameOf_.size() <= static_cast<std::size_t>(n))
        forwardNameOf_.resize(static_cast<std::size_t>(n) + 1);
    forwardNameOf_[static_cast<std::size_t>(n)] = name;
    return static_cast<std::int32_t>(kForwardHandleBase + static_cast<std::uint32_t>(n));
}

std::int32_t SoundManager::ResolveForward(std::int32_t handle) const {
    if (!IsForwardHandle(handle))
        return handle;
    const std::size_t n = static_cast<std::uint32_t>(handle) - kForwardHandleBase;
    if (n >= forwardNameOf_.size())
        return 0;
    return const_cast<SoundManager*>(this)->ResolveName(forwardNameOf_[n].c_str(), false);
}

void SoundManager::ResolveForwardHandles() {
    // Records past the highest number their names handed out are empty.
    const auto numbered = [](auto& table, const SoundNameMap& names) {
        const auto end = std::min(table.size(), static_cast<std::size_t>(names.Highest()) + 1);
        return std::span(table.data(), end);
    };
    for (SoundEntry& entry : numbered(entries_, entryNames_))
        entry.polygroup = ResolveForward(entry.polygroup);
    for (auto [sets, names] : {std::pair{&groups_, &groupNames_}, std::pair{&queues_, &queueNames_}}) {
        for (SoundSet& set : numbered(*sets, *names)) {
            for (int m = 0; m < set.count; ++m)
                set.members[m] = ResolveForward(set.members[m]);
        }
    }
    for (SoundLoop& loop : numbered(loops_, loopNames_)) {
        loop.startSound = ResolveForward(loop.startSound);
        loop.loopSound = ResolveForward(loop.loopSound);
        loop.endSound = ResolveForward(loop.endSound);
    }
}

// --- sounds file ---------------------------------------------------------

void SoundManager::LoadSoundsText(const std::string& folder, const std::vector<std::string>& lines) {
    enum class Section { kSounds, kPolygroups, kDefaults } section = Section::kSounds;
    SoundDefaults defaults;
    for (const std::string& raw : lines) {
        const std::string line = Trimmed(raw);
        if (line.empty())
            continue;
        LineFields row(line);
        if (line[0] == '!') {
            char marker[kFieldSize];
            char title[kFieldSize];
            row.Next(marker);
            row.Next(title);
            std::string upper(title);
            std::transform(upper.begin(), upper.end(), upper.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            section = upper.find("POLYGROUPS") != std::string::npos          ? Section::kPolygroups
                      : upper.find("DEFAULT PARAMETER") != std::string::npos ? Section::kDefaults
                                                                             : Section::kSounds;
        } else if (line[0] == '#') {
            if (section == Section::kPolygroups)
                LoadPolygroupLine(row.text);
            else if (section == Section::kDefaults)
                LoadSoundLine(folder, row.text, defaults);
        } else if (line[0] == ',') {
            LoadSoundLine(folder, row.text, defaults);
        }
    }
}

void SoundManager::LoadPolygroupLine(const char* line) {
    char field[kFieldSize];
    char name[kFieldSize];
    int limit = 0;
    int mode = 0;
    CsvNextField(line, field, sizeof(field));
    CsvNextField(line, field, sizeof(field));
    if (!CsvNextField(line, name, sizeof(name)) || name[0] == '\0')
        return;
    CsvNextField(line, field, sizeof(field));
    CsvNextInt(line, &limit);
    CsvNextInt(line, &mode);
    const int n = polygroupNames_.FindOrAdd(name);
    if (n == 0)
        return;
    Polygroup& group = polygroups_[static_cast<std::size_t>(n)];
    group = Polygroup{};
    CopyBounded(group.name, sizeof(group.name), name);
    group.limit = std::clamp(limit, 0, kPolygroupVoices);
    group.stealOldest = mode == 2;
    group.inUse = true;
}

void SoundManager::LoadSoundLine(const std::string& folder, const char* line, SoundDefaults& defaults) {
    char field[kFieldSize];
    char name[kFieldSize];
    char file[kFieldSize];
    int serverId = 0;
    CsvNextField(line, field, sizeof(field));
    CsvNextInt(line, &serverId);
    CsvNextField(line, name, sizeof(name));
    CsvNextField(line, file, sizeof(file));
    if (name[0] == '\0')
        return;
    const bool isDefault = std::strcmp(name, "s_default") == 0;
    if (file[0] == '\0' && !isDefault)
        return;
    const auto nextField = [&]() -> const char* {
        CsvNextField(line, field, sizeof(field));
        return field;
    };
    SoundDefaults values;
    values.pitch = ParseFloatPair(nextField());
    values.volume = ParseFloatPair(nextField());
    values.pan = ParsePanPair(nextField());
    values.delay = ParseIntPair(nextField());
    values.nearDistance = ParseDistance(nextField());
    values.farDistance = ParseDistance(nextField());
    nextField();
    int kept[3] = {};
    char polygroup[kFieldSize];
    CsvNextInt(line, &kept[0]);
    CsvNextField(line, polygroup, sizeof(polygroup));
    CsvNextInt(line, &kept[1]);
    CsvNextInt(line, &kept[2]);

    if (isDefault) {
        if (!values.pitch.Missing()) defaults.pitch = values.pitch;
        if (!values.volume.Missing()) defaults.volume = values.volume;
        if (!values.pan.Missing()) defaults.pan = values.pan;
        if (!values.delay.Missing()) defaults.delay = values.delay;
        if (values.nearDistance != -1.0f) defaults.nearDistance = values.nearDistance;
        if (values.farDistance != -1.0f) defaults.farDistance = values.farDistance;
        return;
    }
    if (values.pitch.Missing()) values.pitch = defaults.pitch;
    if (values.volume.Missing()) values.volume = defaults.volume;
    if (values.pan.Missing()) values.pan = defaults.pan;
    if (values.delay.Missing()) values.delay = defaults.delay;
    if (values.nearDistance == -1.0f) values.nearDistance = defaults.nearDistance;
    if (values.farDistance == -1.0f) values.farDistance = defaults.farDistance;
    if (values.pitch.Missing() || values.volume.Missing() || values.pan.Missing() || values.delay.Missing() ||
        values.nearDistance == -1.0f || values.farDistance == -1.0f)
        return;

    const int n = entryNames_.FindOrAdd(name);
    if (n == 0)
        return;
    const bool newFile = sampleNames_.Find(file) == 0;
    const int sample = sampleNames_.FindOrAdd(file);
    if (sample == 0) {
        entryNames_.Remove(name);
        return;
    }
    if (newFile) {
        std::string path = folder + "/" + file;
        for (const char* other : {"marchfall/sounds/", "tutorial/sounds/"}) {
            if (!PathExists(path.c_str()) && PathExists((std::string(other) + file).c_str()))
                path = std::string(other) + file;
        }
        driver_.SetSamplePath(sample, path.c_str());
    }
    driver_.SetSampleDistances(sample, values.nearDistance, values.farDistance);

    SoundEntry& entry = entries_[static_cast<std::size_t>(n)];
    entry = SoundEntry{};
    entry.serverId = serverId;
    entry.sample = sample;
    CopyBounded(entry.name, sizeof(entry.name), name);
    entry.pitchMin = values.pitch.min;
    entry.pitchRange = values.pitch.max - values.pitch.min;
    entry.volumeMin = values.volume.min;
    entry.volumeRange = values.volume.max - values.volume.min;
    entry.panMin = values.pan.min;
    entry.panRange = values.pan.max - values.pan.min;
    entry.delayMin = values.delay.min;
    // A file's delays far apart wrap as the 32-bit difference does.
    entry.delayRange = static_cast<int>(static_cast<std::uint32_t>(values.delay.max) -
                                        static_cast<std::uint32_t>(values.delay.min));
    entry.nearDistance = values.nearDistance;
    entry.farDistance = values.farDistance;
    std::copy(std::begin(kept), std::end(kept), entry.kept);
    entry.polygroup = ResolveName(polygroup, true);
    entry.inUse = true;
    if (serverId != 0)
        serverIds_[serverId] = MakeSoundHandle(kSoundKindSound, n);
}

// --- mp3s, groups, queues, loops ----------------------------------------

void SoundManager::LoadMp3sText(const std::string& folder, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == ';')
            continue;
        LineFields row(line);
        char field[kFieldSize];
        char name[kFieldSize];
        char file[kFieldSize];
        row.Next(field);
        if (!row.Next(field) || field[0] == '\0')
            continue;
        const int serverId = std::atoi(field);
        row.Next(name);
        row.Next(file);
        if (name[0] == '\0' || file[0] == '\0')
            continue;
        const int n = mp3Names_.FindOrAdd(name);
        if (n == 0)
            continue;
        Mp3Entry& entry = mp3s_[static_cast<std::size_t>(n)];
        CopyBounded(entry.name, sizeof(entry.name), name);
        entry.serverId = serverId;
        driver_.SetStreamPath(n, (folder + "/" + file).c_str());
    }
}

void SoundManager::LoadSetsText(bool queues, const std::vector<std::string>& lines) {
    SoundNameMap& names = queues ? queueNames_ : groupNames_;
    std::vector<SoundSet>& table = queues ? queues_ : groups_;
    for (const std::string& raw : lines) {
        LineFields row;
        char field[kFieldSize];
        char name[kFieldSize];
        if (!OpenNamedLine(raw, row, name))
            continue;
        row.Next(field);
        SoundSet set;
        row.NextInt(queues ? &set.interval : &set.kept);
        if (queues)
            row.NextInt(&set.kept);
        const int n = names.FindOrAdd(name);
        if (n == 0)
            continue;
        std::string previous;
        while (set.count < kSetMembers && row.Next(field)) {
            std::string member = field;
            if (field[0] == '*' && field[1] != '\0' && !ExpandMemberName(previous, field, member))
                continue;
            previous = member;
            if (std::int32_t handle = ResolveName(member.c_str(), true))
                set.members[set.count++] = handle;
        }
        if (set.count == 0) {
            names.Remove(name);
            table[static_cast<std::size_t>(n)] = SoundSet{};
            continue;
        }
        CopyBounded(set.name, sizeof(set.name), name);
        set.inUse = true;
        table[static_cast<std::size_t>(n)] = set;
    }
}

void SoundManager::LoadLoopsText(const std::vector<std::string>& lines) {
    for (const std::string& raw : lines) {
        LineFields row;
        char field[kFieldSize];
        char name[kFieldSize];
        if (!OpenNamedLine(raw, row, name))
            continue;
        SoundLoop loop;
        row.Next(field);
        loop.startSound = ResolveName(field, true);
        row.Next(field);
        loop.loopSound = ResolveName(field, true);
        row.Next(field);
        loop.endSound = ResolveName(field, true);
        row.Next(field);
        const std::string duration = Trimmed(field);
        const int count = std::atoi(duration.c_str());
        if (count <= 0) {
            loop.mode = kLoopEndless;
        } else if (!duration.empty() && (duration.back() == 'x' || duration.back() == 'X')) {
            loop.mode = kLoopRepeatCount;
            loop.durationOrCount = count;
        } else {
            loop.mode = kLoopForDuration;
            loop.durationOrCount = count > 2147483 ? 2147483647 : count * 1000;
        }
        row.NextInt(&loop.kept[0]);
        row.NextInt(&loop.kept[1]);
        if (loop.startSound == 0 && loop.loopSound == 0 && loop.endSound == 0)
            continue;
        const int n = loopNames_.FindOrAdd(name);
        if (n == 0)
            continue;
        CopyBounded(loop.name, sizeof(loop.name), name);
        loop.inUse = true;
        loops_[static_cast<std::size_t>(n)] = loop;
    }
}
