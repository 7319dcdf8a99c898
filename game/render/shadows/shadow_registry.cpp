/*
 * Holds one global set of fixed-size lists, all filled through the same Register helper. Counts
 * only grow here, so they have to be zeroed before a list is filled afresh.
 */
#include "game/render/shadows/shadow_registry.h"

namespace {

ShadowRegistry g_registry;

// Stores the entry at the count, or over the spare last slot once the list
// is full; the new count.
template <class Entry>
int Register(Entry* entries, int& count, int limit, const Entry& entry) {
    // With a limit of 29 the array has 30 slots: the 29th entry goes to index 28 and returns 29,
    // while a 30th goes to index 29 and still returns 29.
    if (count < limit) {
        entries[count] = entry;
        return ++count;
    }
    entries[limit] = entry;
    return count;
}

}  // namespace

ShadowRegistry& GetShadowRegistry() { return g_registry; }

int ShadowRegisterFixture(int, int fixture) {
    return Register(g_registry.fixtures, g_registry.fixtureCount, kShadowFixtureLimit, fixture);
}

int ShadowRegisterHouse(int, int houseSlot) {
    return Register(g_registry.houses, g_registry.houseCount, kShadowHouseLimit, houseSlot);
}

int ShadowRegisterKeepPiece(int, int keep, int piece) {
    return Register(g_registry.keepPieces, g_registry.keepPieceCount, kShadowKeepPieceLimit, KeepPieceId{keep, piece});
}

int ShadowRegisterFigure(int figure) {
    return Register(g_registry.figures, g_registry.figureCount, kShadowFigureLimit, figure);
}

int ShadowRegisterObjectNode(int objectNode) {
    return Register(g_registry.objectNodes, g_registry.objectNodeCount, kShadowObjectNodeLimit, objectNode);
}
