#pragma once

#include <cstddef>

inline constexpr std::size_t kMaxPath = 260;      // longest path, without terminator
inline constexpr std::size_t kMaxExtension = 256; // longest extension, without terminator

// Copies the name into the buffer (at most max_buffer_size - 1 characters) and
// replaces everything after its first '.' with the new extension, cut so that
// the result fits. A name without '.' is copied unchanged.
void ChangeFileExtension(const char* originalFilename, const char* new_extension, char* buffer,
                         std::size_t max_buffer_size);

// The size dst must have for ReplaceExtension.
inline constexpr std::size_t kReplaceExtensionBufferSize = kMaxPath + 1;

// Copies src to dst and replaces everything after its last '.' with ext.
// Returns 0 on success, -1 for a null argument, -2 when ext is longer than 256
// characters, -3 when src is longer than 260, -4 when src has no '.'. A result
// longer than 260 characters is cut to fit dst.
int ReplaceExtension(char* dst, const char* src, const char* ext);

// True when a file of that name exists.
bool FileExists(const char* path);
