#pragma once

#include <bit>
#include <cstdint>

// The fixed tables of the render-state manager.
namespace NiDX9RenderStateTables {

constexpr uint32_t F(float fValue) { return std::bit_cast<uint32_t>(fValue); }

struct StatePair {
    uint32_t m_uiState;
    uint32_t m_uiValue;
};

// Render states sent at initialisation; state 7 (z enable) is adjusted by the
// creator's options.
inline constexpr StatePair DEFAULT_RENDER_STATES[] = {
    {7, 0}, {8, 3}, {9, 2}, {14, 1}, {15, 0}, {16, 1}, {19, 2}, {20, 1}, {22, 3}, {23, 4}, {24, 0}, {25, 8},
    {26, 0}, {27, 0}, {28, 0}, {29, 0}, {34, 0}, {35, 0}, {36, F(0.0f)}, {37, F(1.0f)}, {38, F(1.0f)}, {48, 0},
    {52, 0}, {53, 1}, {54, 1}, {55, 1}, {56, 8}, {57, 0}, {58, 0xFFFFFFFF}, {59, 0xFFFFFFFF}, {60, 0xFFFFFFFF},
    {128, 0}, {129, 0}, {130, 0}, {131, 0}, {132, 0}, {133, 0}, {134, 0}, {135, 0}, {136, 1}, {137, 1},
    {139, 0}, {140, 0}, {141, 1}, {142, 1}, {143, 0}, {145, 1}, {146, 2}, {147, 0}, {148, 0}, {151, 0},
    {152, 0}, {154, F(1.0f)}, {155, F(1.0f)}, {156, 0}, {157, 0}, {158, F(1.0f)}, {159, F(0.0f)},
    {160, F(0.0f)}, {161, 1}, {162, 0xFFFFFFFF}, {163, 0}, {165, 0}, {166, F(64.0f)}, {167, 0}, {168, 15},
    {170, F(0.0f)}, {171, 1}, {172, 3}, {173, 1}, {174, 0}, {175, 0}, {176, 0}, {178, F(1.0f)}, {179, F(1.0f)},
    {180, F(0.0f)}, {181, F(0.0f)}, {182, F(1.0f)}, {183, F(0.0f)}, {184, 0}, {185, 0}, {186, 1}, {187, 1},
    {188, 1}, {189, 8}, {190, 15}, {191, 15}, {192, 15}, {193, 0xFFFFFFFF}, {194, 0}, {195, 0}, {198, 0},
    {199, 0}, {200, 0}, {201, 0}, {202, 0}, {203, 0}, {204, 0}, {205, 0}, {206, 0}, {207, 2}, {208, 1},
    {209, 1},
};
static_assert(sizeof(DEFAULT_RENDER_STATES) / sizeof(StatePair) == 103);

// Texture-stage states of every stage; stage index and the disabled ops of
// later stages are applied by the code.
inline constexpr StatePair DEFAULT_STAGE_STATES[] = {
    {1, 4}, {2, 2}, {3, 1}, {4, 2}, {5, 2}, {6, 1}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0},
    {22, 0}, {23, 0}, {24, 0}, {26, 1}, {27, 1}, {28, 1},
};

// Sampler defaults by engine sampler index (the device state is index + 1).
inline constexpr uint32_t DEFAULT_SAMPLERS[13] = {1, 1, 1, 0, 1, 1, 0, 0, 0, 1, 0, 0, 256};

inline constexpr uint32_t VERTEX_BLEND[5] = {0, 1, 1, 2, 3};
inline constexpr uint32_t BLEND[11] = {2, 1, 3, 4, 9, 10, 5, 6, 7, 8, 11};
inline constexpr uint32_t TEST[8] = {8, 2, 3, 4, 5, 6, 7, 1};
inline constexpr uint32_t STENCIL_TEST[8] = {1, 2, 3, 4, 5, 6, 7, 8};
inline constexpr uint32_t STENCIL_ACTION[6] = {1, 2, 3, 4, 5, 6};
// By draw mode, then without / with left-right swap.
inline constexpr uint32_t CULL[4][2] = {{2, 3}, {2, 3}, {3, 2}, {1, 1}};

}  // namespace NiDX9RenderStateTables
