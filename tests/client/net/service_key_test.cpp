/*
 * Checks how the service's public key is parsed from its binary blob, imported, and chosen by the
 * settings file. The tests start from the built-in blob, damage copies of it, and write it to disk
 * as a key file. Keys returned by an import belong to the caller and are released with
 * FreeServiceKey.
 */
#include "client/net/service_key.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "client/net/built_in_service_key.h"
#include "client/net/service_key_setting.h"

namespace {

// Returns a fresh copy each time, so a test can change or cut it without touching the built-in
// bytes.
std::vector<std::uint8_t> BuiltIn() { return {kBuiltInServiceKeyBlob, kBuiltInServiceKeyBlob + kBuiltInServiceKeyBlobSize}; }

TEST(ServiceKeyBlob, BuiltInKeyHasTheOldLayout) {
    // Five header bytes and a four-byte count put the modulus at offset 9. Its 129 bytes end at
    // 138, where the exponent count starts, and the three exponent bytes run from 142 to the end
    // at 145.
    ServiceKeyBlob parsed;
    const auto blob = BuiltIn();
    ASSERT_TRUE(ParseServiceKeyBlob(blob.data(), blob.size(), &parsed));
    EXPECT_EQ(parsed.modulusLength, 129u);
    EXPECT_EQ(parsed.exponentLength, 3u);
    // The parsed fields point into the blob instead of holding copies, so the blob must outlive
    // them.
    EXPECT_EQ(parsed.modulus, blob.data() + 9);
    EXPECT_EQ(parsed.exponent, blob.data() + 9 + 129 + 4);
    ServiceKey* key = ImportServiceKey(blob.data(), blob.size());
    ASSERT_NE(key, nullptr);
    // 1026 bits are 128 full bytes and two bits of a 129th, which matches the modulus length
    // above.
    EXPECT_EQ(ServiceKeyModulusBits(key), 1026);
    FreeServiceKey(key);
    FreeServiceKey(nullptr);
}

TEST(ServiceKeyBlob, RejectsMalformedBlobs) {
    struct Case {
        const char* name;
        std::size_t offset;
        std::uint8_t value;
        std::size_t keep;
    };
    const std::size_t full = kBuiltInServiceKeyBlobSize;
    // Each case sets one byte and then cuts the blob to keep bytes. A modulus count of 200 exceeds
    // the 136 bytes left after offset 9, and an exponent count of 4 exceeds the three left. The
    // truncated cases write 0x91, which is not above the version limit, so the cut is what gets
    // refused.
    const Case cases[] = {
        {"version above 0x0091", 0, 0x92, full},
        {"version high byte", 1, 0x01, full},
        {"section not RSA", 2, 1, full},
        {"subsection not key", 3, 1, full},
        {"private key type", 4, 0, full},
        {"modulus count past the end", 5, 200, full},
        {"modulus count zero", 5, 0, full},
        {"exponent count past the end", 138, 4, full},
        {"truncated header", 0, 0x91, 4},
        {"truncated modulus count", 0, 0x91, 7},
        {"truncated exponent", 0, 0x91, full - 1},
        {"exponent count missing", 0, 0x91, 9 + 129},
    };
    for (const Case& c : cases) {
        auto blob = BuiltIn();
        blob[c.offset] = c.value;
        blob.resize(c.keep);
        ServiceKeyBlob parsed;
        EXPECT_FALSE(ParseServiceKeyBlob(blob.data(), blob.size(), &parsed)) << c.name;
        EXPECT_EQ(ImportServiceKey(blob.data(), blob.size()), nullptr) << c.name;
    }
    EXPECT_EQ(ImportServiceKey(nullptr, 0), nullptr);
}

TEST(ServiceKeyBlob, AcceptsOlderVersionsAndRejectsZeroNumbers) {
    auto older = BuiltIn();
    older[0] = 0x70;
    ServiceKeyBlob parsed;
    EXPECT_TRUE(ParseServiceKeyBlob(older.data(), older.size(), &parsed));

    auto zeroExponent = BuiltIn();
    // The exponent count stays 3 and just the digits become 0, so it is the value that is refused,
    // not the length.
    for (std::size_t i = 9 + 129 + 4; i < zeroExponent.size(); ++i) {
        zeroExponent[i] = 0;
    }
    EXPECT_FALSE(ParseServiceKeyBlob(zeroExponent.data(), zeroExponent.size(), &parsed));
}

TEST(ServiceKeySetting, KeyFileNamedInMainDat) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("net_key_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto good = dir / "service.key";
    const auto bad = dir / "damaged.key";
    // The temporary streams close at the end of their statements, so both files are complete
    // before a key is read.
    std::ofstream(good, std::ios::binary)
        .write(reinterpret_cast<const char*>(kBuiltInServiceKeyBlob), kBuiltInServiceKeyBlobSize);
    std::ofstream(bad, std::ios::binary) << "not a key";
    struct Case {
        const char* name;
        std::string settings;
        bool key;
    };
    // The built-in key stands in when the setting is absent or empty. Once a file is named, a
    // missing or damaged one gives null with no fallback.
    const Case cases[] = {
        {"no setting uses the built-in key", "[socket]\naddress=127.0.0.1\n", true},
        {"an empty setting uses the built-in key", "[socket]\nservice_key_file=\n", true},
        {"a named key file", "[socket]\nservice_key_file=" + good.string() + "\n", true},
        {"a missing key file gives no key", "[socket]\nservice_key_file=" + (dir / "missing.key").string() + "\n", false},
        {"a damaged key file gives no key", "[socket]\nservice_key_file=" + bad.string() + "\n", false},
    };
    int index = 0;
    for (const Case& c : cases) {
        const auto mainDat = dir / ("main" + std::to_string(index++) + ".dat");
        std::ofstream(mainDat) << c.settings;
        ServiceKey* key = ImportConfiguredServiceKey(mainDat.string().c_str());
        EXPECT_EQ(key != nullptr, c.key) << c.name;
        // Also runs with null for the last two cases.
        FreeServiceKey(key);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
