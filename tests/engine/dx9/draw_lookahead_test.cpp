#include <gtest/gtest.h>

#include <cstdint>

#include "engine/dx9/renderer/ni_dx9_draw_lookahead.h"

namespace {

using Records = NiDX9DrawLookahead::Records;

Records DrawOf(uintptr_t uiGeometry)
{
    Records kRecords;
    kRecords.m_apvRecord[Records::GEOMETRY] = reinterpret_cast<const void*>(uiGeometry);
    return kRecords;
}

const void* GeometryAt(const NiDX9DrawLookahead& kLookahead, uint32_t uiDraw)
{
    const Records* pkRecords = kLookahead.Recorded(uiDraw);
    return pkRecords ? pkRecords->m_apvRecord[Records::GEOMETRY] : nullptr;
}

// Each frame's draws take the places of the last frame's, from the first; a
// longer frame adds places, a shorter one leaves the last frame's tail.
TEST(DrawLookahead, EachFrameRecordsItsDrawsOverTheLastFrames)
{
    NiDX9DrawLookahead kLookahead;
    kLookahead.BeginFrame();
    for (uintptr_t uiGeometry : {0x1000u, 0x2000u, 0x3000u})
        kLookahead.Remember(DrawOf(uiGeometry));
    kLookahead.BeginFrame();
    kLookahead.Remember(DrawOf(0x4000));
    EXPECT_EQ(GeometryAt(kLookahead, 0), reinterpret_cast<const void*>(0x4000));
    EXPECT_EQ(GeometryAt(kLookahead, 1), reinterpret_cast<const void*>(0x2000));
    EXPECT_EQ(GeometryAt(kLookahead, 2), reinterpret_cast<const void*>(0x3000));
    EXPECT_EQ(kLookahead.Recorded(3), nullptr);
    kLookahead.BeginFrame();
    for (uintptr_t uiGeometry : {0x5000u, 0x6000u, 0x7000u, 0x8000u})
        kLookahead.Remember(DrawOf(uiGeometry));
    EXPECT_EQ(GeometryAt(kLookahead, 3), reinterpret_cast<const void*>(0x8000));
}

// The records are only asked for, never read: places of records freed
// since, or never mapped at all, cost nothing but the wasted fetch.
TEST(DrawLookahead, AsksAheadForPlacesThatHoldNothing)
{
    NiDX9DrawLookahead kLookahead;
    kLookahead.BeginFrame();
    for (uint32_t i = 0; i < NiDX9DrawLookahead::DISTANCE; ++i)
        kLookahead.Remember(DrawOf(0));
    for (uintptr_t uiPlace : {uintptr_t(0x10), ~uintptr_t(0xFFF), uintptr_t(0)}) {
        Records kRecords;
        for (const void*& pvRecord : kRecords.m_apvRecord)
            pvRecord = reinterpret_cast<const void*>(uiPlace);
        kLookahead.Remember(kRecords);
    }
    for (int iFrame = 0; iFrame < 2; ++iFrame) {
        kLookahead.BeginFrame();
        for (int iDraw = 0; iDraw < 5; ++iDraw) {
            kLookahead.PrefetchAhead();
            kLookahead.Remember(DrawOf(0));
        }
    }
    EXPECT_NE(kLookahead.Recorded(4), nullptr);
}

}  // namespace
