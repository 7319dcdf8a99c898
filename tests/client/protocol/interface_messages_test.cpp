/*
 * Calls client message builders under the protocol fixture and compares the frames they send with
 * expected codes and payload bytes. One test runs a table of fixed layouts, one derives its
 * payload from the global option state it has just filled in, and one switches the connection mode
 * and expects no frame.
 */
#include <vector>

#include "client/main_init.h"
#include "client/messages/interface_messages.h"
#include "tests/client/protocol/builder_cases.h"
#include "tests/client/protocol/protocol_fixture.h"
#include "ui/manager/calls/interface_option_flags.h"
#include "ui/windows/options/client_options.h"

namespace {

using InterfaceMessages = ProtocolTest;

TEST_F(InterfaceMessages, InterfaceLayouts) {
    CheckBuilderCases({
        {"msg65", [] { SendMsg65(1, 2); }, 65, 0xFFFF, {1, 2}},
        {"msg226", [] { SendMsg226(1, 2, 3, 4); }, 226, 0xFFFF, {1, 2, 3, 4}},
        {"msg72", [] { SendMsg72(5); }, 72, 0xFFFF, {5, 0, 0, 0}},
        {"msg72 kind 0", [] { SendMsg72Kind0(5); }, 72, 0xFFFF, {0, 5, 0, 0}},
        {"msg72 kind 1", [] { SendMsg72Kind1(5); }, 72, 0xFFFF, {1, 5, 0, 0}},
        {"msg72 kind 2", [] { SendMsg72Kind2(5); }, 72, 0xFFFF, {2, 0, 5, 0}},
        {"msg102", [] { SendMsg102(); }, 102, 0xFFFF, {0, 0, 0, 0, 0}},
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
    // The values run 0, 1, 2, 0 and so on, so a flag of 2 is covered as well: it must go out as 0
    // just like a 1.
    for (int i = 0; i < kInterfaceOptionFlags; ++i) {
        InterfaceOptionFlags[i] = i % 3;
    }
    ClientOptions.optionByte = 0x42;
    std::vector<std::uint8_t> expected;
    for (int i = 0; i < kInterfaceOptionFlags; ++i) {
        expected.push_back(i % 3 == 0 ? 1 : 0);
    }
    // The option byte follows the last flag directly, and three zero bytes close the payload.
    expected.insert(expected.end(), {0x42, 0, 0, 0});
    CheckBuilderCases({{"msg220", [] { SendMsg220(); }, 220, 0xFFFF, expected}});
    // The flags and options outlive this test, so they are put back to zero and defaults here.
    for (std::int32_t& flag : InterfaceOptionFlags) {
        flag = 0;
    }
    ClientOptions = ClientOptionsRecord{};
}

TEST_F(InterfaceMessages, NothingWhileOffline) {
    // The same calls that give frames above must now give none.
    ConnectionMode = 1;
    CheckBuilderCases({
        NoFrame("msg65", [] { SendMsg65(1, 2); }),
        NoFrame("msg220", [] { SendMsg220(); }),
        NoFrame("msg165", [] { SendMsg165(); }),
    });
}

}  // namespace
