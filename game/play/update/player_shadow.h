#pragma once

#include <cstdint>

struct PlayerState;
struct ObjectFrameLists;

// The projected shadow of the player's figure and the figures and models
// near it that cast into it.

inline constexpr int kShadowCastReach = 640;
inline constexpr int kShadowReceiveReach = 1500;

// The number of figures that cast shadows for the shadow-caster choice:
// 0 the player's own objects only (1), 1 five, 2 ten, 3 all in range
// (100), any other none.
int ShadowCasterLimit(int choice);

// The casters of a frame: with limit 1 only the player's own object, its
// mount and its horse, at most two; otherwise, when there are more than the
// limit, the nearest limit of them. Returns how many of lists.candidates
// (reordered in place) cast.
int ChooseShadowCasters(ObjectFrameLists& lists, int limit, std::int32_t own, std::int32_t mount, std::int32_t horse);
// How dark one caster is drawn: fading out towards 640 units away and 200
// units of height difference (twice as fast below the player), never darker
// than the base darkness.
float ShadowCasterDarkness(int distance, int heightDifference, float baseDarkness);
// The shadow step of the frame, after every object was updated.
void CastPlayerShadow(const PlayerState& player, ObjectFrameLists& lists);
