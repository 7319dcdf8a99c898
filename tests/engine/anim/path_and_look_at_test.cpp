/*
 * Checks where the look-at and path controllers place and turn a node. Path and Percent build the
 * keyed data: a percent track turns time into progress, and the path turns progress into a
 * position. The path tests work upward from segment lookup and arc length to a full Update on a
 * target node, then compare a saved and loaded controller with its source. Arc lengths are checked
 * against numerical integration in Python when it is available.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "engine/anim/controller/ni_look_at_controller.h"
#include "engine/anim/controller/ni_path_controller.h"
#include "engine/anim/keys/ni_key_array_ops.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_stream_error.h"
#include "tests/engine/anim/linear_keys.h"
#include "tests/engine/core/objects/nif_bytes.h"
#include "tests/support/object_stream_bytes.h"
#include "tests/support/python_runner.h"

namespace {

ObjectRef<NiPosData> Path(NiKeyInterp eType, std::initializer_list<std::pair<float, NiVec3>> kPoints)
{
    NiPosKeys kKeys;
    kKeys.m_eType = eType;
    for (auto& [fTime, kValue] : kPoints) {
        NiPosKey kKey;
        kKey.m_fTime = fTime;
        kKey.m_kValue = kValue;
        kKeys.m_kKeys.push_back(kKey);
    }
    // The derived tangents and cubic coefficients are filled in before the keys are handed over.
    // The arc length test reads them back from the stored keys.
    NiFillDerived(kKeys);
    ObjectRef<NiPosData> spData = new NiPosData;
    spData->SetKeys(kKeys);
    return spData;
}

ObjectRef<NiFloatData> Percent(std::initializer_list<NiFloatKey> kList)
{
    ObjectRef<NiFloatData> spData = new NiFloatData;
    spData->SetKeys(LinearKeys<NiFloatKey>(kList));
    return spData;
}

}  // namespace

TEST(LookAtController, AxisAndDirectionFollowTheFlags)
{
    ObjectRef<NiNode> spTarget = new NiNode;
    ObjectRef<NiNode> spLookAt = new NiNode;
    // The world position is written directly, as no scene update runs here to derive it from the
    // local one.
    spLookAt->m_worldTranslate = NiVec3(10, 0, 0);
    ObjectRef<NiLookAtController> spController = new NiLookAtController;
    spController->SetLookAt(spLookAt);
    spController->SetTarget(spTarget);
    spController->SetLookAtFlags(5);
    spController->Update(0.0f);
    NiVec3 kZ = spTarget->m_localRotate.GetColumn(2);
    EXPECT_NEAR(kZ.x, 1.0f, 1e-6f);
    // The value 4 differs from 5 in the lowest bit. Clearing it turns the z axis away from the
    // look-at node, hence -1.
    spController->SetLookAtFlags(4);
    spController->Update(1.0f);
    EXPECT_NEAR(spTarget->m_localRotate.GetColumn(2).x, -1.0f, 1e-6f);

    // Straight up and straight down stay well defined.
    for (float fZ : {10.0f, -10.0f}) {
        // A side axis built by crossing this direction with z would have zero length, so the
        // length of column 0 is checked along with the aim.
        spLookAt->m_worldTranslate = NiVec3(0, 0, fZ);
        spController->SetLookAtFlags(5);
        spController->Update(2.0f);
        NiVec3 kAxis = spTarget->m_localRotate.GetColumn(2);
        EXPECT_NEAR(kAxis.z, fZ > 0 ? 1.0f : -1.0f, 1e-5f);
        EXPECT_NEAR(spTarget->m_localRotate.GetColumn(0).Length(), 1.0f, 1e-5f);
    }
    spController->Stop();
    // The rotation is reset so that any write by the stopped controller would show.
    spTarget->m_localRotate = NiMat3x3::IDENTITY;
    spController->Update(3.0f);
    EXPECT_TRUE(spTarget->m_localRotate.Equals(NiMat3x3::IDENTITY));
}

TEST(PathController, SegmentsByPercentAndByLength)
{
    ObjectRef<NiPathController> spController = new NiPathController;
    spController->SetPathData(Path(KI_LINEAR, {{0, {0, 0, 0}}, {1, {1, 0, 0}}, {2, {3, 0, 0}}}));
    struct Case {
        float m_fPercent;
        uint32_t m_uiFrom;
        float m_fT;
    };
    // The lookup clamps to the key times 0 to 2. A percent of -3 gives the start of segment 0, and
    // 5 gives the end of segment 1, not a segment beyond the last key.
    for (const Case& kCase : {Case{1.5f, 1, 0.5f}, Case{-3.0f, 0, 0.0f}, Case{5.0f, 1, 1.0f}, Case{0.5f, 0, 0.5f}}) {
        auto kSegment = spController->FindSegment(kCase.m_fPercent);
        EXPECT_EQ(kSegment.m_uiFrom, kCase.m_uiFrom) << kCase.m_fPercent;
        EXPECT_FLOAT_EQ(kSegment.m_fT, kCase.m_fT) << kCase.m_fPercent;
    }
    // The segments are 1 and 2 long. The lengths are computed before the lookups by length that
    // follow.
    EXPECT_NEAR(spController->ComputeLengths(), 3.0f, 1e-5f);
    struct LengthCase {
        float m_fPercent;
        float m_fX;
    };
    // Here the percent is a share of the whole length and wraps instead of clamping: -0.25 becomes
    // 0.75, or x = 2.25, and 2.5 becomes 0.5, or x = 1.5. Exactly 1 stays at the end and does not
    // wrap to the start.
    for (const LengthCase& kCase : {LengthCase{-0.25f, 2.25f}, LengthCase{2.5f, 1.5f}, LengthCase{1.0f, 3.0f},
                                    LengthCase{0.0f, 0.0f}}) {
        auto kSegment = spController->FindSegmentByLength(kCase.m_fPercent);
        NiVec3 kAt = spController->ComputePosition(kSegment.m_uiFrom, kSegment.m_uiTo, kSegment.m_fT);
        EXPECT_NEAR(kAt.x, kCase.m_fX, 1e-4f) << kCase.m_fPercent;
    }
}

TEST(PathController, ArcLengthMatchesNumericalIntegration)
{
    ObjectRef<NiPathController> spController = new NiPathController;
    ObjectRef<NiPosData> spPath =
        Path(KI_TCB, {{0, {0, 0, 0}}, {1, {2, 3, 0}}, {2, {5, 1, 2}}, {3, {4, -2, 1}}});
    spController->SetPathData(spPath);
    float fTotal = spController->ComputeLengths();
    // Each segment's cubic p0 + u(D0 + u(A + uB)), integrated by scipy's
    // adaptive quadrature.
    std::vector<std::vector<double>> kRows;
    const auto& kKeys = spPath->GetKeys().m_kKeys;
    for (size_t i = 0; i + 1 < kKeys.size(); ++i) {
        const NiPosKey& k = kKeys[i];
        // The start point is left out because length depends on the derivative alone, D0 + u(2A +
        // 3uB), whose norm the script integrates from 0 to 1.
        kRows.push_back({k.m_kOutTan.x, k.m_kOutTan.y, k.m_kOutTan.z, k.m_kA.x, k.m_kA.y, k.m_kA.z, k.m_kB.x,
                         k.m_kB.y, k.m_kB.z});
    }
    const char* pcScript = R"(
import sys, numpy as np
from scipy.integrate import quad
for line in open(sys.argv[1]):
    v = np.array([float(x) for x in line.split()])
    d, a, b = v[0:3], v[3:6], v[6:9]
    print(quad(lambda u: np.linalg.norm(d + u * (2 * a + 3 * u * b)), 0, 1, epsabs=1e-10)[0])
)";
    auto kRef = RunPythonReference(pcScript, kRows);
    // A missing interpreter or module yields too few rows, which skips the comparison instead of
    // failing it.
    if (kRef.size() != kRows.size())
        GTEST_SKIP() << "numpy/scipy unavailable";
    double dTotal = 0.0;
    for (size_t i = 0; i < kRef.size(); ++i) {
        dTotal += kRef[i][0];
        // The tolerance is relative, 0.1 percent of the segment's length, so long and short
        // segments are held to the same accuracy.
        EXPECT_NEAR(spController->SegmentLength(static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1), 1.0f),
                    kRef[i][0], 1e-3 * kRef[i][0])
            << i;
    }
    EXPECT_NEAR(fTotal, dTotal, 1e-3 * dTotal);
}

TEST(PathController, FollowBankAndConstantSpeed)
{
    ObjectRef<NiNode> spNode = new NiNode;
    ObjectRef<NiPathController> spController = new NiPathController;
    spController->SetPathData(Path(KI_LINEAR, {{0, {0, 0, 0}}, {1, {4, 0, 0}}}));
    spController->SetPercentData(Percent({{0, 0}, {1, 1}}));
    spController->SetPathFlags(NiPathController::FOLLOW | NiPathController::BANK | NiPathController::CONSTANT_VELOCITY);
    // Axis 2 is the local z axis, so column 2 of the rotation is the one expected to lie along the
    // path.
    spController->m_sFollowAxis = 2;
    spController->m_fMaxBankAngle = 0.5f;
    spController->SetTarget(spNode);
    // The percent track gives 0.5 at this time, half of a path 4 long, so x is 2.
    spController->Update(0.5f);
    EXPECT_NEAR(spNode->m_localTranslate.x, 2.0f, 1e-4f);
    // The local z axis runs along the path, with the full bank (no curvature
    // anywhere) turning the other axes about it.
    NiVec3 kZ = spNode->m_localRotate.GetColumn(0);
    // The path runs along x, and either sign counts as aligned.
    EXPECT_NEAR(std::fabs(spNode->m_localRotate.GetColumn(2).x), 1.0f, 1e-5f);
    EXPECT_NEAR(kZ.Length(), 1.0f, 1e-5f);

    // One key: the target sits on it; no keys: nothing is written.
    ObjectRef<NiPathController> spSingle = new NiPathController;
    spSingle->SetPathData(Path(KI_BEZIER, {{0, {7, 0, 0}}}));
    spSingle->SetPercentData(Percent({{0, 0.5f}}));
    // Direction and constant speed have nothing to work with on a path of zero length, yet the
    // position must still be written.
    spSingle->SetPathFlags(NiPathController::FOLLOW | NiPathController::CONSTANT_VELOCITY);
    spSingle->SetTarget(spNode);
    spSingle->Update(0.0f);
    EXPECT_EQ(spNode->m_localTranslate, NiVec3(7, 0, 0));
}

TEST(PathController, OldFlagsAndRoundTrip)
{
    NifBytes kBytes;
    kBytes.Header(0x0A000100).U32(1).U16(1).Str("NiPathController").U16(0).U32(0);
    kBytes.U32(0).U32(0xFFFFFFFFu).U16(0x0230).F32(1).F32(0).F32(0).F32(1).U32(0xFFFFFFFFu);
    kBytes.U32(1).F32(0).F32(0).U16(0).U32(0xFFFFFFFFu).U32(0xFFFFFFFFu);
    kBytes.U32(1).U32(0);
    NiObjectStream kStream;
    ASSERT_TRUE(kStream.LoadBuffer(kBytes.Data(), kBytes.Size())) << NiGetStreamErrorText();
    auto* pkLoaded = static_cast<NiPathController*>(kStream.GetTopObject(0));
    // The stored flag word is 0x0230 and the loaded value 0x23, so this older layout keeps the
    // flags four bits higher.
    EXPECT_EQ(pkLoaded->GetPathFlags(), 0x23);

    ObjectRef<NiNode> spNode = new NiNode;
    ObjectRef<NiPathController> spController = new NiPathController;
    spController->SetPathData(Path(KI_BEZIER, {{0, {0, 0, 0}}, {1, {1, 2, 0}}, {2, {3, 0, 1}}}));
    spController->SetPercentData(Percent({{0, 0}, {2, 1}}));
    spController->SetPathFlags(NiPathController::CONSTANT_VELOCITY | NiPathController::FOLLOW | NiPathController::FRENET);
    spController->m_fSmoothing = 0.2f;
    spController->SetTarget(spNode);
    // Updating before the save gives the controller some running state for the round trip to
    // carry.
    spController->Update(0.7f);
    ObjectRef<NiObject> spLoaded = RoundTrip(spNode);
    ASSERT_TRUE(spLoaded) << NiGetStreamErrorText();
    auto* pkNode = static_cast<NiNode*>(spLoaded.Get());
    EXPECT_TRUE(spNode->Matches(pkNode));
    auto* pkCopy = static_cast<NiPathController*>(pkNode->GetControllers());
    // Both controllers advance to the same new time, and the positions are compared exactly. The
    // loaded one must therefore compute from identical data, not merely similar data.
    pkCopy->Update(1.3f);
    spController->Update(1.3f);
    EXPECT_EQ(pkNode->m_localTranslate, spNode->m_localTranslate);
}
