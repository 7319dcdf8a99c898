/*
 * Loads the service's public key from the file named in the settings or from the built-in blob.
 * Both sources go through ImportServiceKey, so they meet the same checks, and the caller owns the
 * returned key.
 */
#include "client/net/service_key_setting.h"

#include <cstdio>
#include <vector>

#include "client/net/built_in_service_key.h"
#include "client/net/link_log.h"
#include "client/net/service_key.h"
#include "platform/file/file_system.h"
#include "util/ini/ini_file.h"

namespace {

constexpr std::size_t kMaxBlobFileSize = 4096;

bool ReadBlobFile(const char* name, std::vector<std::uint8_t>& blob) {
    std::FILE* file = PathOpen(name, "rb");
    if (file == nullptr) {
        return false;
    }
    // The extra byte exposes an oversized file: 4096 bytes read as 4096 and pass, while a longer
    // file reads as 4097 and is refused. An empty file fails as well.
    blob.resize(kMaxBlobFileSize + 1);
    const std::size_t n = std::fread(blob.data(), 1, blob.size(), file);
    std::fclose(file);
    blob.resize(n);
    return n > 0 && n <= kMaxBlobFileSize;
}

}  // namespace

ServiceKey* ImportConfiguredServiceKey(const char* mainDatFile) {
    char keyFile[260] = {};
    IniGetString(mainDatFile, kServiceKeySection, kServiceKeyFileKey, keyFile, sizeof(keyFile), "", false);
    if (keyFile[0] == '\0') {
        return ImportServiceKey(kBuiltInServiceKeyBlob, kBuiltInServiceKeyBlobSize);
    }
    std::vector<std::uint8_t> blob;
    if (!ReadBlobFile(keyFile, blob)) {
        LinkLog(LinkLogTarget::Critical, "Service key file \"%s\" could not be read.\n", keyFile);
        return nullptr;
    }
    ServiceKey* key = ImportServiceKey(blob.data(), blob.size());
    if (key == nullptr) {
        LinkLog(LinkLogTarget::Critical, "Service key file \"%s\" holds no valid public key.\n", keyFile);
    }
    return key;
}
