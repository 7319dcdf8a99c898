/*
 * Pins the payloads that interface actions send, from one-byte messages to the 124-byte group
 * search and the option flags. The senders run inside CheckBuilderCases, which compares code,
 * parameter and payload, or expects no frame for rows made with NoFrame. The option test also
 * fills global tables that the sender reads and resets them when it is done.
 */
#include <vector>

#include "client/messages/interface_messages.h"
#include "client/net/link_settings.h"
#include "tests/client/messages/builder_cases.h"
#include "tests/client/support/protocol_fixture.h"
#include "ui/manager/calls/interface_option_flags.h"
#include "ui/windows/options/client_options.h"

namespace {

using InterfaceMessages = ProtocolTest;

// The group search with a closed group finder: the kind byte, no filters.
std::vector<std::uint8_t> GroupSearch(std::uint8_t kind) {
    std::vector<std::uint8_t> payload(124);
    payload[0] = kind;
    return payload;
}

TEST_F(InterfaceMessages, InterfaceLayouts) {
    // The four senders of code 72 differ in where the argument lands: byte 0 without a kind, byte
    // 1 after kind 0 or 1, and byte 2 after kind 2. The cancel row passes 0x104 and expects 4,
    // because the kind is a single byte.
    CheckBuilderCases({
        {"msg65", [] { SendMsg65(1, 2); }, 65, 0xFFFF, {1, 2}},
        {"msg226", [] { SendMsg226(1, 2, 3, 4); }, 226, 0xFFFF, {1, 2, 3, 4}},
        {"msg72", [] { SendMsg72(5); }, 72, 0xFFFF, {5, 0, 0, 0}},
        {"msg72 kind 0", [] { SendMsg72Kind0(5); }, 72, 0xFFFF, {0, 5, 0, 0}},
        {"msg72 kind 1", [] { SendMsg72Kind1(5); }, 72, 0xFFFF, {1, 5, 0, 0}},
        {"msg72 kind 2", [] { SendMsg72Kind2(5); }, 72, 0xFFFF, {2, 0, 5, 0}},
        {"msg102", [] { SendMsg102(); }, 102, 0xFFFF, {0, 0, 0, 0, 0}},
        {"group search", [] { SendGroupSearch(3); }, 132, 0xFFFF, GroupSearch(3)},
        {"group search cancel", [] { SendGroupSearchCancel(0x104); }, 133, 0xFFFF, GroupSearch(4)},
        {"msg135", [] { SendMsg135(); }, 135, 0xFFFF, {0}},
        {"msg152", [] { SendMsg152(); }, 152, 0xFFFF, {0}},
        {"msg159", [] { SendMsg159(); }, 159, 0xFFFF, {0}},
        {"msg202", [] { SendMsg202(); }, 202, 0xFFFF, {0}},
        {"msg67", [] { SendMsg67(); }, 67, 0xFFFF, {0}},
        {"msg66", [] { SendMsg66(); }, 66, 0xFFFF, {0}},
        {"msg165", [] { SendMsg165(); }, 165, 0, {0}},
    });
}

TEST_F(InterfaceMessages, OptionsSendTheNegatedFlagsAndTheOptionByte) {
    for (int i = 0; i < kInterfaceOptionFlags; ++i) {
        // The values run 0, 1, 2, so the test also covers a flag that is set to something other
        // than 1.
        InterfaceOptionFlags[i] = i % 3;
    }
    ClientOptions.optionByte = 0x42;
    std::vector<std::uint8_t> expected;
    for (int i = 0; i < kInterfaceOptionFlags; ++i) {
        // The message carries the negation: a flag of 0 is sent as 1, while 1 and 2 are both sent
        // as 0.
        expected.push_back(i % 3 == 0 ? 1 : 0);
    }
    expected.insert(expected.end(), {0x42, 0, 0, 0});
    CheckBuilderCases({{"msg220", [] { SendMsg220(); }, 220, 0xFFFF, expected}});
    // Flags and options are globals and would leak into later tests if they kept these values.
    for (std::int32_t& flag : InterfaceOptionFlags) {
        flag = 0;
    }
    ClientOptions = ClientOptionsRecord{};
}

TEST_F(InterfaceMessages, NothingWhileOffline) {
    ConnectionMode = 1;
    CheckBuilderCases({
        NoFrame("msg65", [] { SendMsg65(1, 2); }),
        NoFrame("msg220", [] { SendMsg220(); }),
        NoFrame("msg165", [] { SendMsg165(); }),
        NoFrame("group search", [] { SendGroupSearch(1); }),
    });
}

}  // namespace
