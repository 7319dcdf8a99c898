#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/d3d9/gl/gl_program.h"
#include "platform/d3d9/gl/program_binary_cache.h"
#include "tests/platform/d3d9_gl_fixture.h"

namespace {

namespace fs = std::filesystem;

const std::string kVertex = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
const std::string kFragment =
    "#version 330 core\nuniform vec4 uTFactor;\nout vec4 color;\nvoid main() { color = uTFactor; }\n";

// The device's context with a cache in a folder of its own, emptied first.
class ProgramBinaryCacheTest : public GLDeviceTest {
protected:
    void SetUp() override {
        GLDeviceTest::SetUp();
        if (IsSkipped()) return;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::path(::testing::TempDir()) / ("program_cache_" + std::string(test->name()) + "_" +
                                                   std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        cache = ProgramBinaryCache(folder.string());
        if (!cache.Usable()) GTEST_SKIP() << "the driver offers no program binary formats";
    }

    void TearDown() override {
        if (!folder.empty()) fs::remove_all(folder);
        GLDeviceTest::TearDown();
    }

    // The one file the cache holds.
    fs::path KeptFile() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? fs::path() : files.front();
    }

    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void WriteFile(const fs::path& path, const std::string& content) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    }

    // A program linked through the cache, usable with its uniform found.
    void ExpectLinks() {
        std::string error;
        GLProgram program = LinkProgram(kVertex, kFragment, &error, &cache);
        EXPECT_NE(program.name, 0u) << error;
        EXPECT_GE(program.tfactor, 0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        DeleteProgram(&program);
    }

    fs::path folder;
    ProgramBinaryCache cache;
};

TEST_F(ProgramBinaryCacheTest, ALinkedProgramIsKeptAndLoadedAgain) {
    EXPECT_EQ(cache.Load(kVertex, kFragment), 0u);
    ExpectLinks();
    const fs::path kept = KeptFile();
    EXPECT_EQ(kept.filename().string().size(), 16u);
    const std::string content = ReadFile(kept);

    const GLuint loaded = cache.Load(kVertex, kFragment);
    EXPECT_NE(loaded, 0u);
    glDeleteProgram(loaded);
    // Linking through the cache now takes the kept binary and leaves the file as it was.
    ExpectLinks();
    EXPECT_EQ(ReadFile(KeptFile()), content);
    // Other sources are another program.
    EXPECT_EQ(cache.Load(kVertex, kFragment + "\n"), 0u);
}

// A kept file the driver refuses or that is damaged is not used: the program
// is compiled again and its good binary replaces the file.
TEST_F(ProgramBinaryCacheTest, ARefusedOrDamagedFileFallsBackToCompiling) {
    ExpectLinks();
    const fs::path kept = KeptFile();
    const std::string good = ReadFile(kept);
    std::string refused = good;
    // The binary's last bytes garbled: the file is well formed, the driver's data is not.
    for (std::size_t i = refused.size() - 16; i < refused.size(); ++i) refused[i] = static_cast<char>(~refused[i]);
    // A format the driver does not know: the word after the three texts.
    std::string foreignFormat = good;
    std::size_t formatAt = 8;
    for (int text = 0; text < 3; ++text) {
        std::uint32_t size = 0;
        std::memcpy(&size, good.data() + formatAt, 4);
        formatAt += 4 + size;
    }
    foreignFormat.replace(formatAt, 4, "\x01\xde\xad\x7f");
    const std::string damaged[] = {refused, foreignFormat, good.substr(0, good.size() / 2), "", std::string(64, '\xff')};
    for (const std::string& file : damaged) {
        SCOPED_TRACE(file.size());
        WriteFile(kept, file);
        const GLuint loaded = cache.Load(kVertex, kFragment);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(loaded, 0u);
        if (loaded) glDeleteProgram(loaded);
        ExpectLinks();
        const GLuint again = cache.Load(kVertex, kFragment);
        EXPECT_NE(again, 0u);
        glDeleteProgram(again);
    }
}

}  // namespace
