// Packs files into a packed archive (.mpk).
//
//   mpk_pack <archive.mpk> <folder or file>...
//
// A folder contributes every regular file below it, named by its path
// relative to that folder (with '/' between folders); a file is stored under
// its own file name. The archive's stored name is the output's file name.

#include "tools/mpk_writer.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void Add(std::vector<MpkInput>& entries, std::set<std::string>& names, const std::string& name,
         const fs::path& path) {
    if (!names.insert(MpkLower(name)).second)
        throw std::runtime_error("two entries named " + name);
    entries.push_back({name, ReadWhole(path)});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <archive.mpk> <folder or file>...\n", argv[0]);
        return 2;
    }
    try {
        std::vector<MpkInput> entries;
        std::set<std::string> names;
        for (int i = 2; i < argc; ++i) {
            fs::path source = argv[i];
            if (fs::is_directory(source)) {
                for (const auto& item : fs::recursive_directory_iterator(source)) {
                    if (item.is_regular_file())
                        Add(entries, names, fs::relative(item.path(), source).generic_string(),
                            item.path());
                }
            } else {
                Add(entries, names, source.filename().string(), source);
            }
        }
        fs::path output = argv[1];
        std::vector<std::uint8_t> archive =
            BuildMpk(output.filename().string(), std::move(entries), 9);
        std::ofstream out(output, std::ios::binary);
        out.write(reinterpret_cast<const char*>(archive.data()),
                  static_cast<std::streamsize>(archive.size()));
        if (!out.flush())
            throw std::runtime_error("cannot write " + output.string());
        std::printf("%s: %zu entries, %zu bytes\n", output.string().c_str(), names.size(),
                    archive.size());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "mpk_pack: %s\n", error.what());
        return 1;
    }
    return 0;
}
