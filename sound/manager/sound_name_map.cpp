/*
 * Hands out a number for each distinct name from an id pool and takes it back on removal. A name
 * is first cut to its key; the key's hash picks a bucket and whole keys are compared there, so
 * names with equal hashes stay apart. Init has to set the range before numbers can be given. As 0
 * means no number, the range must start above it.
 */
#include "sound/manager/sound_name_map.h"

#include "sound/manager/name_hash.h"

#include <algorithm>

std::string SoundNameMap::Key(const char* name) {
    // Names are kept in 80-character fields.
    std::string key(name);
    // Only 79 characters count, so names that first differ after that share one number.
    if (key.size() >= kSoundNameSize)
        key.resize(kSoundNameSize - 1);
    return key;
}

bool SoundNameMap::Init(unsigned first, unsigned last) {
    first_ = first;
    last_ = last;
    highest_ = 0;
    buckets_.clear();
    return pool_.Init(first, last);
}

int SoundNameMap::Find(const char* name) const {
    const std::string key = Key(name);
    auto bucket = buckets_.find(SoundNameHash(key.c_str()));
    if (bucket == buckets_.end())
        return 0;
    for (const Entry& entry : bucket->second) {
        if (entry.name == key)
            return entry.number;
    }
    return 0;
}

int SoundNameMap::FindOrAdd(const char* name) {
    if (int found = Find(name); found != 0)
        return found;
    unsigned number = 0;
    if (!pool_.Allocate(number))
        return 0;
    const std::string key = Key(name);
    buckets_[SoundNameHash(key.c_str())].push_back(Entry{key, static_cast<int>(number)});
    highest_ = std::max(highest_, static_cast<int>(number));
    return static_cast<int>(number);
}

void SoundNameMap::Remove(const char* name) {
    const std::string key = Key(name);
    auto bucket = buckets_.find(SoundNameHash(key.c_str()));
    if (bucket == buckets_.end())
        return;
    auto& list = bucket->second;
    auto found = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.name == key; });
    if (found == list.end())
        return;
    // highest_ is not lowered here.
    pool_.Free(static_cast<unsigned>(found->number));
    list.erase(found);
    if (list.empty())
        buckets_.erase(bucket);
}

void SoundNameMap::Clear() {
    // Without an earlier Init both bounds are 0 and nothing happens.
    if (last_ > first_)
        Init(first_, last_);
}
