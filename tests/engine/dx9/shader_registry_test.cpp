/*
 * Checks how the shader registry finds, creates, names and attaches shaders, and how it reports
 * failure. A test library stands behind the registry and makes shaders on request, counting the
 * requests so that a test can tell a cached answer from a new one. The registry is a shared
 * instance, so the fixture gives it a renderer, an error callback and the library before a test
 * and takes them away afterwards. Version packing is tested apart, without a device.
 */
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/ni_d3d_shader_interface.h"
#include "engine/dx9/shader/ni_d3d_shader_library.h"
#include "engine/dx9/shader/ni_dx9_shader_registry.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/shader/ni_d3d_shader_registry.h"
#include "tests/engine/dx9/dx9_renderer_fixture.h"
#include "tests/engine/dx9/dx9_shader_fixture.h"

namespace {

// A shader whose Initialize can be made to fail. When the flag is set, the base class's Initialize
// is not run at all.
class TestShader : public NiD3DShaderInterface {
public:
    bool m_bInitializeFails = false;
    bool Initialize(NiDX9Renderer* pkRenderer) override
    {
        return !m_bInitializeFails && NiD3DShaderInterface::Initialize(pkRenderer);
    }
};

// Makes the shaders "water", "sky" and "broken" (whose Initialize fails)
// and counts the requests.
class TestLibrary : public NiD3DShaderLibrary {
public:
    TestLibrary() : NiD3DShaderLibrary("TestLibrary") {}
    NiD3DShaderInterface* CreateShader(NiDX9Renderer*, const char* pcName, uint32_t uiImplementation) override
    {
        // Counted before the name is checked, so requests for unknown names count too.
        ++m_uiRequests;
        const std::string kName = pcName;
        if (kName != "water" && kName != "sky" && kName != "broken")
            return nullptr;
        auto* pkShader = new TestShader;
        pkShader->SetName(pcName);
        pkShader->SetImplementation(uiImplementation);
        pkShader->m_bInitializeFails = std::string(pcName) == "broken";
        // The library takes its own reference before handing out the raw pointer, so a shader
        // lives at least as long as the library, even after the registry releases it.
        m_kMade.emplace_back(pkShader);
        return pkShader;
    }
    uint32_t m_uiRequests = 0;
    std::vector<ObjectRef<NiD3DShaderInterface>> m_kMade;
};

class ShaderRegistryTest : public DX9RendererTest {
protected:
    void SetUp() override
    {
        DX9RendererTest::SetUp();
        ASSERT_TRUE(m_spRenderer);
        m_pkRegistry = NiDX9ShaderRegistry::GetInstance();
        ASSERT_TRUE(m_pkRegistry);
        m_pkRegistry->SetRenderer(m_spRenderer);
        m_pkRegistry->SetErrorCallback(&ShaderErrorLog::Collect);
        // The reports are static and may still hold those of an earlier test.
        ShaderErrorLog::ms_kReports.clear();
        m_spLibrary = new TestLibrary;
        m_pkRegistry->AddLibrary(m_spLibrary);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a fatal failure in SetUp. If the renderer was
        // missing, the registry pointer is still null and only the base fixture needs closing.
        if (!m_pkRegistry) {
            DX9RendererTest::TearDown();
            return;
        }
        m_pkRegistry->ReleaseAllShaders();
        m_pkRegistry->RemoveLibrary("TestLibrary");
        m_spLibrary = nullptr;
        m_pkRegistry->UnloadLibraries();
        m_pkRegistry->SetErrorCallback(nullptr);
        // The registry outlives the fixture, so it must let go of the renderer before the base
        // class tears it down.
        m_pkRegistry->SetRenderer(nullptr);
        DX9RendererTest::TearDown();
    }

    NiDX9ShaderRegistry* m_pkRegistry = nullptr;
    ObjectRef<TestLibrary> m_spLibrary;
};

TEST_F(ShaderRegistryTest, AShaderIsMadeOnceAndFoundByNameAndImplementation)
{
    NiShader* pkFirst = m_pkRegistry->RetrieveShader("water", 2, true);
    ASSERT_TRUE(pkFirst);
    EXPECT_EQ(m_pkRegistry->RetrieveShader("water", 2, true), pkFirst);
    // The second retrieval did not reach the library. This is checked before the request for
    // "missing", which would raise the count.
    EXPECT_EQ(m_spLibrary->m_uiRequests, 1u);
    // The library would make "water" in any implementation, so null here shows that FindShader
    // looks among existing shaders and creates none.
    EXPECT_EQ(m_pkRegistry->FindShader("water", 3), nullptr);
    EXPECT_EQ(m_pkRegistry->RetrieveShader("missing", 0, true), nullptr);
    EXPECT_TRUE(ShaderErrorLog::Contains("Failed to find shader missing, Implementation 0\n"));
    EXPECT_EQ(m_pkRegistry->RetrieveShader("", 0, true), nullptr);
    EXPECT_TRUE(ShaderErrorLog::Contains("Attempting to RetrieveShader w/out a valid name!\n"));
}

TEST_F(ShaderRegistryTest, AnyImplementationShadersAnswerOnlyForMinusOne)
{
    ObjectRef<NiTriShape> spShape = new NiTriShape;
    // 0xFFFFFFFF is -1 as an unsigned number and asks for any implementation. The shader is then
    // filed under that value, so a search for implementation 0 misses it.
    ASSERT_TRUE(m_pkRegistry->AttachShader(spShape, "sky", 0xFFFFFFFFu));
    auto* pkShader = static_cast<NiD3DShaderInterface*>(spShape->GetShader());
    EXPECT_TRUE(pkShader->GetAnyImplementationFlag());
    EXPECT_EQ(m_pkRegistry->FindShader("sky", 0xFFFFFFFFu), pkShader);
    EXPECT_EQ(m_pkRegistry->FindShader("sky", 0), nullptr);
    EXPECT_TRUE(pkShader->IsInitialized());
}

TEST_F(ShaderRegistryTest, ShaderObjectsWithoutNamesAreNamedInTurn)
{
    ObjectRef<NiTriShape> spShape = new NiTriShape;
    ObjectRef<TestShader> spFirst = new TestShader;
    ObjectRef<TestShader> spSecond = new TestShader;
    ASSERT_TRUE(m_pkRegistry->AttachShaderObject(spShape, spFirst));
    ASSERT_TRUE(m_pkRegistry->AttachShaderObject(spShape, spSecond));
    const std::string kFirst = spFirst->GetName();
    const std::string kSecond = spSecond->GetName();
    ASSERT_EQ(kFirst.rfind("NiD3DShader", 0), 0u);
    // "NiD3DShader" is 11 characters long, so the rest is the number. Only the step between the
    // two is compared, because the count may have begun in an earlier test: 7 must be followed by
    // 8, for example.
    EXPECT_EQ(std::stoi(kSecond.substr(11)), std::stoi(kFirst.substr(11)) + 1);

    // Another object under a name in use is refused; the geometry keeps its shader.
    ObjectRef<TestShader> spImpostor = new TestShader;
    // The first name is still taken although the geometry has moved on to the second shader.
    spImpostor->SetName(kFirst.c_str());
    EXPECT_FALSE(m_pkRegistry->AttachShaderObject(spShape, spImpostor));
    EXPECT_EQ(spShape->GetShader(), spSecond.Get());
}

TEST_F(ShaderRegistryTest, AFailedInitializeIsReportedAndLeavesTheGeometry)
{
    ObjectRef<NiTriShape> spShape = new NiTriShape;
    // The library does make "broken", so this failure comes from Initialize, while "missing" below
    // fails at the lookup and gets a different message.
    EXPECT_FALSE(m_pkRegistry->AttachShader(spShape, "broken", 1));
    EXPECT_TRUE(ShaderErrorLog::Contains("Initialize on broken failed\n"));
    EXPECT_EQ(spShape->GetShader(), nullptr);
    EXPECT_FALSE(m_pkRegistry->AttachShader(spShape, "missing", 1));
    EXPECT_TRUE(ShaderErrorLog::Contains("Cannot find shader missing, Implementation 1\n"));
}

TEST_F(ShaderRegistryTest, ALibraryHeldElsewhereIsNotRemoved)
{
    // This reference, like the fixture's m_spLibrary, is held outside the registry, and that makes
    // RemoveLibrary leave the library in place.
    ObjectRef<NiShaderLibraryBase> spHeld = m_pkRegistry->FindLibrary("TestLibrary");
    m_pkRegistry->RemoveLibrary("TestLibrary");
    EXPECT_EQ(m_pkRegistry->FindLibrary("TestLibrary"), spHeld.Get());
    EXPECT_EQ(m_pkRegistry->GetFirstLibrary(), spHeld.Get());
    // GetNextLibrary continues the walk begun by GetFirstLibrary; null means the test library is
    // the only one registered.
    EXPECT_EQ(m_pkRegistry->GetNextLibrary(), nullptr);
}

TEST(ShaderVersionTest, VersionsPackMajorAndMinor)
{
    // The high word is 0xFFFF for pixel and 0xFFFE for vertex shaders; below it come a byte for
    // the major and a byte for the minor version. So 0xFFFF0104 unpacks to pixel shader 1.4.
    EXPECT_EQ(NiDX9ShaderRegistry::MakePixelShaderVersion(2, 0), 0xFFFF0200u);
    EXPECT_EQ(NiDX9ShaderRegistry::MakeVertexShaderVersion(1, 1), 0xFFFE0101u);
    EXPECT_EQ(NiDX9ShaderRegistry::GetPixelShaderMajorVersion(0xFFFF0104u), 1u);
    EXPECT_EQ(NiDX9ShaderRegistry::GetPixelShaderMinorVersion(0xFFFF0104u), 4u);
    EXPECT_STREQ(NiDX9ShaderRegistry::GetRendererString(), "DX9");
}

}  // namespace
