/*
 * Decides from a message code and the game state which dispatch table accepts the code, and
 * supplies the payload converter of world codes. Three constant lists hold the codes: one accepted
 * in the world state alone, one in three states and one in every state. No code stands in two
 * lists, so a code has at most one table, and the state only decides whether that table is open.
 * Nothing here changes at run time, so the lookups can be made in any order.
 */
#include "client/dispatch/dispatch_tables.h"

#include <array>

#include "client/protocol/payload_converters.h"
#include "client/state/client_state.h"

namespace {

// A null converter marks a code that is accepted but has no conversion; the code still counts as
// listed.
struct WorldCode {
    int code;
    PayloadConverter converter;
};

// Kept in ascending order for the reader only, since the search is linear. A code entered twice
// would compile, and the first entry would win.
constexpr std::array kWorldCodes = {
    WorldCode{2, nullptr},
    WorldCode{3, ConvertServerWord2},
    WorldCode{4, ConvertServer4},
    WorldCode{5, ConvertServerWord2},
    WorldCode{8, ConvertServer8},
    WorldCode{9, ConvertServerWord0},
    WorldCode{10, ConvertServerWords0And2},
    WorldCode{15, ConvertServerWord0},
    WorldCode{18, ConvertServer18},
    WorldCode{19, nullptr},
    WorldCode{21, ConvertServerWord0},
    WorldCode{22, nullptr},
    WorldCode{23, nullptr},
    WorldCode{24, ConvertServerWord0},
    WorldCode{27, ConvertServerWords0To6},
    WorldCode{30, ConvertServerWords2To6},
    WorldCode{31, nullptr},
    WorldCode{68, nullptr},
    WorldCode{69, nullptr},
    WorldCode{70, nullptr},
    WorldCode{71, nullptr},
    WorldCode{73, ConvertServerWord0},
    WorldCode{74, nullptr},
    WorldCode{75, ConvertServer75},
    WorldCode{76, ConvertServer76},
    WorldCode{89, nullptr},
    WorldCode{90, ConvertServerWords0And2},
    WorldCode{91, ConvertServerWords0And2},
    WorldCode{92, ConvertServerWord0},
    WorldCode{97, ConvertServerWord0},
    WorldCode{98, ConvertServerWord0},
    WorldCode{99, ConvertServerWords0To4},
    WorldCode{101, ConvertServerWords0And2},
    WorldCode{102, nullptr},
    WorldCode{103, ConvertServerWord0},
    WorldCode{105, ConvertServer105},
    WorldCode{106, ConvertServerWord0},
    WorldCode{107, ConvertServerWord0},
    WorldCode{108, ConvertServer108},
    WorldCode{109, ConvertServerWords0And2},
    WorldCode{110, ConvertServerWords0And2},
    WorldCode{112, nullptr},
    WorldCode{114, ConvertServerWords0To4},
    WorldCode{115, ConvertServerWords0And2},
    WorldCode{116, nullptr},
    WorldCode{117, nullptr},
    WorldCode{123, nullptr},
    WorldCode{126, ConvertServer126},
    WorldCode{127, nullptr},
    WorldCode{129, ConvertServer129},
    WorldCode{131, nullptr},
    WorldCode{134, nullptr},
    WorldCode{136, ConvertServerWord0},
    WorldCode{137, ConvertServerWords0And2},
    WorldCode{141, ConvertServerWord0},
    WorldCode{145, ConvertServer145},
    WorldCode{146, ConvertServer146},
    WorldCode{153, ConvertServerLong0},
    WorldCode{161, ConvertServer161},
    WorldCode{162, ConvertServerWords0And2},
    WorldCode{169, ConvertServer169},
    WorldCode{173, nullptr},
    WorldCode{174, ConvertServerWords0And2},
    WorldCode{182, ConvertServerWord0},
    WorldCode{183, ConvertServerWord0},
    WorldCode{186, ConvertServerWords0And2},
    WorldCode{188, ConvertServerWords0To6},
    WorldCode{189, ConvertServerWords0And2},
    WorldCode{196, nullptr},
    WorldCode{197, nullptr},
    WorldCode{198, nullptr},
    WorldCode{200, ConvertServerWords0And2},
    WorldCode{201, ConvertServer201},
    WorldCode{208, ConvertServerWords0And2},
    WorldCode{209, ConvertServer209},
    WorldCode{210, ConvertServerWord0},
    WorldCode{211, ConvertServer211},
    WorldCode{213, nullptr},
    WorldCode{214, ConvertServerWord0},
    WorldCode{217, ConvertServer217},
    WorldCode{218, ConvertServer218},
    WorldCode{219, ConvertServer219},
    WorldCode{222, ConvertServerWords0To4},
    WorldCode{223, ConvertServer223},
    WorldCode{225, ConvertServerWord0},
    WorldCode{226, nullptr},
    WorldCode{227, ConvertServer227},
    WorldCode{229, ConvertServerWord0},
    WorldCode{234, ConvertServer234},
    WorldCode{237, ConvertServerWords0And2},
    WorldCode{238, ConvertServerWords0And2},
    WorldCode{239, ConvertServerWord0},
    WorldCode{243, ConvertServerWord0},
    WorldCode{245, ConvertServer245},
    WorldCode{246, ConvertServerWord0},
    WorldCode{247, ConvertServerWords0And2},
    WorldCode{249, ConvertServerWord0},
    WorldCode{250, ConvertServerWords2To6},
    WorldCode{251, ConvertServer251},
};
// Stops the build when an entry is added or lost without changing this count; it does not notice a
// wrong or repeated code.
static_assert(kWorldCodes.size() == 99);

// Accepted in the world state, the join state and state 11. A code added here must not also be in
// kWorldCodes, or the world state would send it to WorldOnly instead.
constexpr std::array kCharacterPhaseCodes = {77, 78, 140, 158, 164, 172, 175, 177, 178};
constexpr std::array kAnyStateCodes = {32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42,
                                       43, 44, 45, 46, 47, 195, 204, 240, 241, 253, 254};

// Returns the entry rather than its converter, so that callers can tell a listed code with a null
// converter from an unlisted one.
const WorldCode* FindWorldCode(int code) {
    for (const WorldCode& entry : kWorldCodes) {
        if (entry.code == code) {
            return &entry;
        }
    }
    return nullptr;
}

// N is deduced from the array, which lets the two code lists of different length share one search.
template <std::size_t N>
bool Contains(const std::array<int, N>& codes, int code) {
    for (const int entry : codes) {
        if (entry == code) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Tests the narrowest list first. Code 2 gives WorldOnly in the world state and None elsewhere;
// code 77 gives CharacterPhase in its three states and None elsewhere; code 32 falls through both
// tests and gives AnyState whatever the state is.
DispatchTable AcceptingTable(int code, std::int32_t gameState) {
    if (gameState == kStateWorld && FindWorldCode(code) != nullptr) {
        return DispatchTable::WorldOnly;
    }
    if ((gameState == kStateWorld || gameState == kStateJoin || gameState == 11) &&
        Contains(kCharacterPhaseCodes, code)) {
        return DispatchTable::CharacterPhase;
    }
    if (Contains(kAnyStateCodes, code)) {
        return DispatchTable::AnyState;
    }
    return DispatchTable::None;
}

// Null has two meanings here, an unlisted code or a listed one without conversion: code 2 and code
// 77 both give null. Whether a code is accepted has to be asked of AcceptingTable, as this lookup
// ignores the game state.
PayloadConverter WorldCodeConverter(int code) {
    const WorldCode* entry = FindWorldCode(code);
    return entry == nullptr ? nullptr : entry->converter;
}
