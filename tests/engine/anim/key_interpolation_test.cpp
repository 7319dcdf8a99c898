/*
 * Checks interpolation of float, position and rotation keys against hand-worked values and against
 * references computed in Python. Key arrays are built first, and each TCB or Bezier array passes
 * through NiFillDerived before it is sampled. Lookups that take a hint read and update a
 * caller-owned segment index, so one hint belongs to one array. In the reference tests a row of
 * numbers goes to a script, which reads the file named by its first argument and prints one line
 * per row. A wrong number of result lines skips the test instead of failing it.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "engine/anim/keys/ni_key_array_ops.h"
#include "engine/anim/keys/ni_rot_keys.h"
#include "tests/support/python_runner.h"

namespace {

// The type is set before NiFillDerived runs because the derived data depends on it: TCB keys, for
// example, get their tangents there. Keys are stored in the order given, so callers list them by
// rising time.
NiFloatKeys FloatKeys(NiKeyInterp eType, std::initializer_list<NiFloatKey> kKeys)
{
    NiFloatKeys kResult;
    kResult.m_eType = eType;
    kResult.m_kKeys = kKeys;
    NiFillDerived(kResult);
    return kResult;
}

// Sets only time and value; the other members keep what NiPosKey's default construction gives
// them.
NiPosKey PosKey(float fTime, NiVec3 kValue)
{
    NiPosKey kKey;
    kKey.m_fTime = fTime;
    kKey.m_kValue = kValue;
    return kKey;
}

// The angle is in radians, and the axis is passed on as it is, so callers give unit vectors.
NiRotKey RotKey(float fTime, float fAngle, const NiVec3& kAxis)
{
    NiRotKey kKey;
    kKey.m_fTime = fTime;
    kKey.m_kValue.FromAngleAxis(fAngle, kAxis);
    return kKey;
}

// Quaternions q and -q are the same rotation.
float QuatDistance(const NiQuat& kQ, const std::vector<double>& kRef)
{
    // Keeps the largest component error once for each sign and returns the smaller of the two. For
    // (1, 0, 0, 0) against (-1, 0, 0, 0) the errors are 2 and 0, so the distance is 0. The
    // reference must hold w, x, y, z in that order; entries after the fourth are ignored.
    double dSame = 0.0, dOpposite = 0.0;
    const float afQ[4] = {kQ.w, kQ.x, kQ.y, kQ.z};
    for (int i = 0; i < 4; ++i) {
        dSame = std::max(dSame, std::fabs(afQ[i] - kRef[i]));
        dOpposite = std::max(dOpposite, std::fabs(afQ[i] + kRef[i]));
    }
    return static_cast<float>(std::min(dSame, dOpposite));
}

}  // namespace

TEST(KeyInterpolation, LookupsFindTheirSegmentFromAnyHint)
{
    NiFloatKeys kKeys = FloatKeys(KI_LINEAR, {{0, 0}, {1, 10}, {2, 20}, {3, 0}, {4, 5}, {5, 7}});
    uint32_t uiHint = 0;
    EXPECT_FLOAT_EQ(NiInterpKeys(2.0f, kKeys, uiHint), 20.0f);
    // Time 3.5 is half way from value 0 at 3 to value 5 at 4. The hint left by the lookup before
    // serves as the starting point.
    EXPECT_FLOAT_EQ(NiInterpKeys(3.5f, kKeys, uiHint), 2.5f);
    // Backwards in time restarts from the first key.
    EXPECT_FLOAT_EQ(NiInterpKeys(0.5f, kKeys, uiHint), 5.0f);
    // The hint comes back as the index of the segment's first key, and 0.5 lies between keys 0 and
    // 1.
    EXPECT_EQ(uiHint, 0u);
    // Outside the range the end values hold; a stale hint past the end is safe.
    uiHint = 99;
    EXPECT_FLOAT_EQ(NiInterpKeys(9.0f, kKeys, uiHint), 7.0f);
    EXPECT_FLOAT_EQ(NiKeyValueAt(-1.0f, kKeys), 0.0f);
    // An empty array yields zero, so callers need no check of their own before sampling.
    EXPECT_FLOAT_EQ(NiKeyValueAt(1.0f, NiFloatKeys()), 0.0f);
}

TEST(KeyInterpolation, KeysAtOneTimeGiveAFiniteValue)
{
    // Two keys share time 1, which makes a segment of length zero; dividing by that length would
    // give infinity or NaN.
    NiFloatKeys kKeys = FloatKeys(KI_LINEAR, {{0, 1}, {1, 2}, {1, 8}, {2, 3}});
    for (float fTime : {0.5f, 1.0f, 1.5f}) {
        uint32_t uiHint = 0;
        // Only finiteness is required, so which of the two values wins at time 1 is left open.
        EXPECT_TRUE(std::isfinite(NiInterpKeys(fTime, kKeys, uiHint))) << fTime;
    }
    NiPosKeys kPos;
    kPos.m_eType = KI_TCB;
    // With all three keys at one time, both segments beside the middle key have length zero, so
    // deriving the tangents must avoid the division as well as the lookup.
    kPos.m_kKeys = {PosKey(1, {1, 0, 0}), PosKey(1, {2, 0, 0}), PosKey(1, {3, 0, 0})};
    NiFillDerived(kPos);
    NiVec3 kValue = NiKeyValueAt(1.0f, kPos);
    EXPECT_TRUE(std::isfinite(kValue.x) && std::isfinite(kValue.y));
}

TEST(KeyInterpolation, TcbFloatTangentsAreCatmullRomForZeroParameters)
{
    // The middle tangent is half the difference of its neighbours, (2 - 0) / 2 = 1. Both segments
    // last one second, so uneven spacing plays no part and the in and out tangents agree.
    NiFloatKeys kKeys = FloatKeys(KI_TCB, {{0, 0}, {1, 4}, {2, 2}});
    EXPECT_FLOAT_EQ(kKeys.m_kKeys[1].m_fInTan, 1.0f);
    EXPECT_FLOAT_EQ(kKeys.m_kKeys[1].m_fOutTan, 1.0f);
}

TEST(KeyInterpolation, TwoPositionTcbKeysGiveAStraightLine)
{
    NiPosKeys kKeys;
    kKeys.m_eType = KI_TCB;
    // With two keys neither has neighbours on both sides. The end tangents must then equal the
    // plain difference for the curve to be straight, giving x = 2u, y = 4u and z = 6u.
    kKeys.m_kKeys = {PosKey(0, {0, 0, 0}), PosKey(1, {2, 4, 6})};
    NiFillDerived(kKeys);
    for (float fU : {0.25f, 0.5f, 0.75f}) {
        NiVec3 kValue = NiKeyValueAt(fU, kKeys);
        EXPECT_NEAR(kValue.x, 2 * fU, 1e-5f);
        EXPECT_NEAR(kValue.y, 4 * fU, 1e-5f);
        EXPECT_NEAR(kValue.z, 6 * fU, 1e-5f);
    }
    NiPosKeys kLinear;
    kLinear.m_eType = KI_LINEAR;
    kLinear.m_kKeys = {PosKey(0, {0, 0, 0}), PosKey(1, {2, 0, 0})};
    // A linear segment has the same derivative everywhere, the difference of its two values, so
    // the parameter 0.3 does not affect the result.
    NiVec3 kD = NiFirstDerivative(0.3f, kLinear.m_kKeys[0], kLinear.m_kKeys[1], KI_LINEAR);
    EXPECT_FLOAT_EQ(kD.x, 2.0f);
    EXPECT_FLOAT_EQ(NiMaxCurvature(kLinear), 0.0f);
}

TEST(KeyInterpolation, OppositeSignNeighboursBlendTheShortWay)
{
    NiRotKeys kKeys;
    kKeys.m_eType = KI_LINEAR;
    kKeys.m_kKeys = {RotKey(0, 0.2f, NiVec3::UNIT_Z), RotKey(1, 0.4f, NiVec3::UNIT_Z)};
    // Negation leaves the rotation as it was but moves the quaternion to the far side of the
    // sphere. Blending the components without aligning signs would take the long way round.
    kKeys.m_kKeys[1].m_kValue = kKeys.m_kKeys[1].m_kValue.Negated();
    NiFillDerived(kKeys);
    // Half way is a turn of 0.3 rad (the long way round would be near pi).
    NiQuat kMid = NiRotValueAt(0.5f, kKeys);
    // A quaternion stores the half angle, hence 0.15 for a turn of 0.3. The absolute values accept
    // either sign of the result.
    EXPECT_NEAR(std::fabs(kMid.w), std::cos(0.15f), 1e-3f);
    EXPECT_NEAR(std::fabs(kMid.z), std::sin(0.15f), 1e-3f);
}

TEST(KeyInterpolation, InsertKeyKeepsTheBezierCurve)
{
    NiFloatKeys kKeys = FloatKeys(KI_BEZIER, {{0, 0, 0, 3}, {2, 1, -1, 0}});
    // The curve is sampled from 0 to 2 before the array is changed, as the same array is modified
    // in place.
    std::vector<float> kBefore;
    for (int i = 0; i <= 20; ++i)
        kBefore.push_back(NiKeyValueAt(0.1f * i, kKeys));
    // A key already sits at time 2, so nothing is inserted; the count of 3 further down confirms
    // that only the second call added one.
    EXPECT_FALSE(NiInsertKey(2.0f, kKeys));
    // The split turns one segment of 2 s into 0.7 s and 1.3 s. Tangents are measured per segment,
    // so they must be rescaled to keep the shape: a tangent of 3 over 2 s is 1.5 per second, which
    // is 1.05 over 0.7 s.
    ASSERT_TRUE(NiInsertKey(0.7f, kKeys));
    ASSERT_EQ(kKeys.GetCount(), 3u);
    for (int i = 0; i <= 20; ++i)
        EXPECT_NEAR(NiKeyValueAt(0.1f * i, kKeys), kBefore[i], 1e-5f) << i;
}

TEST(KeyInterpolation, ExtractAndBoundaryKeys)
{
    NiFloatKeys kKeys = FloatKeys(KI_LINEAR, {{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    // Both ends of the range are included and times are counted from its start, so the keys at 1
    // and 2 come out at 0 and 1.
    NiFloatKeys kCut = NiExtractKeys(kKeys, 1.0f, 2.0f);
    ASSERT_EQ(kCut.GetCount(), 2u);
    EXPECT_FLOAT_EQ(kCut.m_kKeys[0].m_fTime, 0.0f);
    EXPECT_FLOAT_EQ(kCut.m_kKeys[1].m_fTime, 1.0f);
    // A range beyond the last key gives an empty array, not a held end value.
    EXPECT_TRUE(NiExtractKeys(kKeys, 5.0f, 6.0f).IsEmpty());

    NiFloatKeys kInner = FloatKeys(KI_LINEAR, {{1, 1}, {4, 4}});
    // Keys at 1 and 4 do not reach the ends of 0 to 5, so one key is added on each side.
    NiAddBoundaryKeys(kInner, 0.0f, 5.0f);
    ASSERT_EQ(kInner.GetCount(), 4u);
    EXPECT_FLOAT_EQ(kInner.m_kKeys.front().m_fTime, 0.0f);
    EXPECT_FLOAT_EQ(kInner.m_kKeys.back().m_fTime, 5.0f);
    // A single key gets no boundary keys, even though it lies only at the start of the range.
    NiFloatKeys kSingle = FloatKeys(KI_LINEAR, {{0, 1}});
    NiAddBoundaryKeys(kSingle, 0.0f, 5.0f);
    EXPECT_EQ(kSingle.GetCount(), 1u);
}

TEST(KeyInterpolation, BezierAndTcbFloatsMatchScipyHermiteSplines)
{
    // Keys at uneven times; Bezier tangents given, TCB tangents derived.
    NiFloatKeys kBezier = FloatKeys(KI_BEZIER, {{0, 1, 0, 2}, {0.5f, 3, -1, 1}, {2, -1, 4, 0.5f}});
    // Only the inner keys carry TCB parameters, and the spans of 1, 0.5 and 1.5 s bring uneven
    // spacing into the derived tangents.
    NiFloatKey kT0{0, 0}, kT1{1, 2}, kT2{1.5f, -1}, kT3{3, 4};
    kT1.m_fTension = 0.3f;
    kT1.m_fContinuity = -0.2f;
    kT1.m_fBias = 0.5f;
    kT2.m_fTension = -0.4f;
    kT2.m_fBias = -0.3f;
    NiFloatKeys kTcb = FloatKeys(KI_TCB, {kT0, kT1, kT2, kT3});

    // One row per key array: times, values, dydx per second (segment-unit
    // tangents divided by the segment length), then the query times.
    std::vector<std::vector<double>> kRows;
    // Keeps the exact floats sent to the script, so both sides are evaluated at the same instants.
    std::vector<std::vector<float>> kQueries;
    for (const NiFloatKeys* pkKeys : {&kBezier, &kTcb}) {
        const auto& k = pkKeys->m_kKeys;
        // The key count comes first because the script needs it to find where the times, values,
        // derivatives and queries begin.
        std::vector<double> kRow{static_cast<double>(k.size())};
        for (const auto& kKey : k)
            kRow.push_back(kKey.m_fTime);
        for (const auto& kKey : k)
            kRow.push_back(kKey.m_fValue);
        // Hermite splines need one derivative per knot; feed each segment on
        // its own: out-tangent of the start, in-tangent of the end.
        for (size_t i = 0; i + 1 < k.size(); ++i) {
            // The division needs distinct neighbouring times, which both arrays have. Over a span
            // of 0.5 s a segment tangent of 2 becomes 4 per second.
            double dSpan = k[i + 1].m_fTime - k[i].m_fTime;
            kRow.push_back(k[i].m_fOutTan / dSpan);
            kRow.push_back(k[i + 1].m_fInTan / dSpan);
        }
        std::vector<float> kTimes;
        // Thirty steps give 31 times that include both the first and the last key.
        for (int i = 0; i <= 30; ++i)
            kTimes.push_back(k.front().m_fTime + (k.back().m_fTime - k.front().m_fTime) * i / 30.0f);
        for (float f : kTimes)
            kRow.push_back(f);
        kRows.push_back(kRow);
        kQueries.push_back(kTimes);
    }
    // For n keys the queries start after 1 + 2n + 2(n - 1) numbers, which is 11 for three keys and
    // 15 for four. The segment index is clamped so that the last key's own time falls into the
    // last segment instead of past it.
    const char* pcScript = R"(
import sys, numpy as np
from scipy.interpolate import CubicHermiteSpline
for line in open(sys.argv[1]):
    v = [float(x) for x in line.split()]
    n = int(v[0]); t = v[1:1+n]; y = v[1+n:1+2*n]; d = v[1+2*n:1+2*n+2*(n-1)]; q = v[1+2*n+2*(n-1):]
    out = []
    for x in q:
        i = max(0, min(n - 2, int(np.searchsorted(t, x, side='right')) - 1))
        s = CubicHermiteSpline([t[i], t[i+1]], [y[i], y[i+1]], [d[2*i], d[2*i+1]])
        out.append(float(s(x)))
    print(' '.join(repr(o) for o in out))
)";
    auto kRef = RunPythonReference(pcScript, kRows);
    if (kRef.size() != 2)
        GTEST_SKIP() << "numpy/scipy unavailable";
    const NiFloatKeys* apkKeys[] = {&kBezier, &kTcb};
    for (int a = 0; a < 2; ++a) {
        ASSERT_EQ(kRef[a].size(), kQueries[a].size());
        // The hint starts fresh for each array and is then carried through rising times, so the
        // lookup also has to move on from segment to segment.
        uint32_t uiHint = 0;
        for (size_t i = 0; i < kQueries[a].size(); ++i)
            EXPECT_NEAR(NiInterpKeys(kQueries[a][i], *apkKeys[a], uiHint), kRef[a][i], 1e-4) << a << " " << i;
    }
}

TEST(KeyInterpolation, EulerOrdersMatchScipyRotations)
{
    // These names only label failures. The order number is what reaches the script, so its own
    // list must have the same sequence of entries.
    static const char* const apcSeq[9] = {"xyz", "xzy", "yzx", "yxz", "zxy", "zyx", "xyx", "yzy", "zxz"};
    const float afAngles[3] = {0.3f, -0.7f, 1.1f};
    std::vector<std::vector<double>> kRows;
    for (int iOrder = 0; iOrder < 9; ++iOrder)
        kRows.push_back({static_cast<double>(iOrder), afAngles[0], afAngles[1], afAngles[2]});
    // Angles are looked up by axis letter, so an order such as xyx uses the X angle twice and
    // ignores the Z angle. Lower-case letters mean turns about fixed axes in SciPy, and as_quat
    // returns w last, so the output is rearranged to put w first.
    const char* pcScript = R"(
import sys
from scipy.spatial.transform import Rotation as R
seqs = ['xyz','xzy','yzx','yxz','zxy','zyx','xyx','yzy','zxz']
for line in open(sys.argv[1]):
    o, ax, ay, az = [float(x) for x in line.split()]
    seq = seqs[int(o)]
    ang = {'x': ax, 'y': ay, 'z': az}
    x, y, z, w = R.from_euler(seq, [ang[c] for c in seq]).as_quat()
    print(w, x, y, z)
)";
    auto kRef = RunPythonReference(pcScript, kRows);
    if (kRef.size() != 9)
        GTEST_SKIP() << "numpy/scipy unavailable";
    for (int iOrder = 0; iOrder < 9; ++iOrder)
        EXPECT_LT(QuatDistance(NiEulerToQuat(iOrder, afAngles), kRef[iOrder]), 1e-5f) << apcSeq[iOrder];

    // Order 5 with only a Z channel is the same rotation as order 0.
    NiRotKeys kEuler;
    kEuler.m_eType = KI_EULER;
    // The key array holds one default key, while the animated angles live in the per-axis
    // channels. Channels 0 and 1 stay empty and contribute no turn.
    kEuler.m_kKeys.assign(1, NiRotKey());
    kEuler.m_kEuler.m_akChannels[2].m_kKeys = {{0, 0}, {1, 1.2f}};
    kEuler.m_kEuler.m_uiAxisOrder = 5;
    NiQuat kA = NiRotValueAt(0.5f, kEuler);
    kEuler.m_kEuler.m_uiAxisOrder = 0;
    NiQuat kB = NiRotValueAt(0.5f, kEuler);
    EXPECT_LT(QuatDistance(kA, {kB.w, kB.x, kB.y, kB.z}), 1e-6f);
}

TEST(KeyInterpolation, QuaternionBlendsMatchScipySlerpAndSquad)
{
    NiRotKeys kLinear;
    kLinear.m_eType = KI_LINEAR;
    kLinear.m_kKeys = {RotKey(0, 0.1f, NiVec3(1, 0, 0)), RotKey(1, 1.3f, NiVec3(0, 0.6f, 0.8f)),
                       RotKey(2, -0.8f, NiVec3(0.48f, 0.6f, 0.64f))};
    NiFillDerived(kLinear);
    // The copy was filled as linear keys, so NiFillDerived has to run again after the type
    // changes, to derive what the Bezier blend needs.
    NiRotKeys kBezier = kLinear;
    kBezier.m_eType = KI_BEZIER;
    NiFillDerived(kBezier);

    std::vector<std::vector<double>> kRows;
    std::vector<float> kTimes;
    // Here a row stands for one sample time, not for a key array: the time followed by three
    // quaternions, 13 numbers in all.
    for (int i = 0; i <= 20; ++i) {
        float fTime = 0.1f * i;
        kTimes.push_back(fTime);
        std::vector<double> kRow{fTime};
        // The quaternions are sent as they stand after NiFillDerived, because the reference squad
        // does not align signs itself and must see those the engine blends.
        for (const NiRotKey& kKey : kLinear.m_kKeys)
            for (float f : {kKey.m_kValue.w, kKey.m_kValue.x, kKey.m_kValue.y, kKey.m_kValue.z})
                kRow.push_back(f);
        kRows.push_back(kRow);
    }
    // Linear keys against scipy's Slerp. Squad with the usual intermediate
    // a_k = q_k exp(-(log(q_k^-1 q_k+1) + log(q_k^-1 q_k-1)) / 4), built in
    // numpy with a plain slerp that, like the engine's, keeps the signs given.
    const char* pcScript = R"(
import sys, numpy as np
from scipy.spatial.transform import Rotation as R, Slerp
def mul(a, b):
    w1, x1, y1, z1 = a; w2, x2, y2, z2 = b
    return np.array([w1*w2 - x1*x2 - y1*y2 - z1*z2, w1*x2 + x1*w2 + y1*z2 - z1*y2,
                     w1*y2 - x1*z2 + y1*w2 + z1*x2, w1*z2 + x1*y2 - y1*x2 + z1*w2])
def conj(q): return np.array([q[0], -q[1], -q[2], -q[3]])
def qlog(q):
    v = np.linalg.norm(q[1:]); a = np.arctan2(v, q[0])
    return np.concatenate([[0.0], q[1:] * (a / v if v > 1e-12 else 1.0)])
def qexp(l):
    a = np.linalg.norm(l[1:])
    return np.concatenate([[np.cos(a)], l[1:] * (np.sin(a) / a if a > 1e-12 else 1.0)])
def slerp(a, b, t):
    d = np.clip(np.dot(a, b), -1.0, 1.0); th = np.arccos(d)
    if th < 1e-9: return a
    return (np.sin((1 - t) * th) * a + np.sin(t * th) * b) / np.sin(th)
for line in open(sys.argv[1]):
    v = [float(x) for x in line.split()]
    t = v[0]; qs = [np.array(v[1+4*k:5+4*k]) for k in range(3)]
    i = min(int(t), 1); u = t - i
    r = Slerp([0, 1], R.from_quat([[q[1], q[2], q[3], q[0]] for q in qs[i:i+2]]))([u])[0]
    x, y, z, w = r.as_quat()
    def inter(k):
        p = qs[max(k-1, 0)]; q = qs[k]; n = qs[min(k+1, 2)]
        return mul(q, qexp(-(qlog(mul(conj(q), n)) + qlog(mul(conj(q), p))) / 4))
    sq = slerp(slerp(qs[i], qs[i+1], u), slerp(inter(i), inter(i+1), u), 2*u*(1-u))
    print(' '.join(repr(float(c)) for c in [w, x, y, z] + list(sq)))
)";
    auto kRef = RunPythonReference(pcScript, kRows);
    if (kRef.size() != kTimes.size())
        GTEST_SKIP() << "numpy/scipy unavailable";
    // Each array has its own hint, since both are sampled in the same loop.
    uint32_t uiLinearHint = 0, uiBezierHint = 0;
    for (size_t i = 0; i < kTimes.size(); ++i) {
        // The first four numbers are the slerp result and the last four the squad result.
        // QuatDistance reads only the first four, so the squad part is taken out separately.
        ASSERT_EQ(kRef[i].size(), 8u);
        NiQuat kLin = NiInterpRotKeys(kTimes[i], kLinear, uiLinearHint);
        NiQuat kSquad = NiInterpRotKeys(kTimes[i], kBezier, uiBezierHint);
        // The fast blend approximates slerp to about a thousandth; squad
        // chains three of them over wide angles.
        EXPECT_LT(QuatDistance(kLin, kRef[i]), 2e-3f) << kTimes[i];
        EXPECT_LT(QuatDistance(kSquad, {kRef[i][4], kRef[i][5], kRef[i][6], kRef[i][7]}), 1.5e-2f) << kTimes[i];
    }
}
