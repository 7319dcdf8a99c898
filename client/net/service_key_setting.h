#pragma once

struct ServiceKey;

// The service's public key as the settings choose it: the key-blob file that
// main.dat [socket] "service_key_file" names, or the built-in blob when the
// setting is absent or empty. A named file that cannot be read or holds no
// valid blob gives no key (the key exchange then fails with its reason in
// the logs); it never falls back to the built-in key.
ServiceKey* ImportConfiguredServiceKey(const char* mainDatFile);

inline constexpr char kServiceKeySection[] = "socket";
inline constexpr char kServiceKeyFileKey[] = "service_key_file";
