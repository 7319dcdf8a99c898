/*
 * Checks how a shader constant map turns named entries into register contents. Most tests add
 * entries, call SetShaderConstants with a vertex program, and then look in the render state's
 * constant cache, through Register for values or Dirty for whether anything is waiting. The
 * fixture makes its programs and maps anew for each test, so entries do not carry over. The last
 * test goes past the maps and calls the operator arithmetic directly on plain arrays.
 */
#include <cmath>
#include <cstring>

#include "engine/core/extra/ni_float_extra_data.h"
#include "engine/dx9/render_state/ni_dx9_shader_constant_cache.h"
#include "engine/dx9/shader/constant/ni_d3d_constant_table.h"
#include "engine/dx9/shader/constant/ni_d3d_constant_values.h"
#include "engine/dx9/shader/constant/ni_d3d_global_constant_table.h"
#include "engine/dx9/shader/program/ni_d3d_shader_program.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "tests/engine/dx9/dx9_shader_fixture.h"

namespace {

using Entry = NiD3DShaderConstantMapEntry;
using Map = NiD3DShaderConstantMap;
using Cache = NiDX9ShaderConstantCache;

uint32_t Flags(Entry::Kind eKind, Entry::Type eType) { return Entry::MakeFlags(eKind, eType); }

// Packs the extra word of an operator entry: the first operand's index sits in the lowest bits,
// with the second index and the operator shifted above it. The indices are positions in the map,
// in the order the entries were added. Nothing is masked, so an index too large for its field
// would spill into the next one.
uint32_t OperatorExtra(uint32_t uiOperator, uint32_t uiFirst, uint32_t uiSecond)
{
    return uiOperator << Map::OPERATOR_SHIFT | uiSecond << Map::OPERATOR_SECOND_SHIFT | uiFirst;
}

class ConstantMapTest : public DX9ShaderTest {
protected:
    void SetUp() override
    {
        DX9ShaderTest::SetUp();
        m_spProgram = new NiD3DVertexShader;
        m_spPixelProgram = new NiD3DPixelShader;
        m_spMap = new NiD3DConstantTable;
        m_spPixelMap = new NiD3DGlobalConstantTable;
    }
    void TearDown() override
    {
        // Maps and programs are released before the base fixture takes down its own setup, the
        // reverse of the order in SetUp.
        m_spMap = nullptr;
        m_spPixelMap = nullptr;
        m_spProgram = nullptr;
        m_spPixelProgram = nullptr;
        DX9ShaderTest::TearDown();
    }

    // The four floats of a vertex float register.
    std::vector<float> Register(uint32_t uiRegister, Cache::Kind eKind = Cache::VERTEX_FLOAT) const
    {
        // The values come from the cache, not the device, so they can be read without a Commit.
        // They are copied out, so a vector taken here does not change with later writes. The cast
        // suits float kinds only; integer registers need their own cast, as in
        // ConstantsAreReadByElementCount.
        const auto* pfValues = static_cast<const float*>(m_spRenderState->GetShaderConstantCache()->GetRegisters(eKind, uiRegister));
        return std::vector<float>(pfValues, pfValues + 4);
    }
    bool Dirty(Cache::Kind eKind = Cache::VERTEX_FLOAT) const
    {
        const Cache* pkCache = m_spRenderState->GetShaderConstantCache();
        // Registers are pending while the low mark is below the high one; equal marks mean that
        // there is nothing to send.
        return pkCache->GetDirtyLow(eKind) < pkCache->GetDirtyHigh(eKind);
    }

    ObjectRef<NiD3DVertexShader> m_spProgram;
    ObjectRef<NiD3DPixelShader> m_spPixelProgram;
    ObjectRef<NiD3DShaderConstantMap> m_spMap;
    ObjectRef<NiD3DShaderConstantMap> m_spPixelMap;
};

TEST_F(ConstantMapTest, AKeyAddedTwiceKeepsTheFirstEntry)
{
    const float afValue[4] = {1, 2, 3, 4};
    EXPECT_EQ(m_spMap->AddEntry("tint", Flags(Entry::KIND_CONSTANT, Entry::TYPE_POINT4), 0, 3, 1, nullptr, 16, 4,
                                afValue, true),
              Map::SUCCESS);
    // Keys ignore case, so this counts as the same key even though kind, type and register all
    // differ. The first entry stays whole, which is why the register is still 3 and not 5.
    EXPECT_EQ(m_spMap->AddEntry("TINT", Flags(Entry::KIND_GLOBAL, Entry::TYPE_FLOAT), 0, 5, 1, nullptr, 4, 4, afValue,
                                true),
              Map::KEY_EXISTS);
    EXPECT_EQ(m_spMap->GetEntryCount(), 1u);
    EXPECT_EQ(m_spMap->GetEntry("tint")->GetRegister(), 3u);
    EXPECT_EQ(m_spMap->AddEntry("odd", 7u << Entry::KIND_SHIFT, 0, 0, 1, nullptr, 4, 4, afValue, true), Map::INVALID);
    EXPECT_EQ(m_spMap->RemoveEntry("nothing"), Map::NOT_FOUND);
    EXPECT_EQ(m_spMap->RemoveEntry("Tint"), Map::SUCCESS);
    // The index of a missing key is the largest unsigned value, not a negative number, so a caller
    // must compare with it before using the index.
    EXPECT_EQ(m_spMap->GetEntryIndex("tint"), 0xFFFFFFFFu);
}

TEST_F(ConstantMapTest, PredefinedNamesTakeTheirTypeAndRegisterCount)
{
    struct Case {
        const char* m_pcKey;
        // For the bone entries the upper 16 bits hold the number of bones: 20 bones of three
        // registers make 60, and 2 bones of four registers make 8.
        uint32_t m_uiExtra;
        uint32_t m_uiResult;
        uint32_t m_uiType;
        uint32_t m_uiRegisters;
    };
    // A name far longer than the predefined ones must be turned down like other unknown names. The
    // string is a named local because the table keeps only the pointer from c_str().
    const std::string kLong(300, 'x');
    const Case akCases[] = {
        {"WorldViewProj_3", 0, Map::SUCCESS, Entry::TYPE_MATRIX3, 3},
        {"WorldViewProj", 0, Map::SUCCESS, Entry::TYPE_MATRIX4, 4},
        {"worldviewproj", 0, Map::SUCCESS, Entry::TYPE_MATRIX4, 4},
        {"SkinWorldView", 0, Map::SUCCESS, Entry::TYPE_MATRIX4, 4},
        {"BoneMatrix3", 20u << 16, Map::SUCCESS, Entry::TYPE_MATRIX3, 60},
        {"SkinBoneMatrix4", 2u << 16, Map::SUCCESS, Entry::TYPE_MATRIX4, 8},
        {"time_sin_cos_tan", 0, Map::SUCCESS, Entry::TYPE_POINT4, 0},
        {"sin_time", 0, Map::SUCCESS, Entry::TYPE_POINT4, 0},
        {"World_12", 0, Map::INVALID, 0, 0},
        {"Invalid", 0, Map::INVALID, 0, 0},
        {kLong.c_str(), 0, Map::INVALID, 0, 0},
    };
    for (const Case& kCase : akCases) {
        // A new map for each case puts the entry under test at index 0. In a shared map,
        // "worldviewproj" would clash with "WorldViewProj", as keys ignore case.
        ObjectRef<NiD3DShaderConstantMap> spMap = new NiD3DConstantTable;
        EXPECT_EQ(spMap->AddPredefinedEntry(kCase.m_pcKey, kCase.m_uiExtra, 0, nullptr), kCase.m_uiResult)
            << kCase.m_pcKey;
        if (kCase.m_uiResult != Map::SUCCESS) {
            // A refused name must leave no entry behind. The type and register columns of such a
            // case are not looked at.
            EXPECT_EQ(spMap->GetEntryCount(), 0u);
            continue;
        }
        const Entry* pkEntry = spMap->GetEntryAt(0);
        EXPECT_EQ(pkEntry->GetType(), kCase.m_uiType) << kCase.m_pcKey;
        EXPECT_EQ(pkEntry->GetRegisterCount(), kCase.m_uiRegisters) << kCase.m_pcKey;
    }
    // The pixel map knows only its own twelve names, looked up whole.
    EXPECT_EQ(m_spPixelMap->AddPredefinedEntry("MaterialPower", 0, 0, nullptr), Map::SUCCESS);
    EXPECT_EQ(m_spPixelMap->AddPredefinedEntry("World", 0, 0, nullptr), Map::INVALID);
}

TEST_F(ConstantMapTest, TheTaylorCoefficientsKeepTheirExactBits)
{
    ASSERT_EQ(m_spMap->AddPredefinedEntry("TaylorSin", 0, 7, nullptr), Map::SUCCESS);
    ASSERT_EQ(m_spMap->AddPredefinedEntry("TaylorCos", 0, 8, nullptr), Map::SUCCESS);
    m_spMap->SetShaderConstants(m_spProgram, {}, 0);
    const uint32_t auiSin[4] = {0x3F800000u, 0xBE257EB5u, 0x3C088865u, 0xB9500C47u};
    const uint32_t auiCos[4] = {0xBF000000u, 0xBD2AAAAAu, 0xBAB60B61u, 0x37D00D01u};
    // The comparison is on raw bytes because EXPECT_FLOAT_EQ accepts values a few units in the
    // last place apart, which would hide a changed low bit.
    EXPECT_EQ(std::memcmp(Register(7).data(), auiSin, 16), 0);
    EXPECT_EQ(std::memcmp(Register(8).data(), auiCos, 16), 0);
}

TEST_F(ConstantMapTest, TimeNeedsTheUpdateTimeExtraData)
{
    ObjectRef<NiTriShape> spShape = new NiTriShape;
    NiD3DShaderArgs kArgs;
    kArgs.m_pkGeometry = spShape;
    ASSERT_EQ(m_spMap->AddPredefinedEntry("time_sin_cos_tan", 0, 2, nullptr), Map::SUCCESS);
    m_spMap->SetShaderConstants(m_spProgram, kArgs, 0);
    // Without the extra data nothing is written at all; the entry does not fall back to time zero.
    EXPECT_FALSE(Dirty());

    spShape->AddExtraDataNamed("Wld_UpdateTime", new NiFloatExtraData(0.5f));
    m_spMap->SetShaderConstants(m_spProgram, kArgs, 0);
    const std::vector<float> kValue = Register(2);
    // The register holds the time itself, then its sine, cosine and tangent. The expected values
    // are computed in double, hence the small tolerance.
    EXPECT_FLOAT_EQ(kValue[0], 0.5f);
    EXPECT_NEAR(kValue[1], std::sin(0.5), 1e-6);
    EXPECT_NEAR(kValue[2], std::cos(0.5), 1e-6);
    EXPECT_NEAR(kValue[3], std::tan(0.5), 1e-6);
}

TEST_F(ConstantMapTest, ConstantsAreReadByElementCount)
{
    const float afTwo[2] = {5, 6};
    const float afThree[3] = {1, 2, 3};
    const uint32_t auiThree[3] = {7, 8, 9};
    const float afNine[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The byte size divided by the element size gives the count that decides how a register is
    // filled. 8 / 4 is two floats, repeated as 5, 6, 5, 6. 12 / 4 is three floats, with 1 in the
    // fourth place. 36 / 4 is nine floats, spread over three registers with 0 in each fourth
    // place.
    m_spMap->AddEntry("two", Flags(Entry::KIND_CONSTANT, Entry::TYPE_POINT2), 0, 0, 1, nullptr, 8, 4, afTwo, true);
    m_spMap->AddEntry("three", Flags(Entry::KIND_CONSTANT, Entry::TYPE_POINT3), 0, 1, 1, nullptr, 12, 4, afThree,
                      false);
    m_spMap->AddEntry("nine", Flags(Entry::KIND_CONSTANT, Entry::TYPE_MATRIX3), 0, 4, 3, nullptr, 36, 4, afNine, true);
    // An entry with NO_REGISTER has no register of its own to fill, so it must not disturb the
    // ones checked below. The operator test uses such entries as operands.
    m_spMap->AddEntry("hidden", Flags(Entry::KIND_CONSTANT, Entry::TYPE_POINT2), 0, Entry::NO_REGISTER, 1, nullptr, 8,
                      4, afTwo, true);
    m_spProgram = new NiD3DVertexShader;
    m_spMap->SetShaderConstants(m_spProgram, {}, 0);
    EXPECT_EQ(Register(0), (std::vector<float>{5, 6, 5, 6}));
    EXPECT_EQ(Register(1), (std::vector<float>{1, 2, 3, 1}));
    EXPECT_EQ(Register(4), (std::vector<float>{1, 2, 3, 0}));
    // Register 6 is the third of the three that start at 4, so it holds the last three of the nine
    // floats.
    EXPECT_EQ(Register(6), (std::vector<float>{7, 8, 9, 0}));

    // Three unsigned ints end with the integer 1 in the integer file.
    ObjectRef<NiD3DShaderConstantMap> spInts = new NiD3DConstantTable;
    spInts->AddEntry("ints", Flags(Entry::KIND_CONSTANT, Entry::TYPE_UINT), 0, 2, 1, nullptr, 12, 4, auiThree, true);
    spInts->SetShaderConstants(m_spProgram, {}, 0);
    // The integer file holds real ints, so the padding is the integer 1 and not the bits of 1.0f.
    const auto* piInts = static_cast<const int*>(
        m_spRenderState->GetShaderConstantCache()->GetRegisters(Cache::VERTEX_INT, 2));
    EXPECT_EQ(std::vector<int>(piInts, piInts + 4), (std::vector<int>{7, 8, 9, 1}));
}

TEST_F(ConstantMapTest, OperatorsCombineTwoEntries)
{
    const float afVector[4] = {1, 2, 3, 4};
    const float fTwo = 2.0f;
    float afMatrix[16] = {};
    for (int i = 0; i < 4; ++i)
        afMatrix[i * 5] = float(i + 1);  // diag(1, 2, 3, 4)
    const float afNine[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // The order of these four calls matters: the numbers at the line ends are the indices that
    // OperatorExtra packs, and an entry put in between would shift them. None has a register, so
    // whatever becomes dirty comes from the operator entry alone.
    m_spMap->AddEntry("v", Flags(Entry::KIND_CONSTANT, Entry::TYPE_POINT4), 0, Entry::NO_REGISTER, 1, nullptr, 16, 4,
                      afVector, true);                                                                           // 0
    m_spMap->AddEntry("s", Flags(Entry::KIND_GLOBAL, Entry::TYPE_FLOAT), 0, Entry::NO_REGISTER, 1, nullptr, 4, 4, &fTwo,
                      true);                                                                                     // 1
    m_spMap->AddEntry("m", Flags(Entry::KIND_GLOBAL, Entry::TYPE_MATRIX4), 0, Entry::NO_REGISTER, 4, nullptr, 64, 4,
                      afMatrix, true);                                                                           // 2
    m_spMap->AddEntry("m3", Flags(Entry::KIND_GLOBAL, Entry::TYPE_MATRIX3), 0, Entry::NO_REGISTER, 3, nullptr, 36, 4,
                      afNine, true);                                                                             // 3
    struct Case {
        const char* m_pcKey;
        uint32_t m_uiExtra;
        Entry::Type m_eType;
        std::vector<float> m_kExpected;  // empty: nothing sent
    };
    // A scalar is spread over the vector's components: s_minus_v gives 2 - 1, 2 - 2, 2 - 3 and 2 -
    // 4. Two scalars give one result, 2 + 2 = 4, repeated four times. With the diagonal matrix
    // each component is scaled by its own entry, 1 * 1 up to 4 * 4. Operand order counts: vector
    // times scalar is sent, scalar times vector is not.
    const Case akCases[] = {
        {"v_times_s", OperatorExtra(Map::OPERATOR_MULTIPLY, 0, 1), Entry::TYPE_POINT4, {2, 4, 6, 8}},
        {"s_minus_v", OperatorExtra(Map::OPERATOR_SUBTRACT, 1, 0), Entry::TYPE_POINT4, {1, 0, -1, -2}},
        {"v_over_s", OperatorExtra(Map::OPERATOR_DIVIDE, 0, 1), Entry::TYPE_POINT4, {0.5f, 1, 1.5f, 2}},
        {"v_times_m", OperatorExtra(Map::OPERATOR_MULTIPLY, 0, 2), Entry::TYPE_POINT4, {1, 4, 9, 16}},
        {"s_plus_s", OperatorExtra(Map::OPERATOR_ADD, 1, 1), Entry::TYPE_POINT4, {4, 4, 4, 4}},
        {"m3_times_s", OperatorExtra(Map::OPERATOR_MULTIPLY, 3, 1), Entry::TYPE_POINT4, {}},
        {"s_times_v", OperatorExtra(Map::OPERATOR_MULTIPLY, 1, 0), Entry::TYPE_POINT4, {}},
    };
    for (const Case& kCase : akCases) {
        ObjectRef<NiD3DShaderConstantMap> spMap = m_spMap;
        ASSERT_EQ(spMap->AddOperatorEntry(kCase.m_pcKey, Flags(Entry::KIND_OPERATOR, kCase.m_eType), kCase.m_uiExtra,
                                          10, 1, nullptr),
                  Map::SUCCESS);
        // Committing empties the dirty range left by the case before; otherwise Dirty would be
        // true for a case that sends nothing.
        m_spRenderState->GetShaderConstantCache()->Commit(m_pkDevice);
        ShaderErrorLog::ms_kReports.clear();
        spMap->SetShaderConstants(m_spProgram, {}, 0);
        if (kCase.m_kExpected.empty()) {
            EXPECT_FALSE(Dirty()) << kCase.m_pcKey;
        } else {
            EXPECT_EQ(Register(10), kCase.m_kExpected) << kCase.m_pcKey;
        }
        // Operand pairs that are not supported send nothing and stay silent; only bad indices are
        // reported, as at the end of this test.
        EXPECT_TRUE(ShaderErrorLog::ms_kReports.empty()) << kCase.m_pcKey;
        // The operator entry was added last, so removing it leaves operand indices 0 to 3 as they
        // were and register 10 free for the next case.
        spMap->RemoveEntry(kCase.m_pcKey);
    }

    // An operand index past the entries is reported.
    m_spMap->AddOperatorEntry("broken", Flags(Entry::KIND_OPERATOR, Entry::TYPE_POINT4),
                              OperatorExtra(Map::OPERATOR_ADD, 0, 40), 10, 1, nullptr);
    m_spMap->SetShaderConstants(m_spProgram, {}, 0);
    // The log was empty after the last case in the loop, so this report must come from the broken
    // entry: index 40 lies far past the five entries in the map.
    EXPECT_TRUE(ShaderErrorLog::Contains("Invalid entries in OperatorConstant\n"));
}

TEST_F(ConstantMapTest, MatrixOperatorsInvertAndTranspose)
{
    // Translation sits in elements 12 to 14, the last row, as for row vectors multiplied from the
    // left.
    float afA[16] = {};
    float afResult[16];
    for (int i = 0; i < 3; ++i)
        afA[i * 5] = 2.0f;
    afA[12] = 6.0f;  // translation x
    afA[15] = 1.0f;
    const float fOne = 1.0f;
    // Invert and transpose are flags in the same word as the operator. Operate receives both
    // operands as pointers, so the indices 0 and 1 have no map to look into here. Multiplying by
    // one leaves the matrix as it is, so the result shows just the two flags.
    const uint32_t uiExtra = OperatorExtra(Map::OPERATOR_MULTIPLY, 0, 1) | Map::OPERATOR_INVERT |
                             Map::OPERATOR_TRANSPOSE;
    ASSERT_TRUE(NiD3DConstantValues::Operate(uiExtra, afA, Entry::TYPE_MATRIX4, &fOne, Entry::TYPE_FLOAT, afResult));
    // inverse of [2I | t=(6,0,0)] is [0.5 I | (-3, 0, 0)]; transposed the
    // translation moves to the last column.
    EXPECT_FLOAT_EQ(afResult[0], 0.5f);
    // The inverse has its translation, -6 * 0.5 = -3, at index 12, which is row 3, column 0.
    // Transposing swaps row and column and brings it to index 3, leaving 0 at index 12. Without
    // the transpose these two values would be exchanged.
    EXPECT_FLOAT_EQ(afResult[3], -3.0f);
    EXPECT_FLOAT_EQ(afResult[12], 0.0f);
    EXPECT_FLOAT_EQ(afResult[15], 1.0f);
}

}  // namespace
