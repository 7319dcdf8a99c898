// Checks of the engine math against numpy and scipy, in double precision,
// within tolerances fitting single-precision arithmetic.

#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/math/ni_quat.h"
#include "engine/core/math/ni_sphere.h"
#include "tests/support/python_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Number of random cases in each test. A test collects all its rows first and passes them to a
// single script run, so results are matched to cases by position. Seeds are fixed, and a case
// number in a failure message can be found again.
constexpr int kCaseCount = 40;

// Normally distributed components favour no direction, so the unitized vectors are spread evenly
// over the sphere; uniform components would crowd towards the corners of a cube.
NiVec3 RandomUnit(std::mt19937& kRng)
{
    std::normal_distribution<float> kNormal;
    // One draw per statement, so that every compiler makes the same cases.
    const float fZ = kNormal(kRng);
    const float fY = kNormal(kRng);
    const float fX = kNormal(kRng);
    NiVec3 kVec(fX, fY, fZ);
    kVec.Unitize();
    return kVec;
}

// Row by row, the order in which numpy's flatten prints a matrix, so entry e means the same place
// on both sides.
std::vector<double> Flatten(const NiMat3x3& kM)
{
    std::vector<double> kOut;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            kOut.push_back(kM.GetEntry(r, c));
        }
    }
    return kOut;
}

TEST(MathReference, AxisAngleIsTransposedCounterClockwiseRotation)
{
    std::mt19937 kRng(11);
    std::uniform_real_distribution<float> kAngle(-3.1f, 3.1f);
    std::vector<std::vector<double>> kRows;
    std::vector<NiMat3x3> kOurs;
    for (int i = 0; i < kCaseCount; ++i) {
        const NiVec3 kAxis = RandomUnit(kRng);
        const float fAngle = kAngle(kRng);
        NiMat3x3 kM;
        kM.SetAxisAngle(fAngle, kAxis.x, kAxis.y, kAxis.z);
        kOurs.push_back(kM);
        // The row takes the float values the engine itself was given, widened to double, so both
        // sides start from the same input.
        kRows.push_back({fAngle, kAxis.x, kAxis.y, kAxis.z});
    }
    // scipy takes the axis scaled by the angle and turns counterclockwise. The script transposes
    // its matrix because SetAxisAngle turns the other way.
    const auto kRef = RunPythonReference(R"(
import sys, numpy as np
from scipy.spatial.transform import Rotation
for line in open(sys.argv[1]):
    t, x, y, z = map(float, line.split())
    m = Rotation.from_rotvec(t * np.array([x, y, z])).as_matrix().T
    print(' '.join(repr(v) for v in m.flatten()))
)", kRows);
    // An assertion, not an expectation, because the loop indexes kRef by case. An empty result, as
    // when the interpreter is unavailable, stops the test here as a failure.
    ASSERT_EQ(kRef.size(), kOurs.size());
    for (size_t i = 0; i < kOurs.size(); ++i) {
        const auto kFlat = Flatten(kOurs[i]);
        ASSERT_EQ(kRef[i].size(), 9u);
        for (int e = 0; e < 9; ++e) {
            EXPECT_NEAR(kFlat[e], kRef[i][e], 2e-6) << "case " << i << " entry " << e;
        }
    }
}

TEST(MathReference, EulerAnglesComposeTransposedRotations)
{
    std::mt19937 kRng(17);
    // Staying below a quarter turn (about 1.5708) keeps y away from gimbal lock, so that
    // extraction succeeds and the three angles are unique.
    std::uniform_real_distribution<float> kAngle(-1.5f, 1.5f);
    std::vector<std::vector<double>> kRows;
    std::vector<NiMat3x3> kOurs;
    for (int i = 0; i < kCaseCount; ++i) {
        // Declarators separated by commas are initialised from left to right, so the order of the
        // draws is fixed here.
        const float fX = kAngle(kRng), fY = kAngle(kRng), fZ = kAngle(kRng);
        NiMat3x3 kM;
        kM.FromEulerAnglesXYZ(fX, fY, fZ);
        kOurs.push_back(kM);
        kRows.push_back({fX, fY, fZ});
    }
    // Rx(x) Ry(y) Rz(z) of transposed rotations is the transpose of the
    // intrinsic z-y-x rotation.
    const auto kRef = RunPythonReference(R"(
import sys
from scipy.spatial.transform import Rotation
for line in open(sys.argv[1]):
    x, y, z = map(float, line.split())
    m = Rotation.from_euler('ZYX', [z, y, x]).as_matrix().T
    print(' '.join(repr(v) for v in m.flatten()))
)", kRows);
    ASSERT_EQ(kRef.size(), kOurs.size());
    for (size_t i = 0; i < kOurs.size(); ++i) {
        const auto kFlat = Flatten(kOurs[i]);
        ASSERT_EQ(kRef[i].size(), 9u);
        for (int e = 0; e < 9; ++e) {
            EXPECT_NEAR(kFlat[e], kRef[i][e], 2e-6) << "case " << i << " entry " << e;
        }
        float fX, fY, fZ;
        // The way back is checked against the input angles themselves, not against scipy, with a
        // wider tolerance for the extraction.
        EXPECT_TRUE(kOurs[i].ToEulerAnglesXYZ(fX, fY, fZ));
        EXPECT_NEAR(fX, kRows[i][0], 2e-4);
        EXPECT_NEAR(fY, kRows[i][1], 2e-4);
        EXPECT_NEAR(fZ, kRows[i][2], 2e-4);
    }
}

TEST(MathReference, QuaternionMatrixAndFastSlerp)
{
    std::mt19937 kRng(23);
    std::uniform_real_distribution<float> kAngle(-2.5f, 2.5f);
    std::uniform_real_distribution<float> kT(0.0f, 1.0f);
    std::vector<std::vector<double>> kRows;
    std::vector<NiQuat> kP, kBlend;
    std::vector<float> kTimes;
    for (int i = 0; i < kCaseCount; ++i) {
        NiQuat p, q;
        // The axis is drawn in a statement of its own, because function arguments may be evaluated
        // in any order and the angle comes from the same generator.
        const NiVec3 kAxisP = RandomUnit(kRng);
        p.FromAngleAxis(kAngle(kRng), kAxisP);
        const NiVec3 kAxisQ = RandomUnit(kRng);
        q.FromAngleAxis(kAngle(kRng), kAxisQ);
        // q and its negation are the same rotation, but a linear blend between opposite sides
        // would go the long way round. With a dot product of at least 0 it takes the short way, as
        // scipy's Slerp does.
        if (p.Dot(q) < 0.0f) {
            q = q.Negated();  // the caller keeps q on p's side
        }
        const float t = kT(kRng);
        kP.push_back(p);
        kBlend.push_back(NiQuat::BlendFast(t, p, q));
        // Both quaternions are written w first, followed by the blend time. scipy expects w last,
        // so the script reorders them on the way in and out.
        kRows.push_back({p.w, p.x, p.y, p.z, q.w, q.x, q.y, q.z, t});
    }
    // Each printed row holds p's matrix in nine numbers, then the true slerp as w, x, y, z. The
    // script flips the slerp to p's side, since its sign is otherwise arbitrary and the components
    // are compared directly.
    const auto kRef = RunPythonReference(R"(
import sys, numpy as np
from scipy.spatial.transform import Rotation, Slerp
for line in open(sys.argv[1]):
    v = list(map(float, line.split()))
    p = Rotation.from_quat([v[1], v[2], v[3], v[0]])
    q = Rotation.from_quat([v[5], v[6], v[7], v[4]])
    s = Slerp([0.0, 1.0], Rotation.concatenate([p, q]))([v[8]]).as_quat()[0]
    pq = np.array(v[0:4]); sq = np.array([s[3], s[0], s[1], s[2]])
    if np.dot(sq, pq) < 0: sq = -sq
    out = list(p.as_matrix().flatten()) + list(sq)
    print(' '.join(repr(x) for x in out))
)", kRows);
    ASSERT_EQ(kRef.size(), kP.size());
    for (size_t i = 0; i < kP.size(); ++i) {
        ASSERT_EQ(kRef[i].size(), 13u);
        // No transpose is involved this time: ToRotation agrees with scipy's matrix as it stands.
        const auto kFlat = Flatten(kP[i].ToRotation());
        for (int e = 0; e < 9; ++e) {
            EXPECT_NEAR(kFlat[e], kRef[i][e], 2e-6) << "case " << i << " entry " << e;
        }
        // The corrected linear blend with its fast renormalisation follows the
        // true slerp within a few thousandths, even for keys far apart.
        const NiQuat& b = kBlend[i];
        const double adBlend[4] = {b.w, b.x, b.y, b.z};
        for (int e = 0; e < 4; ++e) {
            EXPECT_NEAR(adBlend[e], kRef[i][9 + e], 5e-3) << "case " << i << " component " << e;
        }
    }
}

TEST(MathReference, SymmetricEigenSolve)
{
    std::mt19937 kRng(37);
    std::uniform_real_distribution<float> kEntry(-10.0f, 10.0f);
    std::vector<std::vector<double>> kRows;
    std::vector<NiMat3x3> kMatrices;
    for (int i = 0; i < kCaseCount; ++i) {
        // Six numbers are enough for a symmetric matrix; b, c and e each appear on both sides of
        // the diagonal.
        const float a = kEntry(kRng), b = kEntry(kRng), c = kEntry(kRng);
        const float d = kEntry(kRng), e = kEntry(kRng), f = kEntry(kRng);
        // every fifth case already tridiagonal, to take the no-reflection path
        const NiMat3x3 kM(a, b, i % 5 == 0 ? 0.0f : c, b, d, e, i % 5 == 0 ? 0.0f : c, e, f);
        kMatrices.push_back(kM);
        kRows.push_back(Flatten(kM));
    }
    const auto kRef = RunPythonReference(R"(
import sys, numpy as np
for line in open(sys.argv[1]):
    m = np.array(list(map(float, line.split()))).reshape(3, 3)
    print(' '.join(repr(x) for x in np.linalg.eigvalsh(m)))
)", kRows);
    ASSERT_EQ(kRef.size(), kMatrices.size());
    for (size_t i = 0; i < kMatrices.size(); ++i) {
        float afValues[3];
        NiMat3x3 kVectors;
        kMatrices[i].EigenSolveSymmetric(afValues, kVectors);
        // eigvalsh returns its values in ascending order, so a copy is sorted for the comparison.
        // afValues itself must keep its order, because afValues[r] belongs to column r of kVectors
        // below.
        std::vector<double> kSorted(afValues, afValues + 3);
        std::sort(kSorted.begin(), kSorted.end());
        ASSERT_EQ(kRef[i].size(), 3u);
        for (int e = 0; e < 3; ++e) {
            // Entries lie within 10, so a row's absolute sum, and with it the size of an
            // eigenvalue, cannot exceed 30. The tolerance of 3e-3 is relative to that bound.
            EXPECT_NEAR(kSorted[e], kRef[i][e], 1e-4 * 30.0) << "case " << i;
        }
        // The columns are unit eigenvectors forming a rotation.
        const NiMat3x3 kOrtho = kVectors.TransposeTimes(kVectors);
        // Entry (r, c) of kOrtho is the dot product of columns r and c: 1 for a column with itself
        // and 0 for two different ones.
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(kOrtho.GetEntry(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
            }
            const NiVec3 kColumn = kVectors.GetColumn(r);
            // What remains of A*v - lambda*v; it must be near zero if value and vector really
            // belong together.
            const NiVec3 kDiff = kMatrices[i].Apply(kColumn) - kColumn * afValues[r];
            EXPECT_LT(kDiff.Length(), 1e-4f * 30.0f) << "case " << i << " vector " << r;
        }
        const NiVec3 kC0 = kVectors.GetColumn(0), kC1 = kVectors.GetColumn(1);
        // Unit columns at right angles could still form a mirror image. A positive triple product
        // shows that they are right-handed, hence a rotation.
        EXPECT_GT(kC0.Cross(kC1).Dot(kVectors.GetColumn(2)), 0.0f) << "case " << i;
    }
}

TEST(MathReference, SphereMergeIsTheSmallestEnclosingSphere)
{
    std::mt19937 kRng(41);
    std::uniform_real_distribution<float> kCoord(-20.0f, 20.0f);
    std::uniform_real_distribution<float> kRadius(0.0f, 15.0f);
    std::vector<std::vector<double>> kRows;
    std::vector<NiSphere> kMerged;
    for (int i = 0; i < kCaseCount; ++i) {
        NiSphere kA({kCoord(kRng), kCoord(kRng), kCoord(kRng)}, kRadius(kRng));
        const NiSphere kB({kCoord(kRng), kCoord(kRng), kCoord(kRng)}, kRadius(kRng));
        // Recorded before the merge, because Merge overwrites kA with the enclosing sphere.
        kRows.push_back({kA.m_kCenter.x, kA.m_kCenter.y, kA.m_kCenter.z, kA.m_fRadius,
                         kB.m_kCenter.x, kB.m_kCenter.y, kB.m_kCenter.z, kB.m_fRadius});
        // With centres 10 apart and radii 1 and 3, the smallest enclosing radius is (10+1+3)/2 =
        // 7, its centre 6 from the first. If one sphere already holds the other, the minimum lies
        // at the end of the segment: centres 2 apart with radii 5 and 1 give back the sphere of
        // radius 5.
        kA.Merge(kB);
        kMerged.push_back(kA);
    }
    // The reference minimises the radius numerically over centres on the
    // segment between the two centres.
    const auto kRef = RunPythonReference(R"(
import sys, numpy as np
from scipy.optimize import minimize_scalar
for line in open(sys.argv[1]):
    v = list(map(float, line.split()))
    c1, r1, c2, r2 = np.array(v[0:3]), v[3], np.array(v[4:7]), v[7]
    need = lambda s: max(np.linalg.norm(c1 + s * (c2 - c1) - c1) + r1,
                         np.linalg.norm(c1 + s * (c2 - c1) - c2) + r2)
    s = minimize_scalar(need, bounds=(0.0, 1.0), method='bounded', options={'xatol': 1e-12}).x
    c = c1 + s * (c2 - c1)
    print(' '.join(repr(x) for x in list(c) + [need(s)]))
)", kRows);
    ASSERT_EQ(kRef.size(), kMerged.size());
    for (size_t i = 0; i < kMerged.size(); ++i) {
        ASSERT_EQ(kRef[i].size(), 4u);
        // The script prints the centre first, so the radius is the fourth number.
        EXPECT_NEAR(kMerged[i].m_fRadius, kRef[i][3], 1e-4) << "case " << i;
        EXPECT_NEAR(kMerged[i].m_kCenter.x, kRef[i][0], 1e-3) << "case " << i;
        EXPECT_NEAR(kMerged[i].m_kCenter.y, kRef[i][1], 1e-3) << "case " << i;
        EXPECT_NEAR(kMerged[i].m_kCenter.z, kRef[i][2], 1e-3) << "case " << i;
    }
}

}  // namespace
