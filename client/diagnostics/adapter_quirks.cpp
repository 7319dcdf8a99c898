/*
 * Derives a 32-bit mask from an adapter's vendor id, device id and description, and keeps such
 * masks in one process-wide bit set. AdapterQuirkBits only computes; its result must go through
 * SetAdapterQuirks before TestAdapterQuirk can see it.
 */
#include "client/diagnostics/adapter_quirks.h"


#include "util/containers/bit_set.h"

namespace {

struct DeviceRange {
    std::uint32_t first;
    std::uint32_t last;
};

constexpr DeviceRange kRadeonBits9And10[] = {
    {0x4144, 0x4146}, {0x4148, 0x4149}, {0x4150, 0x4152}, {0x4164, 0x4164}, {0x4168, 0x4169}, {0x4170, 0x4172},
    {0x4966, 0x4967}, {0x496E, 0x496F}, {0x4C64, 0x4C64}, {0x4C66, 0x4C67}, {0x4C6F, 0x4C6F}, {0x4E44, 0x4E46},
    {0x4E48, 0x4E4A}, {0x4E50, 0x4E50}, {0x4E52, 0x4E52}, {0x4E64, 0x4E66}, {0x4E68, 0x4E6A}, {0x514D, 0x514D},
    {0x516D, 0x516D}, {0x5940, 0x5941}, {0x5960, 0x5961}, {0x5964, 0x5964}, {0x5C61, 0x5C61}, {0x5C63, 0x5C63},
    {0x5D44, 0x5D44},
};
constexpr DeviceRange kRadeonBit8[] = {{0x4C57, 0x4C5A}, {0x5144, 0x5147}, {0x5157, 0x5157}, {0x5159, 0x515A}};
constexpr DeviceRange kRadeonBit9[] = {{0x4242, 0x4242}, {0x514C, 0x514C}, {0x514E, 0x514F}};

// Both ends of a range count, so a single id is written as a range with equal ends.
template <std::size_t N>
bool InRanges(const DeviceRange (&ranges)[N], std::uint32_t device) {
    for (const DeviceRange& range : ranges)
        if (device >= range.first && device <= range.last) return true;
    return false;
}

// The match is case-sensitive: "X RADEON 9" is found, "Radeon" is not. The terminator differs from
// every letter of the word, which stops the inner loop at the end of the description.
bool ContainsRadeon(const char* description) {
    if (description == nullptr) return false;
    static const char kWord[] = "RADEON";
    for (const char* p = description; *p != '\0'; ++p) {
        std::size_t i = 0;
        while (kWord[i] != '\0' && p[i] == kWord[i]) ++i;
        if (kWord[i] == '\0') return true;
    }
    return false;
}

std::uint32_t Bit(int index) { return 1u << index; }

BitSet& QuirkSet() {
    static BitSet set(32);
    return set;
}

}  // namespace

// The first matching vendor branch wins, and the description counts only when no vendor id
// matched. Vendor 0x10DE with device 0x322 sets bits 0, 5, 6 and 7, giving 0xE1.
std::uint32_t AdapterQuirkBits(std::uint32_t vendorId, std::uint32_t deviceId, const char* description) {
    std::uint32_t bits = 0;
    if (vendorId == 0x10DE || vendorId == 0x12D2) {
        bits |= Bit(0);
        if (deviceId >= 0x110 && deviceId <= 0x1FF) bits |= Bit(3);
        if (deviceId >= 0x200 && deviceId <= 0x203) bits |= Bit(4);
        if (deviceId >= 0x204 && deviceId <= 0x2FF) bits |= Bit(5);
        if (deviceId >= 0x300) {
            bits |= Bit(5) | Bit(6);
            if ((deviceId >= 0x321 && deviceId <= 0x325) || deviceId == 0x328 || deviceId == 0x32D) bits |= Bit(7);
        }
    } else if (vendorId == 0x8086) {
        bits |= Bit(2);
        if (deviceId == 0x2582) bits |= Bit(11);
    } else if (vendorId == 0x1002 || ContainsRadeon(description)) {
        bits |= Bit(1);
        // Device 0x4E44 lies in this table alone, so with bit 1 the mask is 0x602.
        if (InRanges(kRadeonBits9And10, deviceId)) bits |= Bit(9) | Bit(10);
        if (InRanges(kRadeonBit8, deviceId)) bits |= Bit(8);
        if (InRanges(kRadeonBit9, deviceId)) bits |= Bit(9);
    }
    return bits;
}

// Bits are only added: a second call with another mask leaves the earlier bits set.
void SetAdapterQuirks(std::uint32_t bits) {
    for (int i = 0; i < 32; ++i)
        if ((bits & Bit(i)) != 0) QuirkSet()->Set(static_cast<unsigned>(i));
}

// The range test comes first, so a negative index gives false and is never cast to unsigned.
bool TestAdapterQuirk(int bit) { return bit >= 0 && bit < 32 && QuirkSet()->Test(static_cast<unsigned>(bit)); }
