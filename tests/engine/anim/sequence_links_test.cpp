/*
 * Checks that both sequence forms refuse to load when their text keys' link leads to a controller,
 * and that the error text tells which form noticed. The helper saves a sequence, locates the link
 * by the bytes on either side of it and overwrites it. The test loads the result into a new stream
 * and then reads the stream error text. A layout that doesn't match gives an empty string, which
 * stops the test before loading.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/anim/controller/ni_alpha_controller.h"
#include "engine/anim/sequence/ni_controller_sequence.h"
#include "engine/anim/sequence/ni_sequence.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_stream_error.h"
#include "tests/engine/core/objects/nif_bytes.h"
#include "tests/support/object_stream_bytes.h"

namespace {

// A saved sequence named "seq" with one controller for "arm", whose text
// keys' link is then pointed at that controller. kFieldsAfterName are the
// bytes each form writes between its name and the text keys' link.
std::string TextKeysLinkedToController(NiObject* pkSequence, const NifBytes& kFieldsAfterName)
{
    std::string kBytes = SaveToBytes(pkSequence);
    NifBytes kBody;
    kBody.Str("seq").Raw(std::string(kFieldsAfterName.Data(), kFieldsAfterName.Size()));
    std::string kPrefix(kBody.Data(), kBody.Size());
    size_t uiAt = kBytes.find(kPrefix);
    if (uiAt == std::string::npos)
        return std::string();
    size_t uiKeysLink = uiAt + kPrefix.size();
    NifBytes kPair;
    kPair.U32(1).Str("arm");
    // After the 4-byte link come the controller count, 1, the name "arm" and then that
    // controller's own link. Matching count and name confirms the offset before anything is
    // overwritten.
    size_t uiPair = uiKeysLink + 4;
    if (kBytes.compare(uiPair, kPair.Size(), kPair.Data(), kPair.Size()) != 0)
        return std::string();
    // One 4-byte link replaces another, so the bytes after it keep their places.
    kBytes.replace(uiKeysLink, 4, kBytes, uiPair + kPair.Size(), 4);
    return kBytes;
}

}  // namespace

TEST(SequenceLinks, EachFormNamesItselfWhenALinkHasTheWrongClass)
{
    ObjectRef<NiControllerSequence> spControllerSequence = new NiControllerSequence;
    spControllerSequence->SetName("seq");
    spControllerSequence->AddController("arm", new NiAlphaController);
    ObjectRef<NiSequence> spKeyframeSequence = new NiSequence("seq");
    spKeyframeSequence->AddController("arm", new NiAlphaController);
    NifBytes kNoMotionRoot, kTimingIndex;
    kNoMotionRoot.U32(0);
    kTimingIndex.U32(0);
    struct Case {
        NiObject* m_pkSequence;
        const NifBytes& m_kFieldsAfterName;
        const char* m_pcReason;
    };
    const Case akCases[] = {
        {spControllerSequence, kNoMotionRoot, "a controller sequence links an object of the wrong class"},
        {spKeyframeSequence, kTimingIndex, "a keyframe sequence links an object of the wrong class"},
    };
    for (const Case& kCase : akCases) {
        // The untouched sequence must survive a round trip first, so that the later failure can be
        // put down to the changed link.
        ASSERT_TRUE(RoundTrip(kCase.m_pkSequence)) << kCase.m_pcReason;
        std::string kBytes = TextKeysLinkedToController(kCase.m_pkSequence, kCase.m_kFieldsAfterName);
        ASSERT_FALSE(kBytes.empty()) << kCase.m_pcReason;
        NiObjectStream kReader;
        EXPECT_FALSE(kReader.LoadBuffer(kBytes.data(), static_cast<uint32_t>(kBytes.size())));
        EXPECT_NE(std::strstr(NiGetStreamErrorText(), kCase.m_pcReason), nullptr) << NiGetStreamErrorText();
    }
}
