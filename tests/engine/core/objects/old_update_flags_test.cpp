/*
 * Builds small object files in memory and checks how the flag word of a scene object is converted
 * by file version. LoadFlags registers the test class, writes a header and one object, loads the
 * buffer and returns the flags that result. The conversion happens during the load, after ReadBody
 * has stored the raw word.
 */
#include <gtest/gtest.h>

#include "engine/core/scene/ni_av_object.h"
#include "engine/core/stream/ni_class_factory.h"
#include "engine/core/stream/ni_object_stream.h"
#include "tests/engine/core/objects/nif_bytes.h"

namespace {

// A scene object whose body is the named-object body and its flag word, so
// that files of old versions can be built by hand.
class TestFlagObject : public NiAVObject {
    NI_DECLARE_CLASS(TestFlagObject);
    NI_DECLARE_CREATE;

public:
    void ReadBody(NiObjectStream& kStream) override
    {
        // Calls the named-object version directly and skips NiAVObject, whose body would expect
        // more data than these buffers hold. The two link steps below skip it as well, to stay in
        // step with what was read.
        NiObjectNET::ReadBody(kStream);
        uint16_t usFlags = 0;
        kStream.Read(usFlags);
        SetFlags(usFlags);
    }
    void ResolveLinks(NiObjectStream& kStream) override { NiObjectNET::ResolveLinks(kStream); }
    void AfterLinks(NiObjectStream& kStream) override { NiObjectNET::AfterLinks(kStream); }
};

NI_IMPLEMENT_CLASS(TestFlagObject, NiAVObject)
NI_IMPLEMENT_CREATE(TestFlagObject)

uint16_t LoadFlags(uint32_t uiVersion, uint16_t usStored)
{
    // The class must be registered before the load, which finds it by name.
    NiClassFactory::Register("TestFlagObject", TestFlagObject::CreateObject);
    NifBytes kBytes;
    kBytes.Header(uiVersion).U32(1).Str("TestFlagObject").Str("obj").U32(NiObjectStream::kNullLink);
    kBytes.U32(NiObjectStream::kNullLink).U16(usStored).U32(1).U32(0);
    NiObjectStream kStream;
    EXPECT_TRUE(kStream.LoadBuffer(kBytes.Data(), kBytes.Size())) << NiGetStreamErrorText();
    auto* pkObject = static_cast<NiAVObject*>(kStream.GetTopObject(0));
    return pkObject ? pkObject->GetFlags() : 0;
}

TEST(OldUpdateFlags, FilesUpTo4_1_0_11GetSelectiveUpdatesAndLoseRigid)
{
    struct Case {
        uint32_t uiVersion;
        uint16_t usStored;
        uint16_t usExpected;
    } akCases[] = {
        {0x0401000B, 0x0010, 0x000E},
        {0x0401000B, 0x0001, 0x000F},
        {0x03030011, 0x0030, 0x002E},
        {0x04020002, 0x0010, 0x0010},
        {0x04020002, 0x0001, 0x0001},
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(LoadFlags(kCase.uiVersion, kCase.usStored), kCase.usExpected) << std::hex << kCase.uiVersion;
}

}  // namespace
