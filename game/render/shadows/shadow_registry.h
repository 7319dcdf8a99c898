#pragma once

// What casts and receives the dynamic shadows this frame: the world's level
// of detail registers the fixtures, houses and keep pieces near the player,
// the per-frame update the figures and object nodes (their owners reset the
// counts). A registration past a list's limit overwrites the last slot,
// which is then not counted.
struct KeepPieceId {
    int keep = 0;
    int piece = 0;
};

inline constexpr int kShadowFixtureLimit = 29;
inline constexpr int kShadowHouseLimit = 29;
inline constexpr int kShadowKeepPieceLimit = 49;
inline constexpr int kShadowFigureLimit = 29;
inline constexpr int kShadowObjectNodeLimit = 29;

struct ShadowRegistry {
    int fixtures[kShadowFixtureLimit + 1] = {};
    int fixtureCount = 0;
    int houses[kShadowHouseLimit + 1] = {};
    int houseCount = 0;
    KeepPieceId keepPieces[kShadowKeepPieceLimit + 1] = {};
    int keepPieceCount = 0;
    int figures[kShadowFigureLimit + 1] = {};
    int figureCount = 0;
    int objectNodes[kShadowObjectNodeLimit + 1] = {};
    int objectNodeCount = 0;
};
ShadowRegistry& GetShadowRegistry();

// The first value of the first three is kept for their callers, never read.
int ShadowRegisterFixture(int value, int fixture);
int ShadowRegisterHouse(int value, int houseSlot);
int ShadowRegisterKeepPiece(int value, int keep, int piece);
int ShadowRegisterFigure(int figure);
int ShadowRegisterObjectNode(int objectNode);
