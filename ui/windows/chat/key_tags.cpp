/*
 * Expands the tags in one pass: the text before a tag is copied, the tag is replaced or copied
 * unchanged, and rest moves on past it. All output goes through one writer that cuts at the end of
 * the buffer. The number in a tag indexes the key bindings of the input state, so the name follows
 * the current binding.
 */
#include "ui/windows/chat/key_tags.h"

#include <cstring>
#include <string>
#include <string_view>

#include "game/play/input/input_state.h"
#include "game/play/input/key_bindings.h"
#include "util/text/number_text.h"

namespace {

constexpr std::string_view kTag = "<key:";
constexpr long kFirstAction = 1;
constexpr long kLastAction = 89;

// Appends to out while room is left; false once the output is full.
class BoundedWriter {
public:
    BoundedWriter(char* out, std::size_t size) : out_(out), size_(size) {}
    // One byte is kept for the terminator, so used_ never passes size_ - 1 and room cannot wrap.
    // This needs a size_ above 0, which ExpandKeyTags checks first.
    void Append(std::string_view text) {
        const std::size_t room = size_ - 1 - used_;
        const std::size_t n = text.size() < room ? text.size() : room;
        std::memcpy(out_ + used_, text.data(), n);
        used_ += n;
        out_[used_] = '\0';
    }

private:
    char* out_;
    std::size_t size_;
    std::size_t used_ = 0;
};

}  // namespace

void ExpandKeyTags(const char* text, char* out, std::size_t size) {
    if (out == nullptr || size == 0) return;
    out[0] = '\0';
    if (text == nullptr) return;
    BoundedWriter writer(out, size);
    std::string_view rest(text);
    for (std::size_t tag = rest.find(kTag); tag != std::string_view::npos; tag = rest.find(kTag)) {
        const std::size_t close = rest.find('>', tag);
        if (close == std::string_view::npos) break;
        // With "<key:12>" at 0 the close is at 7, so this takes two characters from 5.
        const std::string number(rest.substr(tag + kTag.size(), close - tag - kTag.size()));
        const int action = ParseInt(number.c_str());
        writer.Append(rest.substr(0, tag));
        if (action >= kFirstAction && action <= kLastAction) {
            const KeyBinding& binding = Input().keyBindings[static_cast<std::size_t>(action)];
            writer.Append(KeyComboName(binding.key, binding.mask));
        } else {
            writer.Append(rest.substr(tag, close + 1 - tag));
        }
        rest.remove_prefix(close + 1);
    }
    writer.Append(rest);
}
