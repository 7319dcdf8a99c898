#pragma once

#include "util/containers/id_allocator.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

inline constexpr int kSoundNameSize = 80;

// Names of one kind of sound record and the numbers they were given. Names
// are hashed with the manager's name hash and compared exactly (letter case
// counts); the numbers come from an id pool of the record table's range.
class SoundNameMap {
public:
    bool Init(unsigned first, unsigned last);
    // The number of the name; 0 when it has none.
    int Find(const char* name) const;
    // The number of the name, given a new one when it has none; 0 when the
    // pool is full.
    int FindOrAdd(const char* name);
    // Forgets the name and gives its number back.
    void Remove(const char* name);
    void Clear();
    // The highest number handed out since the last Init or Clear; 0 when
    // none was.
    int Highest() const { return highest_; }

private:
    struct Entry {
        std::string name;
        int number;
    };
    static std::string Key(const char* name);

    std::unordered_map<std::uint32_t, std::vector<Entry>> buckets_;
    IdAllocator pool_;
    unsigned first_ = 0;
    unsigned last_ = 0;
    int highest_ = 0;
};
