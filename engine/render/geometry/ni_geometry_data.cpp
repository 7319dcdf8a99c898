/*
 * Owns a mesh's parallel vertex arrays (positions, normals, colours and texture coordinates) and
 * the bound fitted to them, and copies, compares, sorts, measures and streams them. The vertex
 * count and one flag word fix the array lengths: the word holds the number of texture sets, and
 * its binormal and tangent bits triple the normals. Both must therefore be right before an array
 * is allocated, read or compared. Arrays handed to the object become its property and are freed
 * with delete[], so they must come from new[].
 */
#include "engine/render/geometry/ni_geometry_data.h"

#include <algorithm>
#include <cstring>

#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_geometry_stream.h"
#include "engine/render/geometry/ni_owned_arrays.h"
#include "engine/render/renderer/ni_renderer.h"

NI_IMPLEMENT_CLASS(NiGeometryData, NiObject)

uint16_t NiGeometryData::ms_usNextID = 1;

NiGeometryData::NiGeometryData() : m_usID(ms_usNextID++) {}

NiGeometryData::NiGeometryData(uint16_t usVertices, NiVec3* pkVertex, NiVec3* pkNormal,
                               NiRGBA* pkColor, NiPoint2* pkTexture, uint16_t usNumTextureSets,
                               uint16_t usNBTFlags)
    : m_usVertices(usVertices), m_usID(ms_usNextID++), m_pkVertex(pkVertex), m_pkNormal(pkNormal),
      m_pkColor(pkColor), m_pkTexture(pkTexture),
      m_usDataFlags(static_cast<uint16_t>(usNBTFlags | (usNumTextureSets & TEXTURE_SET_MASK)))
{
    FitBound(m_usVertices);
}

NiGeometryData::~NiGeometryData()
{
    // The renderer lets go of its data first, while the arrays and counts are still intact.
    NiRenderer::ReleaseGeometryData(this);
    FreeArrays();
}

void NiGeometryData::FreeArrays()
{
    delete[] m_pkVertex;
    delete[] m_pkNormal;
    delete[] m_pkColor;
    delete[] m_pkTexture;
    // Clearing the pointers means that a second call deletes only nulls, which does nothing.
    m_pkVertex = nullptr;
    m_pkNormal = nullptr;
    m_pkColor = nullptr;
    m_pkTexture = nullptr;
}

// With no vertices or no positions the bound keeps its former value instead of being emptied.
void NiGeometryData::FitBound(uint16_t usCount)
{
    if (usCount > 0 && m_pkVertex) {
        m_kBound.FitPoints(usCount, m_pkVertex);
    }
}

// This class ignores the request, and GetActiveVertexCount below reports the full vertex count.
void NiGeometryData::SetActiveVertexCount(uint16_t) {}

uint16_t NiGeometryData::GetActiveVertexCount() const { return m_usVertices; }

// Counts vectors in the normal array, not vertices: 100 vertices need 100 vectors, or 300 when
// binormals and tangents are stored with the normals.
uint32_t NiGeometryData::GetNormalCount() const
{
    return HasBinormalsAndTangents() ? 3u * m_usVertices : m_usVertices;
}

void NiGeometryData::SetConsistency(uint16_t usConsistency)
{
    // Only the consistency bits are replaced; the other dirty flags survive, and stray bits in the
    // argument are masked off.
    m_usDirtyFlags = static_cast<uint16_t>((m_usDirtyFlags & ~CONSISTENCY_MASK) |
                                           (usConsistency & CONSISTENCY_MASK));
}

// Takes ownership of the new arrays and frees the old ones. Passing an array the object already
// holds keeps it, which lets a caller change just some of them; passing null drops that array. The
// arrays must fit the new vertex count and flags, as nothing here checks their lengths.
void NiGeometryData::Replace(uint16_t usVertices, NiVec3* pkVertex, NiVec3* pkNormal,
                             NiRGBA* pkColor, NiPoint2* pkTexture, uint16_t usNumTextureSets,
                             uint16_t usNBTFlags)
{
    if (m_pkVertex != pkVertex) {
        delete[] m_pkVertex;
    }
    if (m_pkNormal != pkNormal) {
        delete[] m_pkNormal;
    }
    if (m_pkColor != pkColor) {
        delete[] m_pkColor;
    }
    if (m_pkTexture != pkTexture) {
        delete[] m_pkTexture;
    }
    m_usVertices = usVertices;
    m_pkVertex = pkVertex;
    m_pkNormal = pkNormal;
    m_pkColor = pkColor;
    m_pkTexture = pkTexture;
    FitBound(m_usVertices);
    // Bits within KEEP_BITS_MASK carry over from the old flags, while the set count and the
    // binormal and tangent bits come from the arguments.
    m_usDataFlags = static_cast<uint16_t>((m_usDataFlags & KEEP_BITS_MASK) |
                                          (usNumTextureSets & TEXTURE_SET_MASK) | usNBTFlags);
}

// The array is sized from the current flags, so binormal and tangent bits have to be set
// beforehand. An existing array is kept, and is cleared only when bZero is true.
void NiGeometryData::CreateNormals(bool bZero)
{
    if (!m_pkNormal) {
        m_pkNormal = new NiVec3[GetNormalCount()];
    }
    if (bZero) {
        std::fill_n(m_pkNormal, GetNormalCount(), NiVec3::ZERO);
    }
}

NiPoint2* NiGeometryData::GetTextureSet(uint16_t usSet) const
{
    if (!m_pkTexture || usSet >= GetTextureSets()) {
        return nullptr;
    }
    // Sets lie one after another, not interleaved: with 100 vertices, set 2 starts at element 200.
    return m_pkTexture + size_t(usSet) * m_usVertices;
}

// Grows the texture array by one set at its end and takes ownership of pkSet, which must hold
// m_usVertices points from new[]. With 100 vertices and one set, 200 points are allocated, the old
// 100 are copied to the front and the new 100 follow from element 100.
void NiGeometryData::AppendTextureSet(const NiPoint2* pkSet)
{
    const uint16_t usSets = GetTextureSets();
    // The count has to fit in its mask; one more set would spill into the neighbouring flag bits.
    if (usSets >= TEXTURE_SET_MASK) {
        return;
    }
    NiPoint2* pkNew = new NiPoint2[size_t(usSets + 1) * m_usVertices];
    if (m_pkTexture) {
        std::copy_n(m_pkTexture, size_t(usSets) * m_usVertices, pkNew);
    }
    std::copy_n(pkSet, m_usVertices, pkNew + size_t(usSets) * m_usVertices);
    delete[] pkSet;
    delete[] m_pkTexture;
    m_pkTexture = pkNew;
    m_usDataFlags = static_cast<uint16_t>((m_usDataFlags & ~TEXTURE_SET_MASK) | (usSets + 1));
}

namespace {

// The first differing float decides, so earlier components outweigh later ones: (1,9,9) sorts
// before (2,0,0).
int CompareFloats(const float* pfA, const float* pfB, int iCount)
{
    for (int i = 0; i < iCount; ++i) {
        if (pfA[i] < pfB[i]) {
            return -1;
        }
        if (pfA[i] > pfB[i]) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

// Orders two vertices by the attributes chosen in uiMask: 1 for position, 2 for normal, 4 for
// colour and 8 for the texture sets. They are tried in that order and the first difference settles
// the result, so a mask of 9 looks at texture coordinates only where positions are equal. A chosen
// attribute without an array is skipped, and 0 means equal in whatever was compared.
int NiGeometryData::CompareVertices(uint16_t usA, uint16_t usB, uint32_t uiMask) const
{
    int iResult = 0;
    if ((uiMask & 1) && m_pkVertex) {
        iResult = CompareFloats(&m_pkVertex[usA].x, &m_pkVertex[usB].x, 3);
    }
    if (!iResult && (uiMask & 2) && m_pkNormal) {
        iResult = CompareFloats(&m_pkNormal[usA].x, &m_pkNormal[usB].x, 3);
    }
    if (!iResult && (uiMask & 4) && m_pkColor) {
        iResult = CompareFloats(&m_pkColor[usA].r, &m_pkColor[usB].r, 4);
    }
    if ((uiMask & 8) && m_pkTexture) {
        for (uint16_t s = 0; !iResult && s < GetTextureSets(); ++s) {
            const NiPoint2* pkSet = GetTextureSet(s);
            iResult = CompareFloats(&pkSet[usA].u, &pkSet[usB].u, 2);
        }
    }
    return iResult;
}

// Fills two new arrays that the caller must free with delete[]: pusOrder lists vertex indices in
// sorted order, and pusRank gives the sorted position of a vertex. Vertices equal under uiMask end
// up next to one another, though not necessarily in their original order.
void NiGeometryData::SortVertices(uint16_t*& pusOrder, uint16_t*& pusRank, uint32_t uiMask) const
{
    pusOrder = new uint16_t[m_usVertices];
    pusRank = new uint16_t[m_usVertices];
    for (uint16_t i = 0; i < m_usVertices; ++i) {
        pusOrder[i] = i;
    }
    // Quicksort with a median-of-three pivot: recursion on the smaller side,
    // iteration on the larger.
    struct Sorter {
        const NiGeometryData& m_kData;
        uint32_t m_uiMask;
        uint16_t* m_pusOrder;

        int Compare(uint16_t a, uint16_t b) const { return m_kData.CompareVertices(a, b, m_uiMask); }

        void Sort(int iLow, int iHigh)
        {
            while (iLow < iHigh) {
                const int iMid = iLow + (iHigh - iLow) / 2;
                uint16_t a = m_pusOrder[iLow], b = m_pusOrder[iMid], c = m_pusOrder[iHigh];
                uint16_t usPivot = b;
                // If a <= b and b <= c agree, both true or both false, b lies between the others.
                // The next test does the same for a, and c is what remains.
                if ((Compare(a, b) <= 0) == (Compare(b, c) <= 0)) {
                    usPivot = b;
                } else if ((Compare(b, a) <= 0) == (Compare(a, c) <= 0)) {
                    usPivot = a;
                } else {
                    usPivot = c;
                }
                int i = iLow, j = iHigh;
                // Both scans stop at entries equal to the pivot, which keeps them from running
                // past the range, and the steps after a swap guarantee progress. When the indices
                // cross, iLow to j holds nothing above the pivot and i to iHigh nothing below it.
                while (i <= j) {
                    while (Compare(m_pusOrder[i], usPivot) < 0) {
                        ++i;
                    }
                    while (Compare(m_pusOrder[j], usPivot) > 0) {
                        --j;
                    }
                    if (i <= j) {
                        std::swap(m_pusOrder[i], m_pusOrder[j]);
                        ++i;
                        --j;
                    }
                }
                // Recursing into the smaller part at least halves the range with each nested call,
                // so even 65535 vertices need only about sixteen levels of stack.
                if (j - iLow < iHigh - i) {
                    Sort(iLow, j);
                    iLow = i;
                } else {
                    Sort(i, iHigh);
                    iHigh = j;
                }
            }
        }
    } kSorter{*this, uiMask, pusOrder};
    // Signed bounds matter here: without vertices the range is 0 to -1 and the loop never starts.
    kSorter.Sort(0, int(m_usVertices) - 1);
    for (uint16_t i = 0; i < m_usVertices; ++i) {
        // The rank is the inverse of the order: an order of {2, 0, 1} gives ranks {1, 2, 0}.
        pusRank[pusOrder[i]] = i;
    }
}

// Gives pkCopy its own arrays, so later edits to one object do not reach the other. The pointers
// are overwritten without being freed, so pkCopy must not hold arrays yet. m_usID is left alone,
// and the copy keeps the one its constructor drew.
void NiGeometryData::CopyMembers(NiGeometryData* pkCopy, NiCopyContext& kContext) const
{
    CopyInto(pkCopy, kContext);
    pkCopy->m_usVertices = m_usVertices;
    pkCopy->m_kBound = m_kBound;
    pkCopy->m_pkVertex = NiCloneArray(m_pkVertex, m_usVertices);
    pkCopy->m_pkNormal = NiCloneArray(m_pkNormal, GetNormalCount());
    pkCopy->m_pkColor = NiCloneArray(m_pkColor, m_usVertices);
    pkCopy->m_pkTexture = NiCloneArray(m_pkTexture, size_t(m_usVertices) * GetTextureSets());
    pkCopy->m_usDataFlags = m_usDataFlags;
    pkCopy->m_usDirtyFlags = m_usDirtyFlags;
    pkCopy->m_ucKeepFlags = m_ucKeepFlags;
    pkCopy->m_ucCompressFlags = m_ucCompressFlags;
    pkCopy->m_iRenderGroup = m_iRenderGroup;
}

// The layout depends on the file version, and fields must be consumed in exactly this order,
// because later lengths depend on earlier values.
void NiGeometryData::ReadBody(NiObjectStream& kStream)
{
    NiObject::ReadBody(kStream);
    const uint32_t uiVersion = kStream.GetFileVersion();
    kStream.Read(m_usVertices);
    if (uiVersion >= NiStreamVersion(10, 0, 1, 16)) {
        kStream.Read(m_ucKeepFlags);
        kStream.Read(m_ucCompressFlags);
    }
    if (NiGeometryStream::ReadPresence(kStream)) {
        m_pkVertex = NiGeometryStream::ReadVectors(kStream, m_usVertices);
    }
    // From this version on the flags precede the normals, because they tell whether one or three
    // vectors per vertex follow.
    if (uiVersion >= NiStreamVersion(10, 0, 0, 2)) {
        kStream.Read(m_usDataFlags);
    }
    if (NiGeometryStream::ReadPresence(kStream)) {
        m_pkNormal = NiGeometryStream::ReadVectors(kStream, GetNormalCount());
    }
    m_kBound.Read(kStream);
    if (NiGeometryStream::ReadPresence(kStream)) {
        m_pkColor = NiGeometryStream::ReadColors(kStream, m_usVertices);
    }
    if (uiVersion < NiStreamVersion(5, 0, 0, 10)) {
        uint16_t usSets = 0;
        kStream.Read(usSets);
        m_usDataFlags = static_cast<uint16_t>(usSets & TEXTURE_SET_MASK);
    } else if (uiVersion < NiStreamVersion(10, 0, 0, 2)) {
        kStream.Read(m_usDataFlags);
    }
    // The value is dropped, but it has to be read so that the texture coordinates after it start
    // at the right place.
    if (uiVersion < NiStreamVersion(4, 1, 0, 0)) {
        uint32_t uiIgnored = 0;
        kStream.Read(uiIgnored);
    }
    if (GetTextureSets() != 0) {
        m_pkTexture = NiGeometryStream::ReadPoints(kStream, uint32_t(m_usVertices) * GetTextureSets());
    }
    if (uiVersion >= NiStreamVersion(5, 0, 0, 10)) {
        kStream.Read(m_usDirtyFlags);
    }
    m_ucLoadedWord = 0;
    // Files whose flags follow the normals hold one normal block only, so
    // binormal and tangent bits read there cannot describe the array.
    if (uiVersion < NiStreamVersion(10, 0, 0, 2)) {
        m_usDataFlags &= static_cast<uint16_t>(~NBT_MASK);
    }
}

// Writes the newest layout that ReadBody understands, so a change to the order here needs the same
// change there.
void NiGeometryData::WriteBody(NiObjectStream& kStream) const
{
    NiObject::WriteBody(kStream);
    kStream.Write(m_usVertices);
    kStream.Write(m_ucKeepFlags);
    kStream.Write(m_ucCompressFlags);
    kStream.Write(uint8_t(m_pkVertex ? 1 : 0));
    if (m_pkVertex) {
        NiGeometryStream::WriteVectors(kStream, m_pkVertex, m_usVertices);
    }
    kStream.Write(m_usDataFlags);
    kStream.Write(uint8_t(m_pkNormal ? 1 : 0));
    if (m_pkNormal) {
        NiGeometryStream::WriteVectors(kStream, m_pkNormal, GetNormalCount());
    }
    m_kBound.Write(kStream);
    kStream.Write(uint8_t(m_pkColor ? 1 : 0));
    if (m_pkColor) {
        NiGeometryStream::WriteColors(kStream, m_pkColor, m_usVertices);
    }
    // No presence byte goes out for texture coordinates. The reader relies on the set count in the
    // flags, so that count must be zero exactly when there is no array.
    if (m_pkTexture) {
        NiGeometryStream::WritePoints(kStream, m_pkTexture, uint32_t(m_usVertices) * GetTextureSets());
    }
    // Only the consistency choice is saved; the remaining dirty bits describe the running session
    // and are masked out.
    kStream.Write(uint16_t(m_usDirtyFlags & CONSISTENCY_MASK));
}

bool NiGeometryData::Matches(const NiObject* pkOther) const
{
    if (!NiObject::Matches(pkOther)) {
        return false;
    }
    const auto* pkData = static_cast<const NiGeometryData*>(pkOther);
    // The order of the tests matters: vertex count, binormal and tangent bits and set count are
    // compared before the arrays whose lengths they determine, so neither array is read beyond its
    // end. IDs, dirty flags and the render group are not compared.
    return m_usVertices == pkData->m_usVertices && m_ucKeepFlags == pkData->m_ucKeepFlags &&
           m_ucCompressFlags == pkData->m_ucCompressFlags &&
           NiSameArray(m_pkVertex, pkData->m_pkVertex, m_usVertices) &&
           (m_usDataFlags & NBT_MASK) == (pkData->m_usDataFlags & NBT_MASK) &&
           NiSameArray(m_pkNormal, pkData->m_pkNormal, GetNormalCount()) &&
           m_kBound == pkData->m_kBound && NiSameArray(m_pkColor, pkData->m_pkColor, m_usVertices) &&
           GetTextureSets() == pkData->GetTextureSets() &&
           NiSameArray(m_pkTexture, pkData->m_pkTexture, size_t(m_usVertices) * GetTextureSets());
}

void NiGeometryData::Describe(NiTextList& kTexts) const
{
    NiObject::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiGeometryData"));
    kTexts.Add(NiDescribeUShort("m_usVertices", m_usVertices));
    kTexts.Add(NiDescribePointer("m_pkVertex", m_pkVertex));
    kTexts.Add(NiDescribePointer("m_pkNormal", m_pkNormal));
    kTexts.Add(NiDescribeUShort("NormalBinormalTangent", m_usDataFlags & NBT_MASK));
    kTexts.Add(m_kBound.Describe("m_kBound"));
    kTexts.Add(NiDescribePointer("m_pkColor", m_pkColor));
    kTexts.Add(NiDescribeUShort("Num Texture Sets", GetTextureSets()));
    kTexts.Add(NiDescribePointer("m_pkTexture", m_pkTexture));
    kTexts.Add(NiDescribeUShort("m_usDirtyFlags", m_usDirtyFlags));
    kTexts.Add(NiDescribeByte("m_ucKeepFlags", m_ucKeepFlags));
    kTexts.Add(NiDescribeByte("m_ucCompressFlags", m_ucCompressFlags));
}

// Adds the array sizes to the base class's figure, at 12 bytes per vector, 16 per colour and 8 per
// texture point. For 100 vertices with positions, plain normals, colours and two texture sets that
// is 1200 + 1200 + 1600 + 1600 = 5600 bytes.
uint32_t NiGeometryData::GroupBytes() const
{
    uint32_t uiBytes = NiObject::GroupBytes();
    if (m_pkVertex) {
        uiBytes += 12u * m_usVertices;
    }
    if (m_pkNormal) {
        uiBytes += 12u * GetNormalCount();
    }
    if (m_pkColor) {
        uiBytes += 16u * m_usVertices;
    }
    if (m_pkTexture) {
        uiBytes += 8u * m_usVertices * GetTextureSets();
    }
    return uiBytes;
}
