/*
 * Turns a message number and an optional text argument into one chat line. The number picks a
 * localized format, which is checked before the argument is put in, because a translated text is
 * used as a printf format at run time.
 */
#include "client/handlers/spells/spell_result_text.h"

#include <cstdint>
#include <cstdio>

#include "client/protocol/payload_reader.h"
#include "ui/windows/chat/chat_output.h"
#include "util/string_table.h"

namespace {

constexpr int kLineSize = 1024;
constexpr int kArgumentSize = 65;  // at most 64 characters kept

struct ResultText {
    std::uint16_t id;
    const char* text;
};

// The message number is the 1-based position in this table, so number 3 gives id 2122 and 12 gives
// id 2323. Inserting or reordering rows would change what the server's numbers mean.
constexpr ResultText kResultTexts[] = {
    {2120, "%s casts a spell!"},
    {2121, "You are already casting a spell! You prepare this spell as a followup!"},
    {2122, "You can't see your target from here!"},
    {2123, "That target is too far away!"},
    {2124, "You begin casting a %s spell!"},
    {2125, "You regain %s hit points from a magical font!"},
    {2126, "You regain %s power from a magical font!"},
    {2127, "%s is fully healed."},
    {2128, "You don't have enough power to cast that!"},
    {2129, "You must wait %s seconds to cast a spell!"},
    {2130, "You have too many pets in the area!"},
    {2323, "You gain an additional %s for adventuring in this area!"},
};

const char* ResultFormat(std::uint32_t number) {
    // Number 0 and numbers past the table yield a placeholder text, which also keeps the index
    // below in bounds.
    if (number < 1 || number > std::size(kResultTexts)) return "<str>";
    const ResultText& entry = kResultTexts[number - 1];
    return GetGameText(entry.text, entry.id);
}

// Only a single "%s" may take the argument; any other conversion in a
// localized text is shown as it stands.
bool TakesOneString(const char* format) {
    // "%%" is skipped as a pair, so "100%% of %s" counts one conversion and passes. "%d", "%5s"
    // and a lone "%" at the end all fail.
    int conversions = 0;
    for (const char* c = format; *c != '\0'; ++c) {
        if (*c != '%') continue;
        if (c[1] == '%') {
            ++c;
            continue;
        }
        if (c[1] != 's') return false;
        ++conversions;
    }
    return conversions == 1;
}

}  // namespace

void ApplySpellResultText(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int kind = reader.U8At(4);
    const char* format = ResultFormat(reader.U32At(8));
    char line[kLineSize];
    if (reader.U8At(12) == 1) {
        const int length = reader.U8At(13);
        if (!reader.Holds(14, length)) return LogBadPayload(message.code, message.length, "argument past the payload");
        char argument[kArgumentSize];
        reader.TextAt(14, length, argument, sizeof argument);
        if (TakesOneString(format)) {
            std::snprintf(line, sizeof line, format, argument);
        } else {
            std::snprintf(line, sizeof line, "%s", format);
        }
    } else {
        // Without an argument the format is printed as plain text, so a "%s" in it stays visible
        // instead of reading an argument that isn't there.
        std::snprintf(line, sizeof line, "%s", format);
    }
    ShowServerChatMessage(kind, line);
}
