/*
 * Feeds generated and translated GLSL through two checks. A test builds source pairs and hands
 * them to ExpectLinks, which links them at once and stores them in the fixture; TearDown then
 * writes the stored sources to files and runs the validator over them, once per stage. One test
 * varies a base key through a list of named changes, the other walks the shader folder and pairs
 * each program with a fixed-function partner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/d3d9/gl/fixed_function_glsl.h"
#include "platform/d3d9/gl/fixed_function_key.h"
#include "platform/d3d9/gl/gl_program.h"
#include "platform/d3d9/shader/shader_parser.h"
#include "platform/d3d9/shader/shader_translator.h"
#include "platform/d3dx9/d3dx9.h"
#include "platform/gl/gl_context.h"

// Every program the layer can be asked to run must become GLSL that the
// headless OpenGL driver compiles and links: the installation's shader
// programs (assembled, translated and linked against the fixed-function
// counterpart of the other stage) and the fixed-function programs the layer
// generates for the states the engine sets. Each GLSL source is also checked
// by glslangValidator, an independent front end, when it is installed.

namespace {

namespace fs = std::filesystem;

const char* const kValidator = "/usr/bin/glslangValidator";

class ProgramValidationTest : public ::testing::Test {
protected:
    // A skip here leaves context_ null, and TearDown still runs after it, which is why TearDown
    // tests the pointer first.
    void SetUp() override
    {
        std::string error;
        context_ = CreateHeadlessGLContext(&error);
        if (!context_)
            GTEST_SKIP() << "no headless OpenGL 3.3 context: " << error;
    }

    // Links the pair; on failure the test reports what and why, with the
    // source. The sources are kept for the validator.
    void ExpectLinks(const std::string& what, const std::string& vertex, const std::string& fragment)
    {
        std::string error;
        GLProgram program = LinkProgram(vertex, fragment, &error);
        // A failed link does not end the test, so one run reports every pair that fails. The
        // sources are kept in that case too, and the validator's message may explain the failure.
        EXPECT_NE(program.name, 0u) << what << " does not link: " << error << "\nvertex:\n"
                                    << vertex << "\nfragment:\n"
                                    << fragment;
        DeleteProgram(&program);
        sources_.push_back({what, vertex, fragment});
    }

    // One validator run per stage over every source kept; a rejection names
    // the program.
    void TearDown() override
    {
        if (!context_ || !fs::exists(kValidator))
            return;
        // Each test gets its own folder: CTest runs the tests of this program
        // side by side, and a shared folder was emptied under another's
        // validator run.
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const fs::path folder = fs::path(::testing::TempDir()) /
                                ("glsl_validation_" + std::string(test->name()) + "_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The stage name serves as the validator's -S argument and as the file extension.
        for (const char* stage : {"vert", "frag"}) {
            std::string command = std::string(kValidator) + " -S " + stage;
            for (size_t i = 0; i < sources_.size(); ++i) {
                const fs::path file = folder / (std::to_string(i) + "." + stage);
                // The temporary stream closes at the end of this statement, so the file is
                // complete before the validator reads it.
                std::ofstream(file) << (stage[0] == 'v' ? sources_[i].vertex : sources_[i].fragment);
                command.append(" ").append(file.string());
            }
            const fs::path log = folder / (std::string(stage) + ".log");
            // Both output streams go to the log, which is read only when the exit status is not
            // zero.
            if (std::system((command + " > " + log.string() + " 2>&1").c_str()) == 0)
                continue;
            std::ifstream in(log);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The validator knows the sources only by numbered files such as 3.frag, so this list
            // leads from the number back to the program.
            std::string names;
            for (size_t i = 0; i < sources_.size(); ++i)
                names += std::to_string(i) + "." + stage + ": " + sources_[i].what + "\n";
            ADD_FAILURE() << "glslangValidator rejects " << stage << " sources:\n" << text << "\nfiles:\n" << names;
        }
        fs::remove_all(folder);
    }

    struct Sources {
        std::string what, vertex, fragment;
    };
    std::vector<Sources> sources_;
    std::unique_ptr<GLContext> context_;
};

// A textured, lit, fogged draw: the base the key variations start from.
FixedFunctionKey BaseKey()
{
    FixedFunctionKey key;
    // Every field not set below is zero, so a feature flag is off unless it is named here.
    std::memset(&key, 0, sizeof key);
    key.hasNormal = 1;
    key.hasColor0 = 1;
    key.blendMatrices = 1;
    key.lighting = 1;
    key.colorVertex = 1;
    key.diffuseSource = D3DMCS_COLOR1;
    key.lightTypes[0] = D3DLIGHT_DIRECTIONAL;
    key.texCoordDims[0] = 2;
    key.texCoordDims[1] = 2;
    // Zero is no Direct3D comparison, as D3DCMP_NEVER is 1, so the field needs a real value.
    // ALWAYS lets each pixel pass. The same holds for the colour operations below, where
    // D3DTOP_DISABLE is 1.
    key.alphaFunc = D3DCMP_ALWAYS;
    for (FixedFunctionStage& stage : key.stages)
        stage.colorOp = D3DTOP_DISABLE;
    // The first stage multiplies the texture with the diffuse colour and takes alpha from the
    // texture alone. The reference points into key, so it must be set before key is returned.
    FixedFunctionStage& stage = key.stages[0];
    stage.colorOp = D3DTOP_MODULATE;
    stage.colorArg1 = D3DTA_TEXTURE;
    stage.colorArg2 = D3DTA_DIFFUSE;
    stage.alphaOp = D3DTOP_SELECTARG1;
    stage.alphaArg1 = D3DTA_TEXTURE;
    stage.textureType = 2;
    return key;
}

// One variation: change edits a base key in place, and name goes into the failure message.
struct KeyCase {
    std::string name;
    std::function<void(FixedFunctionKey&)> change;
};

// Lists the variations, each a small departure from the base key, so that a failure points at one
// feature. They are not combined with each other, which keeps the count additive: the operations
// give 26 times 2 cases, the coordinates 5 times 4.
std::vector<KeyCase> KeyCases()
{
    std::vector<KeyCase> cases = {{"base", [](FixedFunctionKey&) {}}};
    // Every combiner operation in the first and a second stage, also to the temporary register.
    for (std::uint8_t op = D3DTOP_DISABLE; op <= D3DTOP_LERP; ++op) {
        // The lambda runs after this loop has ended, so it captures op by value. The third
        // argument is set because D3DTOP_MULTIPLYADD and D3DTOP_LERP take three.
        cases.push_back({"colour op " + std::to_string(op), [op](FixedFunctionKey& key) {
                             key.stages[0].colorOp = op;
                             key.stages[0].colorArg0 = D3DTA_SPECULAR;
                             key.stages[0].alphaOp = op;
                         }});
        cases.push_back({"second-stage op " + std::to_string(op) + " from temp", [op](FixedFunctionKey& key) {
                             // The flag is set before the copy and cleared in the copy afterwards:
                             // the first stage writes the temporary register, and the second reads
                             // it through D3DTA_TEMP and writes to the current result.
                             key.stages[0].resultTemp = 1;
                             FixedFunctionStage& stage = key.stages[1];
                             stage = key.stages[0];
                             stage.resultTemp = 0;
                             stage.colorOp = op;
                             stage.colorArg1 = D3DTA_TEMP;
                             stage.colorArg2 = D3DTA_TFACTOR | D3DTA_COMPLEMENT;
                             stage.alphaArg2 = D3DTA_CURRENT | D3DTA_ALPHAREPLICATE;
                             // The base key declares two coordinate sets, so set 1 exists without
                             // further changes.
                             stage.texSet = 1;
                         }});
    }
    for (std::uint8_t gen = 0; gen <= 4; ++gen)
        for (std::uint8_t count : {0, 2, 3, 4})
            cases.push_back({"coordinate generation " + std::to_string(gen) + ", transform of " +
                                 std::to_string(count) + (count == 4 ? " projected" : ""),
                             [gen, count](FixedFunctionKey& key) {
                                 key.stages[0].texGen = gen;
                                 key.stages[0].ttffCount = count;
                                 // Only the count of four turns projection on, so the other counts
                                 // are tested without the divide.
                                 key.stages[0].projected = count == 4;
                             }});
    for (std::uint8_t mode = D3DFOG_EXP; mode <= D3DFOG_LINEAR; ++mode) {
        cases.push_back({"vertex fog " + std::to_string(mode), [mode](FixedFunctionKey& key) {
                             key.fogEnable = 1;
                             key.fogVertexMode = mode;
                             // Range fog is switched on with linear fog only, so the two
                             // exponential modes are tested without it.
                             key.rangeFog = mode == D3DFOG_LINEAR;
                         }});
        cases.push_back({"table fog " + std::to_string(mode), [mode](FixedFunctionKey& key) {
                             key.fogEnable = 1;
                             key.fogTableMode = mode;
                         }});
    }
    for (std::uint8_t type = D3DLIGHT_POINT; type <= D3DLIGHT_DIRECTIONAL; ++type)
        cases.push_back({"eight lights of type " + std::to_string(type), [type](FixedFunctionKey& key) {
                             // The base has a single directional light; here every slot gets the
                             // same type, so each light's code is generated many times in one
                             // shader.
                             std::fill(std::begin(key.lightTypes), std::end(key.lightTypes), type);
                             key.specular = 1;
                             key.localViewer = 1;
                             key.normalize = 1;
                             // D3DMCS_COLOR2 reads the second vertex colour, which is why
                             // hasColor1 is set as well.
                             key.specularSource = D3DMCS_COLOR2;
                             key.ambientSource = D3DMCS_COLOR1;
                             key.emissiveSource = D3DMCS_MATERIAL;
                             key.hasColor1 = 1;
                         }});
    // Starts at two because the base key already covers one matrix.
    for (std::uint8_t matrices = 2; matrices <= 4; ++matrices)
        cases.push_back({std::to_string(matrices) + " blend matrices",
                         [matrices](FixedFunctionKey& key) { key.blendMatrices = matrices; }});
    for (std::uint8_t func = D3DCMP_NEVER; func <= D3DCMP_ALWAYS; ++func)
        cases.push_back({"alpha test " + std::to_string(func), [func](FixedFunctionKey& key) { key.alphaFunc = func; }});
    // Vertices already in screen space skip the transform, so lighting and the normal it needs are
    // turned off together.
    cases.push_back({"screen-space vertices without lighting", [](FixedFunctionKey& key) {
                         key.positionT = 1;
                         key.lighting = 0;
                         key.hasNormal = 0;
                     }});
    cases.push_back({"cube map from the reflection vector", [](FixedFunctionKey& key) {
                         key.stages[0].textureType = 3;
                         key.stages[0].texGen = 3;
                         // A cube map is looked up by a direction, so three components are kept.
                         key.stages[0].ttffCount = 3;
                     }});
    cases.push_back({"eight stages", [](FixedFunctionKey& key) {
                         // Starts at 1 because stage 0 has no earlier result and must keep the
                         // diffuse colour. Each later stage multiplies its texture with the stage
                         // before: stage 3 takes coordinate set 3 and the result of stage 2. The
                         // set's dimension must be given too, since the base key declares only
                         // sets 0 and 1.
                         for (std::uint8_t i = 1; i < 8; ++i) {
                             key.stages[i] = key.stages[0];
                             key.stages[i].colorArg2 = D3DTA_CURRENT;
                             key.stages[i].texSet = i;
                             key.texCoordDims[i] = 2;
                         }
                     }});
    return cases;
}

TEST_F(ProgramValidationTest, FixedFunctionProgramsOfEveryStateVariationLink)
{
    for (const KeyCase& keyCase : KeyCases()) {
        // A fresh key for each case keeps one change from leaking into the next.
        FixedFunctionKey key = BaseKey();
        keyCase.change(key);
        ExpectLinks("fixed-function program (" + keyCase.name + ")", FixedFunctionVertexSource(key),
                    FixedFunctionFragmentSource(key));
    }
}

// The pixel contexts a program meets in the game: plain, and fogged with the
// alpha test on.
std::vector<std::pair<std::string, PixelProgramContext>> PixelContexts()
{
    PixelProgramContext plain;
    std::fill(std::begin(plain.samplerTypes), std::end(plain.samplerTypes), 2);
    // Copied after the sampler types are filled, so both contexts describe the same textures and
    // differ only in fog and alpha test.
    PixelProgramContext fogged = plain;
    fogged.fogEnable = 1;
    fogged.fogTableMode = D3DFOG_LINEAR;
    fogged.alphaFunc = D3DCMP_GREATER;
    return {{"plain", plain}, {"fogged with alpha test", fogged}};
}

// Looks at the top folder only and matches the extensions exactly, in lower case. A missing folder
// makes the iterator throw. The iterator's order is unspecified, so sorting gives the same order
// in each run.
std::vector<fs::path> InstalledPrograms()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(GAME_SOURCE_DIR "/tools/content/shaders")) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".vsh" || extension == ".psh")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(ProgramValidationTest, EveryInstalledProgramTranslatesAndLinks)
{
    const std::vector<fs::path> files = InstalledPrograms();
    // With no files the loop below would check nothing and the test would pass.
    ASSERT_FALSE(files.empty());
    FixedFunctionKey partner = BaseKey();
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        LPD3DXBUFFER code = nullptr;
        LPD3DXBUFFER errors = nullptr;
        const HRESULT assembled = D3DXAssembleShaderFromFileA(file.string().c_str(), nullptr, nullptr, 0, &code, &errors);
        // A program that does not assemble is reported and skipped, and the rest are still tested.
        // A failed parse or translation further down ends the test instead.
        if (FAILED(assembled)) {
            ADD_FAILURE() << name << " does not assemble: "
                          << (errors ? static_cast<const char*>(errors->GetBufferPointer()) : "");
            if (errors)
                errors->Release();
            continue;
        }
        ParsedShader parsed;
        std::string error;
        // The buffer's size is in bytes while the parser counts DWORD tokens, hence the division.
        const bool decoded = ParseShaderCode(static_cast<const DWORD*>(code->GetBufferPointer()),
                                             code->GetBufferSize() / sizeof(DWORD), &parsed, &error);
        // Released ahead of the ASSERT, which returns from the test on failure and would leave the
        // buffer behind.
        code->Release();
        ASSERT_TRUE(decoded) << name << ": " << error;
        if (parsed.pixel) {
            // The partner key is reused for every file, so each branch sets both flags and undoes
            // what the other branch left.
            partner.pixelProgram = 1;
            partner.vertexProgram = 0;
            // A pixel program is translated once per context, because fog and alpha test become
            // part of its GLSL; a vertex program is translated once.
            for (const auto& [contextName, context] : PixelContexts()) {
                std::string glsl;
                ASSERT_TRUE(TranslatePixelProgram(parsed, context, &glsl, &error)) << name << ": " << error;
                ExpectLinks(name + " (" + contextName + ")", FixedFunctionVertexSource(partner), glsl);
            }
        } else {
            partner.pixelProgram = 0;
            partner.vertexProgram = 1;
            std::string glsl;
            ASSERT_TRUE(TranslateVertexProgram(parsed, 0, &glsl, &error)) << name << ": " << error;
            ExpectLinks(name, glsl, FixedFunctionFragmentSource(partner));
        }
    }
}

}  // namespace
