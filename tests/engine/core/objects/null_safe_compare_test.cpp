/*
 * Checks null handling in the text and object comparison helpers and in the lookups of the copy
 * context. The comparisons run over pairs where neither, one or both sides are null, with null
 * tried on either side. The context test records one source with its copy, then asks for a
 * recorded, an unrecorded and a null source.
 */
#include <gtest/gtest.h>

#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/object/ni_copy_context.h"
#include "engine/core/object/ni_text.h"

namespace {

TEST(NullSafeCompare, TextsMatchWhenBothNullOrEqual)
{
    struct Case {
        const char* pcA;
        const char* pcB;
        bool bSame;
    };
    // Null equals only null: an empty text against null is a mismatch. Case and length count too,
    // so "name" differs from both "Name" and "names".
    const Case akCases[] = {
        {nullptr, nullptr, true}, {"", "", true},        {"name", "name", true}, {"name", nullptr, false},
        {nullptr, "name", false}, {"", nullptr, false},  {"name", "Name", false}, {"name", "names", false},
    };
    for (const Case& kCase : akCases) {
        // A null char pointer must not be streamed, so the failure message puts "(null)" in its
        // place.
        EXPECT_EQ(NiSameText(kCase.pcA, kCase.pcB), kCase.bSame)
            << (kCase.pcA ? kCase.pcA : "(null)") << " / " << (kCase.pcB ? kCase.pcB : "(null)");
    }
}

TEST(NullSafeCompare, ObjectsMatchWhenBothNullOrMatching)
{
    ObjectRef<NiStringExtraData> spA = new NiStringExtraData("text");
    // A separate object with equal text, so a match has to come from content and not from the
    // pointer.
    ObjectRef<NiStringExtraData> spSame = new NiStringExtraData("text");
    ObjectRef<NiStringExtraData> spOther = new NiStringExtraData("other");
    EXPECT_TRUE(NiObjectsMatch(nullptr, nullptr));
    EXPECT_TRUE(NiObjectsMatch(spA, spSame));
    EXPECT_FALSE(NiObjectsMatch(spA, spOther));
    EXPECT_FALSE(NiObjectsMatch(spA, nullptr));
    EXPECT_FALSE(NiObjectsMatch(nullptr, spA));
}

TEST(CopyContext, LookupGivesTheCopyTheSourceOrNull)
{
    ObjectRef<NiStringExtraData> spSource = new NiStringExtraData("source");
    ObjectRef<NiStringExtraData> spCopy = new NiStringExtraData("source");
    ObjectRef<NiStringExtraData> spUncopied = new NiStringExtraData("alone");
    NiCopyContext kContext;
    kContext.SetAt(spSource, spCopy);

    const NiStringExtraData* pkConstSource = spSource;
    NiStringExtraData* pkFound = kContext.CopyOf(pkConstSource);
    EXPECT_EQ(pkFound, spCopy.Get());
    EXPECT_EQ(kContext.CopyOf(spUncopied.Get()), nullptr);
    EXPECT_EQ(kContext.CopyOf(static_cast<NiStringExtraData*>(nullptr)), nullptr);

    // Unlike CopyOf, this lookup falls back to the source itself when no copy was recorded; null
    // still gives null.
    EXPECT_EQ(kContext.CopyOrSame(spSource.Get()), spCopy.Get());
    EXPECT_EQ(kContext.CopyOrSame(spUncopied.Get()), spUncopied.Get());
    EXPECT_EQ(kContext.CopyOrSame(static_cast<NiStringExtraData*>(nullptr)), nullptr);
}

}  // namespace
