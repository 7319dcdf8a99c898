#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Runs Debian's Python on a snippet with the stand-in service's modules on
// its path; the snippet reads its input from the file named by sys.argv[1].
// Returns what it printed; fails the test when it exits non-zero.
std::string RunStandinPython(const std::string& code, const std::string& input = "");

std::string ToHex(const std::uint8_t* bytes, std::size_t length);
std::string ToHex(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> FromHex(const std::string& hex);
// length bytes of the pattern 7 * i + seed (mod 256).
std::vector<std::uint8_t> Pattern(std::size_t length, unsigned seed);
