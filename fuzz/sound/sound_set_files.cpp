// Sound sets from untrusted text: the input holds the five files (sounds,
// mp3s, groups, queues, loops) separated by NUL bytes. After loading and
// resolving names, the first groups, queues and loops are played and the
// players run for a while, so that sets naming themselves in circles are
// exercised too.

#include "fuzz/sound/silent_sound_driver.h"
#include "platform/file/memory_files.h"
#include "sound/manager/sound_manager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The folder the input's texts are read as coming from.
constexpr char kTextFolder[] = "fuzz";

// An empty set held in memory: the manager starts from it for every input.
// The samples the sets name, and the other folders the loader looks in, are
// held in memory too, so that none is searched for on disk.
const char* EmptySetFolder() {
    static const char* const folder = [] {
        for (const char* held : {"fuzz_sounds", kTextFolder, "marchfall/sounds", "tutorial/sounds"})
            SetMemoryFolder(held);
        for (const char* file : {"sounds", "mp3s", "groups", "queues", "loops"})
            SetMemoryFile((std::string("fuzz_sounds/Tessin_") + file + ".csv").c_str(), {});
        return "fuzz_sounds";
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16)
        return 0;
    // One manager serves every input: Init refills its tables to the empty
    // set and Shutdown empties them again, keeping their storage.
    SoundDriver& driver = SilentSoundDriver();
    static SoundManager manager(driver);
    if (!manager.Init(EmptySetFolder(), 1))
        return 0;
    const SoundSetFile order[] = {SoundSetFile::kSounds, SoundSetFile::kMp3s, SoundSetFile::kGroups,
                                  SoundSetFile::kQueues, SoundSetFile::kLoops};
    std::size_t at = 0;
    for (SoundSetFile file : order) {
        std::size_t end = at;
        while (end < size && data[end] != 0)
            ++end;
        manager.LoadSetText(file, kTextFolder, std::string(reinterpret_cast<const char*>(data) + at, end - at));
        at = end < size ? end + 1 : end;
    }
    manager.ResolveForwardHandles();
    for (SoundKind kind : {kSoundKindSound, kSoundKindGroup, kSoundKindQueue, kSoundKindLoop})
        for (int n = 1; n <= 4; ++n)
            manager.Play(SoundPlayRequest{MakeSoundHandle(kind, n)});
    for (int frame = 0; frame < 20; ++frame) {
        FuzzSoundTime() += 250;
        manager.Frame();
        driver.SoundDriverFrame();
    }
    driver.StopAllVoices();
    manager.Shutdown();
    return 0;
}
