#pragma once

#include <cstddef>
#include <cstdint>

// The service's public key blob built into the client.
inline constexpr std::size_t kBuiltInServiceKeyBlobSize = 145;
extern const std::uint8_t kBuiltInServiceKeyBlob[kBuiltInServiceKeyBlobSize];
