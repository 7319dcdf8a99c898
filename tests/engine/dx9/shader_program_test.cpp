/*
 * Runs shader programs through the program factory and its creators, from assembler text or a file
 * to a device shader and its constants. The fixture builds the factory and registers the creators
 * on top of a logging device, so a test can count the device calls a request causes. Programs are
 * made either straight from memory or from a file found through the program directory, and that
 * choice decides whether they survive a device loss. The factory, the creators and the directory
 * are shared static state, so teardown resets them for the next test.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/dx9/render_state/ni_dx9_shader_constant_cache.h"
#include "engine/dx9/shader/constant/ni_d3d_shader_constant_map_entry.h"
#include "engine/dx9/shader/program/ni_d3d_program_factory.h"
#include "engine/dx9/shader/program/ni_d3d_shader_program_creator.h"
#include "platform/d3dx9/d3dx9_shader.h"
#include "tests/engine/dx9/dx9_shader_fixture.h"

namespace {

// The vertex program multiplies the position by the four-register matrix at c0 to c3. It has no
// declaration of constants, so the tests are free to address registers themselves.
const char kVertexAsm[] = "vs_1_1\ndcl_position v0\nm4x4 oPos, v0, c0\n";
const char kPixelAsm[] = "ps_1_1\nmov r0, v0\n";

using Entry = NiD3DShaderConstantMapEntry;

// Programs come from the factory instance created here, so a test must release its references
// before TearDown runs. Local ObjectRefs do this by going out of scope at the end of the test
// body.
class ShaderProgramTest : public DX9ShaderTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because it supplies the device that the factory's programs
        // are created on.
        DX9ShaderTest::SetUp();
        NiD3DProgramFactory::CreateInstance();
        NiD3DRegisterProgramCreators();
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: creators, factory, then the device in the
        // base fixture.
        NiD3DUnregisterProgramCreators();
        NiD3DProgramFactory::DestroyInstance();
        // The directory is static and would outlive the test. The "no directory" failure case
        // below depends on finding none set.
        NiD3DProgramFactory::SetProgramDirectory(nullptr);
        if (!m_kDirectory.empty())
            std::filesystem::remove_all(m_kDirectory);
        DX9ShaderTest::TearDown();
    }

    // Assembles kVertexAsm under the given name. The size leaves out the terminating zero, and
    // "memory.vsh" is passed as the file name although no such file exists.
    ObjectRef<NiD3DVertexShader> MakeVertex(const char* pcName)
    {
        return NiD3DProgramFactory::GetInstance()->CreateVertexProgram(kVertexAsm, sizeof(kVertexAsm) - 1,
                                                                       "memory.vsh", pcName, nullptr, nullptr,
                                                                       nullptr, 0, false);
    }

    // A folder with one file; returns its path.
    std::string WriteProgramFile(const char* pcName, const std::string& kBytes)
    {
        if (m_kDirectory.empty()) {
            // The process id in the folder name keeps test processes running at the same time from
            // deleting each other's files.
            m_kDirectory = std::filesystem::temp_directory_path() / ("dx9_programs_" + std::to_string(::getpid()));
            std::filesystem::create_directories(m_kDirectory);
        }
        const std::string kPath = m_kDirectory + "/" + pcName;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete when the path is returned.
        std::ofstream(kPath, std::ios::binary) << kBytes;
        return kPath;
    }

    // Stays empty until WriteProgramFile first runs; TearDown removes a folder only when this is
    // set.
    std::string m_kDirectory;
};

TEST_F(ShaderProgramTest, ANameAskedForTwiceIsMadeOnce)
{
    ObjectRef<NiD3DVertexShader> spFirst = MakeVertex("transform");
    ASSERT_TRUE(spFirst);
    EXPECT_EQ(m_kLog.Count("CreateVertexShader"), 1u);
    ObjectRef<NiD3DVertexShader> spSecond = MakeVertex("transform");
    // Identity is by name: the same object comes back and the device's creation count stays at 1.
    EXPECT_EQ(spSecond.Get(), spFirst.Get());
    EXPECT_EQ(m_kLog.Count("CreateVertexShader"), 1u);
    // The "memory.vsh" given by MakeVertex is not kept as a file name, which marks the program as
    // having no source to reload.
    EXPECT_EQ(spFirst->GetFileName(), nullptr);
    EXPECT_GT(spFirst->GetCodeSize(), 0u);

    // A destroyed program leaves the factory's map.
    spFirst = nullptr;
    // Both references must go, since either one keeps the program alive. The lookup then gives
    // null, so the factory's map does not itself keep programs alive.
    spSecond = nullptr;
    EXPECT_EQ(NiD3DProgramFactory::GetInstance()->FindVertexProgram("transform"), nullptr);
}

TEST_F(ShaderProgramTest, CreatorsAreFoundByExtensionWithoutRegardToCase)
{
    // The creator lives on the stack and FindCreator hands out its address, so it has to be
    // unregistered before this test returns.
    NiD3DShaderProgramCreatorObj kCreator;
    EXPECT_TRUE(NiD3DProgramFactory::RegisterCreator("BIN", &kCreator));
    // Registered as "BIN", it is found for ".bin" and ".Bin" alike, with or without a folder in
    // front of the name.
    EXPECT_EQ(NiD3DProgramFactory::FindCreator("shaders\\water.bin"), &kCreator);
    EXPECT_EQ(NiD3DProgramFactory::FindCreator("WATER.Bin"), &kCreator);
    EXPECT_FALSE(NiD3DProgramFactory::RegisterCreator(".bin", &kCreator));
    EXPECT_FALSE(NiD3DProgramFactory::RegisterCreator(nullptr, &kCreator));
    NiD3DProgramFactory::UnregisterCreator(&kCreator);
    EXPECT_EQ(NiD3DProgramFactory::FindCreator("water.bin"), nullptr);
    // A name without a dot is its own extension.
    EXPECT_NE(NiD3DProgramFactory::FindCreator("vsh"), nullptr);
}

TEST_F(ShaderProgramTest, AProgramMadeFromMemoryCannotBeMadeAgainAfterLoss)
{
    ObjectRef<NiD3DVertexShader> spProgram = MakeVertex("memory");
    ASSERT_TRUE(spProgram && spProgram->GetVertexShader());
    // Stands in for a device loss: the device shader is dropped while the program object remains.
    // With no file to read again, recreation reports false and the shader stays null.
    spProgram->DestroyRendererData();
    EXPECT_EQ(spProgram->GetVertexShader(), nullptr);
    EXPECT_FALSE(spProgram->RecreateRendererData());
    EXPECT_EQ(spProgram->GetVertexShader(), nullptr);
}

TEST_F(ShaderProgramTest, FilesAreLookedForInTheProgramDirectoryByNameOnly)
{
    std::vector<DWORD> kCode;
    ID3DXBuffer* pkCode = nullptr;
    // The .pso file must hold assembled code rather than text, so the source is assembled here and
    // the resulting bytes are written out.
    ASSERT_EQ(D3DXAssembleShader(kPixelAsm, sizeof(kPixelAsm) - 1, nullptr, nullptr, 0, &pkCode, nullptr), D3D_OK);
    WriteProgramFile("tint.pso", std::string(static_cast<const char*>(pkCode->GetBufferPointer()),
                                             pkCode->GetBufferSize()));
    pkCode->Release();

    char acWithout[NiD3DProgramFactory::MAX_PATH_LENGTH];
    char acWith[NiD3DProgramFactory::MAX_PATH_LENGTH];
    // Resolving is tried with the directory given without and then with a trailing backslash; both
    // must give one separator before the name. The folders in the request, written with either
    // slash, are dropped: "elsewhere\deeper\tint.pso" becomes the directory plus "\tint.pso".
    NiD3DProgramFactory::SetProgramDirectory(m_kDirectory.c_str());
    ASSERT_TRUE(NiD3DProgramFactory::ResolveProgramFile("elsewhere\\deeper\\tint.pso", acWithout, sizeof(acWithout)));
    NiD3DProgramFactory::SetProgramDirectory((m_kDirectory + "\\").c_str());
    ASSERT_TRUE(NiD3DProgramFactory::ResolveProgramFile("elsewhere/tint.pso", acWith, sizeof(acWith)));
    EXPECT_STREQ(acWithout, acWith);
    EXPECT_EQ(std::string(acWith), m_kDirectory + "\\tint.pso");

    // The object creator reads it; the program keeps the resolved path and
    // can be made again after a loss.
    NiD3DShaderProgramCreator* pkCreator = NiD3DProgramFactory::FindCreator("tint.pso");
    ObjectRef<NiD3DPixelShader> spProgram = pkCreator->CreatePixelShaderFromFile("tint.pso", "tint", nullptr, nullptr);
    ASSERT_TRUE(spProgram);
    EXPECT_STREQ(spProgram->GetFileName(), acWith);
    spProgram->DestroyRendererData();
    // Unlike a program made from memory, this one has a file name, so the factory can load the
    // code again and fill the same object.
    EXPECT_TRUE(NiD3DProgramFactory::GetInstance()->RecreatePixelProgram(spProgram));
    EXPECT_NE(spProgram->GetPixelShader(), nullptr);
}

TEST_F(ShaderProgramTest, FailuresAreReportedAndLeaveNoProgram)
{
    // A row passes when m_kMake yields false, every text in m_kReports was reported, and at least
    // one report exists. An empty list therefore still demands some report, without fixing its
    // words.
    struct Case {
        const char* m_pcName;
        std::function<bool()> m_kMake;
        std::vector<std::string> m_kReports;
    };
    // FindCreator goes by the extension, so these names need no files behind them.
    NiD3DShaderProgramCreator* pkAsm = NiD3DProgramFactory::FindCreator("x.vsh");
    NiD3DShaderProgramCreator* pkObj = NiD3DProgramFactory::FindCreator("x.vso");
    NiD3DShaderProgramCreator* pkHLSL = NiD3DProgramFactory::FindCreator("x.hlsl");
    const char acBad[] = "vs_1_1\nbogus r0\n";
    const Case akCases[] = {
        {"empty file name", [&] { return bool(pkObj->CreatePixelShaderFromFile("", "p", nullptr, nullptr)); },
         {"Invalid shader file name\n"}},
        {"no directory",
         [&] { return bool(pkObj->CreatePixelShaderFromFile("missing.pso", "p", nullptr, nullptr)); },
         {"Invalid or no shader program directory\n", "Failed to find shader program file missing.pso\n"}},
        {"empty buffer", [&] { return bool(pkObj->CreatePixelShaderFromBuffer(acBad, 0, "p", nullptr, nullptr)); },
         {"Invalid shader buffer\n"}},
        {"high-level source",
         [&] { return bool(pkHLSL->CreatePixelShaderFromBuffer("float4 main() : COLOR { return 1; }", 34, "p",
                                                               nullptr, "ps_2_0")); },
         {}},
    };
    for (const Case& kCase : akCases) {
        // Without clearing, a message left by an earlier row could satisfy the checks of this one.
        ShaderErrorLog::ms_kReports.clear();
        EXPECT_FALSE(kCase.m_kMake()) << kCase.m_pcName;
        for (const std::string& kReport : kCase.m_kReports)
            EXPECT_TRUE(ShaderErrorLog::Contains(kReport)) << kCase.m_pcName << ": " << kReport;
        EXPECT_FALSE(ShaderErrorLog::ms_kReports.empty()) << kCase.m_pcName;
    }

    // The assembler's and the compiler's messages reach the report.
    ShaderErrorLog::ms_kReports.clear();
    EXPECT_FALSE(pkAsm->CreateVertexShaderFromBuffer(acBad, sizeof(acBad) - 1, "v", nullptr, nullptr, nullptr, 0,
                                                     false));
    ASSERT_EQ(ShaderErrorLog::ms_kReports.size(), 1u);
    // A result of 0 from rfind with start 0 means the report begins with this text. The 2 in
    // "shader(2)" is the source line of the unknown instruction "bogus", which follows the version
    // line.
    EXPECT_EQ(ShaderErrorLog::ms_kReports[0].m_kText.rfind("Failed to assemble shader from memory\nError: shader(2)", 0),
              0u);
    ShaderErrorLog::ms_kReports.clear();
    EXPECT_FALSE(pkHLSL->CreateVertexShaderFromBuffer("x", 1, "v", nullptr, nullptr, nullptr, 0, false));
    ASSERT_EQ(ShaderErrorLog::ms_kReports.size(), 1u);
    // The report names the entry point main although the call passes no entry name.
    EXPECT_EQ(ShaderErrorLog::ms_kReports[0].m_kText.rfind("Failed to assemble shader main from memory\nError: ", 0),
              0u);
    EXPECT_EQ(ShaderErrorLog::ms_kReports[0].m_uiCode, 1u);
    // None of the failures above got as far as asking the device for a shader.
    EXPECT_EQ(m_kLog.Count("CreateVertexShader") + m_kLog.Count("CreatePixelShader"), 0u);
}

TEST_F(ShaderProgramTest, ConstantsReachTheirRegisterFiles)
{
    ObjectRef<NiD3DVertexShader> spProgram = MakeVertex("constants");
    NiDX9ShaderConstantCache* pkCache = m_spRenderState->GetShaderConstantCache();
    using Cache = NiDX9ShaderConstantCache;
    const float afMatrix[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const BOOL abFlag[1] = {1};
    const int aiCounts[4] = {3, 0, 1, 0};
    // One constant upload: m_uiRegisters is the number of registers the type fills, and m_eKind
    // the register file it must land in.
    struct Case {
        Entry::Type m_eType;
        uint32_t m_uiRegister;
        const void* m_pvData;
        Cache::Kind m_eKind;
        uint32_t m_uiRegisters;
    };
    const Case akCases[] = {
        {Entry::TYPE_MATRIX4, 4, afMatrix, Cache::VERTEX_FLOAT, 4},
        {Entry::TYPE_MATRIX3, 10, afMatrix, Cache::VERTEX_FLOAT, 3},
        {Entry::TYPE_POINT4, 20, afMatrix, Cache::VERTEX_FLOAT, 1},
        {Entry::TYPE_UINT, 1, aiCounts, Cache::VERTEX_INT, 1},
    };
    for (const Case& kCase : akCases) {
        ObjectRef<Entry> spEntry = new Entry("value");
        spEntry->SetType(kCase.m_eType);
        spEntry->SetRegister(kCase.m_uiRegister);
        spEntry->SetRegisterCount(kCase.m_uiRegisters);
        EXPECT_TRUE(spProgram->SetVertexConstant(spEntry, kCase.m_pvData, 0)) << kCase.m_eType;
        // The dirty range is half open. A 4x4 matrix at register 4 marks low 4 and high 8,
        // covering registers 4 to 7.
        EXPECT_EQ(pkCache->GetDirtyLow(kCase.m_eKind), kCase.m_uiRegister) << kCase.m_eType;
        EXPECT_EQ(pkCache->GetDirtyHigh(kCase.m_eKind), kCase.m_uiRegister + kCase.m_uiRegisters) << kCase.m_eType;
        const size_t uiBytes = kCase.m_uiRegisters * Cache::RegisterSize(kCase.m_eKind);
        EXPECT_EQ(std::memcmp(pkCache->GetRegisters(kCase.m_eKind, kCase.m_uiRegister), kCase.m_pvData, uiBytes), 0);
        // Committing empties the dirty range. Otherwise the 3x4 matrix at register 10 would still
        // show the low bound 4 of the row before.
        pkCache->Commit(m_pkDevice);
    }

    // Boolean entries go to the boolean files, which a shader-model-2 device
    // without flow control does not have: nothing is written.
    ObjectRef<NiD3DPixelShader> spPixel = new NiD3DPixelShader;
    ObjectRef<Entry> spFlag = new Entry("flag");
    spFlag->SetType(Entry::TYPE_BOOL);
    spFlag->SetRegister(2);
    // The refusal below rests on this device having no boolean registers, so that is checked
    // first.
    ASSERT_EQ(pkCache->GetCount(Cache::PIXEL_BOOL), 0u);
    EXPECT_FALSE(spPixel->SetPixelConstant(spFlag, abFlag, 0));

    // Four registers at 254 of a 256-register file do not fit: nothing changes.
    ASSERT_EQ(pkCache->GetCount(Cache::VERTEX_FLOAT), 256u);
    ObjectRef<Entry> spLate = new Entry("late");
    spLate->SetType(Entry::TYPE_MATRIX4);
    spLate->SetRegister(254);
    EXPECT_FALSE(spProgram->SetVertexConstant(spLate, afMatrix, 4));
    // A low bound at or above the high bound means an empty range. This relies on the loop's last
    // Commit having cleared it.
    EXPECT_GE(pkCache->GetDirtyLow(Cache::VERTEX_FLOAT), pkCache->GetDirtyHigh(Cache::VERTEX_FLOAT));

    // Arrays of matrices pick their elements through the index list.
    float afBones[3][12];
    // Values tell the bone and the position apart: element 5 of bone 2 is 205.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 12; ++j)
            afBones[i][j] = float(i * 100 + j);
    const uint16_t auiIndices[2] = {2, 0};
    ObjectRef<Entry> spBones = new Entry("bones");
    spBones->SetType(Entry::TYPE_MATRIX3);
    spBones->SetRegister(30);
    EXPECT_TRUE(spProgram->SetVertexConstantArray(spBones, afBones, 2, 3, auiIndices));
    // A bone is 12 floats, 48 bytes or three registers. Indices {2, 0} put bone 2 in registers 30
    // to 32 and bone 0 in 33 to 35.
    EXPECT_EQ(std::memcmp(pkCache->GetRegisters(Cache::VERTEX_FLOAT, 30), afBones[2], 48), 0);
    EXPECT_EQ(std::memcmp(pkCache->GetRegisters(Cache::VERTEX_FLOAT, 33), afBones[0], 48), 0);
    // The same call with the entry typed as a single point is refused.
    spBones->SetType(Entry::TYPE_POINT4);
    EXPECT_FALSE(spProgram->SetVertexConstantArray(spBones, afBones, 2, 3, auiIndices));
}

}  // namespace
