#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ui/windows/chat/chat_output.h"
#include "ui/windows/chat/chat_services.h"
#include "ui/windows/chat/community_records.h"
#include "ui/windows/chat/key_tags.h"

// The service's chat lines as the client reads them: byte 0 the kind, byte
// 1 the room left for a key-tag expansion, the rest the text. In the world
// every kind takes its road (community records, on-screen texts with key
// tags, player chat and its reply names, interact text, plain lines); before
// it the line goes to the pre-world ring. Every buffer stays terminated and
// within its size.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int kind = data[0];
    const std::size_t room = data[1];
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

    ChatLinks().inWorld = [] { return true; };
    ShowServerChatMessage(kind, text.c_str());
    ShowServerChatMessage(kind % 16, ("@@" + text).c_str());
    for (const ReplyName& name : ReplyNames())
        if (std::memchr(name.name, '\0', sizeof name.name) == nullptr) std::abort();

    std::vector<char> out(room + 1, 'x');
    ExpandKeyTags(text.c_str(), out.data(), room);
    if (room > 0 && std::memchr(out.data(), '\0', room) == nullptr) std::abort();
    if (out[room] != 'x') std::abort();

    std::vector<std::string> fields;
    SplitQuotedFields(fields, text.c_str(), kind % 2 == 0 ? "," : "");
    std::size_t total = 0;
    for (const std::string& field : fields) total += field.size();
    if (total > text.size()) std::abort();

    ChatLinks().inWorld = [] { return false; };
    AddChatLine(kind % 4 - 3, text.c_str(), 1, 0);
    for (const RingChatLine& line : ChatRing().lines)
        if (line.text[RingChatLine::kTextSize - 1] != '\0' ||
            std::memchr(line.prefix, '\0', sizeof line.prefix) == nullptr)
            std::abort();
    return 0;
}
