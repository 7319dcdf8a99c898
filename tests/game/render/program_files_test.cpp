/*
 * Loads each shader program found in the source tree's shader folder and expects all of them to
 * succeed, once on the renderer of DX9RendererTest and once on that of ShaderPixelTest. Both
 * fixtures hold a SourceProgramDirectory member, so the program factory is pointed at the folder
 * before a test body runs and reset afterwards. A last test checks that an unknown or null name
 * gives no program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/render/shaders/programs/program_files.h"
#include "tests/engine/dx9/dx9_renderer_fixture.h"
#include "tests/game/render/program_directory.h"
#include "tests/game/render/shader_pixel_fixture.h"

namespace {

// Makes every program the installation carries, each expected to succeed.
void MakeEveryProgram()
{
    int iPrograms = 0;
    for (const auto& kFile : std::filesystem::directory_iterator(GAME_SOURCE_DIR "/tools/content/shaders")) {
        const std::string kName = kFile.path().stem().string();
        const std::string kExtension = kFile.path().extension().string();
        if (kExtension == ".vsh")
            EXPECT_TRUE(LoadVertexProgram(kName.c_str(), nullptr)) << kName;
        else if (kExtension == ".psh")
            EXPECT_TRUE(LoadPixelProgram(kName.c_str())) << kName;
        else
            ADD_FAILURE() << "not a program: " << kFile.path();
        ++iPrograms;
    }
    // Without this an empty folder would let the loop run zero times and the test pass with
    // nothing loaded.
    EXPECT_GT(iPrograms, 0);
}

class ProgramFilesTest : public DX9RendererTest {
protected:
    SourceProgramDirectory m_kPrograms;
};

TEST_F(ProgramFilesTest, EveryInstalledProgramAssembles) { MakeEveryProgram(); }

// The OpenGL device translates and links every program.
class ProgramFilesGLTest : public ShaderPixelTest {
protected:
    SourceProgramDirectory m_kPrograms;
};

TEST_F(ProgramFilesGLTest, EveryInstalledProgramRunsOnTheDevice) { MakeEveryProgram(); }

TEST_F(ProgramFilesTest, AMissingFileGivesNoProgram)
{
    EXPECT_FALSE(LoadVertexProgram("no_such_program", nullptr));
    EXPECT_FALSE(LoadPixelProgram("no_such_program"));
    EXPECT_FALSE(LoadPixelProgram(nullptr));
}

}  // namespace
