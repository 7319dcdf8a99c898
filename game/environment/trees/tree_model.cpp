/*
 * Converts a TreeModel to the bytes of a tree model file and back. Both directions run through
 * VisitFields, which hands the fields in turn to a lambda that picks the byte width from the
 * field's type, so writer and reader share one order. Reading checks size, magic and version,
 * fills a local model and passes it through Valid before the caller's model changes. Writing does
 * not run Valid: a model outside the limits is written as it is and refused when read back.
 */
#include "game/environment/trees/tree_model.h"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

constexpr char kMagic[4] = {'N', 'T', 'R', 'E'};
constexpr uint16_t kVersion = 1;
constexpr float kLargest = 100000.0f;

class ModelWriter {
public:
    void Bytes(const void* pvData, size_t uiSize)
    {
        const auto* pucData = static_cast<const uint8_t*>(pvData);
        m_kBytes.insert(m_kBytes.end(), pucData, pucData + uiSize);
    }
    void U8(uint8_t ucValue) { m_kBytes.push_back(ucValue); }
    void U16(uint16_t usValue)
    {
        // Low byte first, whatever the host's byte order: 0x1234 is stored as 0x34, 0x12.
        U8(uint8_t(usValue));
        U8(uint8_t(usValue >> 8));
    }
    void F32(float fValue)
    {
        uint32_t uiBits;
        // Copies the bit pattern, since reading a float through an integer pointer would break the
        // aliasing rules.
        std::memcpy(&uiBits, &fValue, 4);
        U16(uint16_t(uiBits));
        U16(uint16_t(uiBits >> 16));
    }
    std::vector<uint8_t> Take() { return std::move(m_kBytes); }

private:
    std::vector<uint8_t> m_kBytes;
};

class ModelReader {
public:
    explicit ModelReader(const uint8_t* pucData) : m_pucData(pucData) {}
    // No bounds check here: the reads stay inside the buffer because ReadTreeModel accepts just
    // the exact file size before it makes a reader.
    uint8_t U8() { return m_pucData[m_uiAt++]; }
    uint16_t U16()
    {
        // The low byte is read in its own statement because the operands of | have no fixed
        // evaluation order, and each read advances the position.
        const uint16_t usLow = U8();
        return uint16_t(usLow | (U8() << 8));
    }
    float F32()
    {
        const uint32_t uiLow = U16();
        const uint32_t uiBits = uiLow | (uint32_t(U16()) << 16);
        float fValue;
        std::memcpy(&fValue, &uiBits, 4);
        return fValue;
    }

private:
    const uint8_t* m_pucData;
    size_t m_uiAt = 0;
};

// Both ways over the fields in file order.
template <typename Io, typename Model>
void VisitFields(Io&& kIo, Model& kModel)
{
    // This order is the file format. The 20 floats, four 16-bit counts and five bytes take 80 + 8
    // + 5 = 93 bytes; with 4 of magic and 2 of version that gives kTreeModelFileSize, 99. A new
    // field or a changed width has to change that constant too.
    kIo(kModel.fHeight);
    kIo(kModel.fBaseRadius);
    kIo(kModel.fTipRadius);
    kIo(kModel.usTrunkSections);
    kIo(kModel.usBranches);
    kIo(kModel.fBranchStart);
    kIo(kModel.fBranchLength);
    kIo(kModel.fBranchAngle);
    kIo(kModel.fBranchRadius);
    kIo(kModel.usFronds);
    kIo(kModel.fFrondSize);
    kIo(kModel.usLeaves);
    kIo(kModel.fLeafSize);
    kIo(kModel.fCrownRadius);
    kIo(kModel.ucRadialSegments);
    kIo(kModel.ucBranchLevels);
    kIo(kModel.ucFrondLevels);
    kIo(kModel.ucLeafLevels);
    kIo(kModel.ucRockAngles);
    kIo(kModel.fRockAmplitude);
    kIo(kModel.fBarkRepeat);
    for (float& fValue : kModel.afLeafRect)
        kIo(fValue);
    for (float& fValue : kModel.afFrondRect)
        kIo(fValue);
}

bool InRange(float fValue, float fLow, float fHigh) { return std::isfinite(fValue) && fValue >= fLow && fValue <= fHigh; }

bool Valid(const TreeModel& kModel)
{
    bool bValid = InRange(kModel.fHeight, 1.0f, kLargest) && InRange(kModel.fBaseRadius, 0.0f, kLargest) &&
                  InRange(kModel.fTipRadius, 0.0f, kLargest) && InRange(kModel.fBranchStart, 0.0f, 1.0f) &&
                  InRange(kModel.fBranchLength, 0.0f, 4.0f) && InRange(kModel.fBranchAngle, 0.0f, 180.0f) &&
                  InRange(kModel.fBranchRadius, 0.0f, 1.0f) && InRange(kModel.fFrondSize, 0.0f, kLargest) &&
                  InRange(kModel.fLeafSize, 0.0f, kLargest) && InRange(kModel.fCrownRadius, 0.0f, kLargest) &&
                  InRange(kModel.fRockAmplitude, 0.0f, 90.0f) && InRange(kModel.fBarkRepeat, 0.0f, 1000.0f);
    for (int i = 0; i < 4; ++i)
        bValid = bValid && InRange(kModel.afLeafRect[i], -16.0f, 16.0f) && InRange(kModel.afFrondRect[i], -16.0f, 16.0f);
    // Branches, fronds and leaves may be 0, but sections, sides, levels and rock angles have
    // minimums. The last test bounds a product: 3 leaf levels with 4 angles need 48 corner vectors
    // and pass, while 6 levels with 3 angles need 72 and fail.
    return bValid && kModel.usTrunkSections >= 1 && kModel.usTrunkSections <= kTreeMaxSections &&
           kModel.usBranches <= kTreeMaxBranches && kModel.usFronds <= kTreeMaxFronds &&
           kModel.usLeaves <= kTreeMaxLeaves && kModel.ucRadialSegments >= 3 &&
           kModel.ucRadialSegments <= kTreeMaxRadialSegments && kModel.ucBranchLevels >= 1 &&
           kModel.ucBranchLevels <= kTreeMaxLevels && kModel.ucFrondLevels >= 1 &&
           kModel.ucFrondLevels <= kTreeMaxLevels && kModel.ucLeafLevels >= 1 &&
           kModel.ucLeafLevels <= kTreeMaxLevels && kModel.ucRockAngles >= 1 &&
           uint32_t(kModel.ucLeafLevels) * kModel.ucRockAngles * 4 <= kTreeMaxCornerVectors;
}

}  // namespace

std::vector<uint8_t> WriteTreeModel(const TreeModel& kModel)
{
    ModelWriter kWriter;
    kWriter.Bytes(kMagic, sizeof(kMagic));
    kWriter.U16(kVersion);
    // VisitFields binds float& to the rectangle entries and the lambda compares against non-const
    // types, so it needs a mutable model.
    TreeModel kCopy = kModel;
    VisitFields(
        [&](auto& kValue) {
            using Value = std::remove_reference_t<decltype(kValue)>;
            if constexpr (std::is_same_v<Value, float>)
                kWriter.F32(kValue);
            else if constexpr (std::is_same_v<Value, uint16_t>)
                kWriter.U16(kValue);
            else
                kWriter.U8(kValue);
        },
        kCopy);
    return kWriter.Take();
}

bool ReadTreeModel(const uint8_t* pucData, size_t uiSize, TreeModel& kModel)
{
    // The size is tested before the magic, so the comparison cannot run past a short buffer.
    if (!pucData || uiSize != kTreeModelFileSize || std::memcmp(pucData, kMagic, sizeof(kMagic)) != 0)
        return false;
    ModelReader kReader(pucData + sizeof(kMagic));
    if (kReader.U16() != kVersion)
        return false;
    // Decoded into a local, so a refused file leaves the caller's model as it was.
    TreeModel kRead;
    VisitFields(
        [&](auto& kValue) {
            using Value = std::remove_reference_t<decltype(kValue)>;
            if constexpr (std::is_same_v<Value, float>)
                kValue = kReader.F32();
            else if constexpr (std::is_same_v<Value, uint16_t>)
                kValue = kReader.U16();
            else
                kValue = kReader.U8();
        },
        kRead);
    if (!Valid(kRead))
        return false;
    kModel = kRead;
    return true;
}
