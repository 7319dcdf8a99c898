/*
 * Calls the shader registry's static functions first with no registry in place and then with a
 * recording one, and saves and reloads shader library descriptions. The recording registry
 * installs itself when built and keeps what the static calls hand it, while an error callback
 * stores the last message and code in globals. The engine's own registry must be set aside first,
 * since both use the same global slot. The stream test reads one saved buffer back whole, then at
 * each shorter length.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/stream/ni_memory_stream.h"
#include "engine/render/shader/ni_d3d_shader_registry.h"
#include "engine/render/shader/ni_shader_library_base.h"
#include "engine/render/shader/ni_shader_library_info.h"
#include "tests/engine/render/geometry_fixture.h"

using namespace GeometryFixture;

namespace {

class TestRegistry : public NiShaderRegistryBase {
public:
    // Building one replaces whatever registry was set, so a test first puts the engine's aside.
    TestRegistry() { SetRegistry(this); }
    bool AttachShader(NiGeometry*, const char* pcName, uint32_t uiImplementation) override
    {
        // Joining name and number lets one string compare check both: "Water" and 1 give
        // "Water#1". A null name becomes empty, because a std::string cannot be built from null.
        m_kAttached = std::string(pcName ? pcName : "") + "#" + std::to_string(uiImplementation);
        return true;
    }
    void SetProgramDirectory(const char* pcPath) override { m_kDirectory = pcPath; }
    void RegisterLibrary(NiShaderLibraryBase* pkLibrary) override { m_spLibrary = pkLibrary; }

    std::string m_kAttached;
    std::string m_kDirectory;
    ObjectRef<NiShaderLibraryBase> m_spLibrary;
};

class TestLibrary : public NiShaderLibraryBase {
public:
    using NiShaderLibraryBase::NiShaderLibraryBase;
    NiShaderLibraryInfo* GetLibraryInfo() override { return nullptr; }
    void SetLibraryInfo(NiShaderLibraryInfo*) override {}
};

std::string gkLastError;
uint32_t guiLastCode = 0;

int RecordError(const char* pcMessage, uint32_t uiCode, bool)
{
    gkLastError = pcMessage;
    guiLastCode = uiCode;
    // Differs from the 0 that ReportError gives without a registry, so the test can tell that the
    // callback's own result came back.
    return 7;
}

bool MakeLibrary(const char* pcName, NiRenderer*, int, char*[], bool, NiShaderLibraryBase*& pkLibrary)
{
    pkLibrary = new TestLibrary(pcName);
    return true;
}

// Holds the engine's own registry aside for one test and puts it back after.
class RegistryAside {
public:
    RegistryAside() : m_pkSaved(NiShaderRegistryBase::GetRegistry()) { NiShaderRegistryBase::SetRegistry(nullptr); }
    ~RegistryAside() { NiShaderRegistryBase::SetRegistry(m_pkSaved); }
    RegistryAside(const RegistryAside&) = delete;
    RegistryAside& operator=(const RegistryAside&) = delete;

private:
    NiShaderRegistryBase* m_pkSaved;
};

TEST(ShaderRegistry, StaticFunctionsNeedARegistry)
{
    RegistryAside kAside;
    ObjectRef<NiTriShape> spShape = Quad("quad");
    EXPECT_FALSE(NiD3DShaderRegistry::AttachNamedShader(spShape, "Water", 1));
    EXPECT_FALSE(NiD3DShaderRegistry::SetErrorCallback(RecordError));
    EXPECT_EQ(NiD3DShaderRegistry::ReportError(1, false, "lost"), 0);
    EXPECT_FALSE(LoadAndRegisterShaderLibrary("Lib", 0, nullptr, false));

    ObjectRef<TestRegistry> spRegistry = new TestRegistry;
    EXPECT_FALSE(NiD3DShaderRegistry::AttachNamedShader(nullptr, "Water", 1));
    EXPECT_TRUE(NiD3DShaderRegistry::AttachNamedShader(spShape, "Water", 1));
    EXPECT_EQ(spRegistry->m_kAttached, "Water#1");
    EXPECT_TRUE(NiD3DShaderRegistry::SetErrorCallback(RecordError));
    // A registry alone is not enough: until SetClassCreate supplies a maker, loading fails and
    // reports code 1 through the callback.
    EXPECT_FALSE(LoadAndRegisterShaderLibrary("Lib", 0, nullptr, false));
    EXPECT_EQ(gkLastError, "LoadAndRegisterShaderLibrary: No valid ClassCreate call\n");
    EXPECT_EQ(guiLastCode, 1u);
    EXPECT_TRUE(NiD3DShaderRegistry::SetClassCreate(MakeLibrary));
    EXPECT_TRUE(LoadAndRegisterShaderLibrary("Lib", 0, nullptr, false));
    ASSERT_NE(spRegistry->m_spLibrary.Get(), nullptr);
    EXPECT_STREQ(spRegistry->m_spLibrary->GetName(), "Lib");
    NiD3DShaderRegistry::SetProgramDirectory("shaders");
    EXPECT_EQ(spRegistry->m_kDirectory, "shaders");

    // 3000 characters go in and 2047 reach the callback, so long messages are cut rather than
    // refused.
    const std::string kLong(3000, 'x');
    EXPECT_EQ(NiD3DShaderRegistry::ReportError(256, true, "%s", kLong.c_str()), 7);
    EXPECT_EQ(gkLastError.size(), 2047u);
    // Drops the last reference, after which the global slot must read null and not point at the
    // destroyed registry.
    spRegistry = nullptr;
    EXPECT_EQ(NiShaderRegistryBase::GetRegistry(), nullptr);
}

TEST(ShaderDescription, RequirementsSaveAndLoad)
{
    NiShaderLibraryInfo kInfo;
    // The first version added becomes both minimum and maximum; the lower 0xFFFF0000 added next
    // moves just the minimum.
    kInfo.AddFirstVersion(0xFFFF0101);
    EXPECT_EQ(kInfo.GetMinFirstVersion(), 0xFFFF0101u);
    EXPECT_EQ(kInfo.GetMaxFirstVersion(), 0xFFFF0101u);
    kInfo.AddFirstVersion(0xFFFF0000);
    kInfo.AddSecondVersion(0xFFFE0000);
    kInfo.SetFlagBit0(true);
    kInfo.SetFlagBit1(true);
    kInfo.SetExtraWord2(9);
    kInfo.SetName("Library");
    kInfo.SetDescription("Effects");

    NiMemoryStream kOut;
    ASSERT_TRUE(kInfo.Save(kOut));
    const uint32_t uiSize = kOut.GetSize();
    // The test owns the detached bytes from here and frees them once the loop of short reads is
    // done.
    char* pcBytes = kOut.Detach();
    NiMemoryStream kIn(pcBytes, uiSize);
    NiShaderLibraryInfo kLoaded;
    ASSERT_TRUE(kLoaded.Load(kIn));
    EXPECT_STREQ(kLoaded.GetName(), "Library");
    EXPECT_STREQ(kLoaded.GetDescription(), "Effects");
    EXPECT_EQ(kLoaded.GetMinFirstVersion(), 0xFFFF0000u);
    EXPECT_EQ(kLoaded.GetMaxFirstVersion(), 0xFFFF0101u);
    EXPECT_EQ(kLoaded.GetMaxSecondVersion(), 0xFFFE0000u);
    // No third version was added, so the minimum still has its start value of all ones, which any
    // added version can only lower or equal.
    EXPECT_EQ(kLoaded.GetMinThirdVersion(), 0xFFFFFFFFu);
    EXPECT_EQ(kLoaded.GetFlags(), 3u);
    EXPECT_EQ(kLoaded.GetExtraWord2(), 9u);

    // Every shortened copy fails to load.
    for (uint32_t uiCut = 0; uiCut < uiSize; ++uiCut) {
        NiMemoryStream kShort(pcBytes, uiCut);
        NiShaderRequirements kPartial;
        EXPECT_FALSE(kPartial.Load(kShort)) << uiCut;
    }
    delete[] pcBytes;

    NiShaderDescription kUnnamed;
    NiMemoryStream kEmpty;
    ASSERT_TRUE(kUnnamed.Save(kEmpty));
    EXPECT_EQ(kEmpty.GetSize(), 8u);
}

}  // namespace
