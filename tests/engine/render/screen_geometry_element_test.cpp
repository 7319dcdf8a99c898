/*
 * Checks who owns the vertex arrays of a screen geometry record. The arrays passed in belong to
 * the record from then on: a later call frees the ones it replaces and keeps those passed again,
 * and the pool frees what is still held when it is destroyed. The expectations compare counts and
 * pointers, while the freeing itself is visible only to a memory checker.
 */
#include <gtest/gtest.h>

#include "engine/core/container/ni_record_pool.h"
#include "engine/render/geometry/ni_screen_geometry_element.h"

namespace {

// A record holding 3 vertices with all three arrays, one texture set.
struct FilledElement {
    // All members, including the three arrays declared below, are initialised before this body
    // runs, so the pointers passed here are ready.
    FilledElement()
    {
        m_kElement.SetArrays(3, m_pkPositions, m_pkColors, m_pkTextures, 1);
    }
    NiScreenGeometryElement m_kElement;
    // Kept only to compare addresses. The record owns the arrays, so nothing is freed here, and a
    // pointer must not be followed once its array has been replaced.
    NiPoint2* m_pkPositions = new NiPoint2[3];
    NiRGBA* m_pkColors = new NiRGBA[3];
    NiPoint2* m_pkTextures = new NiPoint2[3];
};

TEST(ScreenGeometryElementTest, ANewRecordIsEmpty)
{
    // The record belongs to the pool and is not deleted by the test.
    NiRecordPool<NiScreenGeometryElement> kPool(8);
    const NiScreenGeometryElement* pkElement = kPool.Take();
    EXPECT_EQ(pkElement->GetVertexCount(), 0u);
    EXPECT_EQ(pkElement->GetTextureSets(), 0u);
    EXPECT_EQ(pkElement->GetPositions(), nullptr);
    EXPECT_EQ(pkElement->GetColors(), nullptr);
    EXPECT_EQ(pkElement->GetTextures(), nullptr);
}

// Each call hands over new arrays only where it changes something; the
// arrays it replaces are freed (the sanitizers see a double or missing free).
TEST(ScreenGeometryElementTest, SetArraysKeepsWhatIsEqualAndReplacesTheRest)
{
    {
        FilledElement kFilled;
        // Null arrays with zero counts empty the record, which frees all three arrays it held.
        kFilled.m_kElement.SetArrays(0, nullptr, nullptr, nullptr, 0);
        EXPECT_EQ(kFilled.m_kElement.GetVertexCount(), 0u);
        EXPECT_EQ(kFilled.m_kElement.GetTextureSets(), 0u);
        EXPECT_EQ(kFilled.m_kElement.GetPositions(), nullptr);
        EXPECT_EQ(kFilled.m_kElement.GetColors(), nullptr);
        EXPECT_EQ(kFilled.m_kElement.GetTextures(), nullptr);
    }
    {
        SCOPED_TRACE("a new colour array alone");
        FilledElement kFilled;
        auto* pkColors = new NiRGBA[3];
        // The positions and textures are the pointers already held, so only the old colours may be
        // freed; freeing the others would leave the record with dead arrays.
        kFilled.m_kElement.SetArrays(3, kFilled.m_pkPositions, pkColors, kFilled.m_pkTextures, 1);
        EXPECT_EQ(kFilled.m_kElement.GetPositions(), kFilled.m_pkPositions);
        EXPECT_EQ(kFilled.m_kElement.GetColors(), pkColors);
        EXPECT_EQ(kFilled.m_kElement.GetTextures(), kFilled.m_pkTextures);
    }
    {
        SCOPED_TRACE("a new vertex count with three new arrays");
        FilledElement kFilled;
        auto* pkPositions = new NiPoint2[5];
        auto* pkColors = new NiRGBA[5];
        // The coordinates of all sets share one array: 5 vertices times 2 sets make 10 entries.
        auto* pkTextures = new NiPoint2[10];
        kFilled.m_kElement.SetArrays(5, pkPositions, pkColors, pkTextures, 2);
        EXPECT_EQ(kFilled.m_kElement.GetVertexCount(), 5u);
        EXPECT_EQ(kFilled.m_kElement.GetTextureSets(), 2u);
        EXPECT_EQ(kFilled.m_kElement.GetPositions(), pkPositions);
        EXPECT_EQ(kFilled.m_kElement.GetColors(), pkColors);
        EXPECT_EQ(kFilled.m_kElement.GetTextures(), pkTextures);
    }
    {
        SCOPED_TRACE("a new texture-set count with a new coordinate array");
        FilledElement kFilled;
        // The vertex count stays at 3, so two sets need 6 entries, and only the coordinate array
        // is exchanged.
        auto* pkTextures = new NiPoint2[6];
        kFilled.m_kElement.SetArrays(3, kFilled.m_pkPositions, kFilled.m_pkColors, pkTextures, 2);
        EXPECT_EQ(kFilled.m_kElement.GetTextureSets(), 2u);
        EXPECT_EQ(kFilled.m_kElement.GetPositions(), kFilled.m_pkPositions);
        EXPECT_EQ(kFilled.m_kElement.GetColors(), kFilled.m_pkColors);
        EXPECT_EQ(kFilled.m_kElement.GetTextures(), pkTextures);
    }
    {
        SCOPED_TRACE("the same arrays again, even with a new set count, free nothing");
        FilledElement kFilled;
        kFilled.m_kElement.SetArrays(3, kFilled.m_pkPositions, kFilled.m_pkColors, kFilled.m_pkTextures, 1);
        // The set count drops to 0 but the array is the same, so it stays in the record and is
        // still freed just once, at the end.
        kFilled.m_kElement.SetArrays(3, kFilled.m_pkPositions, kFilled.m_pkColors, kFilled.m_pkTextures, 0);
        EXPECT_EQ(kFilled.m_kElement.GetTextures(), kFilled.m_pkTextures);
        EXPECT_EQ(kFilled.m_kElement.GetTextureSets(), 0u);
    }
}

// Records still holding arrays free them when their pool goes.
TEST(ScreenGeometryElementTest, ThePoolFreesTheArraysItsRecordsHold)
{
    // Held by pointer so that the test itself decides when the pool goes.
    auto pkPool = std::make_unique<NiRecordPool<NiScreenGeometryElement>>(8);
    NiScreenGeometryElement* pkElement = pkPool->Take();
    // Arrays may be left out: a null coordinate array goes with zero sets and has to be passed
    // over when the others are freed.
    pkElement->SetArrays(2, new NiPoint2[2], new NiRGBA[2], nullptr, 0);
    pkPool.reset();
}

}  // namespace
