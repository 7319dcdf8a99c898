// The section reader over untrusted text: section names and keys are taken
// from the input's own first line, so that the reader also finds what it
// looks for.

#include "util/ini/ini_reader.h"
#include "util/stream/memory_stream.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 20)
        return 0;
    MemoryStream stream;
    stream.InitCopy(data, static_cast<std::int32_t>(size));

    // First line: blank-separated words to ask for.
    char words[256];
    stream.ReadLine(words, sizeof(words));
    IniReader reader(stream);
    char* save = nullptr;
    for (char* word = strtok_r(words, " \t", &save); word; word = strtok_r(nullptr, " \t", &save)) {
        if (reader.FindSection(word))
            continue;
        char text[64];
        int number = 0;
        float real = 0.0f;
        reader.GetString(word, text, sizeof(text), "default");
        reader.GetString(word, text, 1, nullptr);
        reader.GetInt(word, &number, -1);
        reader.GetFloat(word, &real, 0.5f);
    }
    return 0;
}
