/*
 * Compares NiCamera with an independent numpy calculation and with values worked out by hand.
 * Random cameras are flattened into rows of numbers, a Python script rebuilds the view and
 * projection matrices from each row, and its output is compared with the clip matrix, the frustum
 * planes and the picking rays. The generators have fixed seeds, so a failing case can be repeated.
 * The remaining tests use simple cameras to pin down viewport edges, projected sizes, screen
 * rectangles and the cases LookAt refuses.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/camera/ni_camera.h"
#include "tests/engine/render/recording_renderer.h"
#include "tests/support/python_runner.h"

namespace {

constexpr int kCaseCount = 60;

// m_kRow holds 19 numbers: 3 for the position, 9 for the rotation, 6 for the frustum and 1 for the
// orthographic flag. The tests append their own values from index 19 on, where the scripts look
// for them, so a change to the row has to be made in the scripts too.
struct CameraCase {
    ObjectRef<NiCamera> m_spCamera;
    std::vector<double> m_kRow;
};

// A camera at a random place and orientation with a random (sometimes
// off-centre, sometimes orthographic) frustum; its row holds the position,
// the world rotation and the frustum.
CameraCase RandomCamera(std::mt19937& kRng, bool bOrtho, bool bSymmetric)
{
    std::uniform_real_distribution<float> kPos(-50.0f, 50.0f);
    std::uniform_real_distribution<float> kAngle(-3.0f, 3.0f);
    std::uniform_real_distribution<float> kSide(0.2f, 1.5f);
    CameraCase kCase;
    kCase.m_spCamera = new NiCamera;
    NiCamera& kCamera = *kCase.m_spCamera;
    kCamera.SetTranslation(kPos(kRng), kPos(kRng), kPos(kRng));
    kCamera.m_localRotate.FromEulerAnglesXYZ(kAngle(kRng), kAngle(kRng), kAngle(kRng));
    // Right and top are positive while left and bottom are negative, so the frustum has a width
    // and a height and the script's divisions by r-l and t-b are defined.
    const float fRight = kSide(kRng), fTop = kSide(kRng);
    const float fLeft = bSymmetric ? -fRight : -kSide(kRng);
    const float fBottom = bSymmetric ? -fTop : -kSide(kRng);
    // A perspective near distance lies between 0.7 and 2.0, since zero would collapse the depth
    // row of the projection. An orthographic camera may start at 0.
    const float fNear = bOrtho ? 0.0f : 0.5f + kSide(kRng);
    kCamera.SetViewFrustum(NiViewVolume(fLeft, fRight, fTop, fBottom, fNear, fNear + 100.0f, bOrtho));
    // The row below is filled from the world position and rotation, so the update has to come
    // first. Reading them back also keeps the Euler angle convention out of the comparison.
    kCamera.RunUpdate(0.0f, false);
    const NiVec3& kE = kCamera.GetWorldLocation();
    kCase.m_kRow = {kE.x, kE.y, kE.z};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Stored row by row, as the script's reshape expects. It then takes columns 0, 1 and 2
            // as the direction, up and right axes.
            kCase.m_kRow.push_back(kCamera.m_worldRotate.GetEntry(r, c));
        }
    }
    const NiViewVolume& kF = kCamera.GetViewFrustum();
    kCase.m_kRow.insert(kCase.m_kRow.end(),
                        {kF.m_fLeft, kF.m_fRight, kF.m_fTop, kF.m_fBottom, kF.m_fNear, kF.m_fFar, bOrtho ? 1.0 : 0.0});
    return kCase;
}

// Shared by both scripts: the view and projection matrices of a camera row.
const char* const kCameraPython = R"(
import sys, numpy as np
def camera(v):
    E = np.array(v[0:3]); M = np.array(v[3:12]).reshape(3, 3)
    l, r, t, b, n, f = v[12:18]; ortho = v[18] > 0.5
    D, U, R = M[:, 0], M[:, 1], M[:, 2]
    V = np.eye(4); V[0, :3] = R; V[1, :3] = U; V[2, :3] = D; V[:3, 3] = -V[:3, :3] @ E
    if ortho:
        P = np.array([[2/(r-l), 0, 0, -(r+l)/(r-l)], [0, 2/(t-b), 0, -(t+b)/(t-b)],
                      [0, 0, 1/(f-n), -n/(f-n)], [0, 0, 0, 1]])
    else:
        P = np.array([[2/(r-l), 0, -(r+l)/(r-l), 0], [0, 2/(t-b), -(t+b)/(t-b), 0],
                      [0, 0, f/(f-n), -n*f/(f-n)], [0, 0, 1, 0]])
    return V, P, (l, r, t, b, n, f, ortho)
)";

TEST(CameraReference, ClipMatrixAndFrustumPlanesMatchNumpy)
{
    std::mt19937 kRng(29);
    std::uniform_real_distribution<float> kOffset(-120.0f, 120.0f);
    std::vector<CameraCase> kCases;
    std::vector<NiVec3> kPoints;
    std::vector<std::vector<double>> kRows;
    for (int i = 0; i < kCaseCount; ++i) {
        // The two remainders give all four combinations within six cases: i = 0 is orthographic
        // and symmetric, 1 perspective and off-centre, 2 perspective and symmetric, 3 orthographic
        // and off-centre.
        kCases.push_back(RandomCamera(kRng, i % 3 == 0, i % 2 == 0));
        // The offset reaches 120 units along an axis while the far plane lies 100 beyond the near
        // one, so points can fall on either side of the planes.
        const NiVec3 kPoint = kCases.back().m_spCamera->GetWorldLocation() +
                              NiVec3(kOffset(kRng), kOffset(kRng), kOffset(kRng));
        kPoints.push_back(kPoint);
        std::vector<double> kRow = kCases.back().m_kRow;
        kRow.insert(kRow.end(), {kPoint.x, kPoint.y, kPoint.z});
        kRows.push_back(kRow);
    }
    // For a row of 22 inputs the script prints 22 outputs: the 16 entries of P @ V row by row,
    // then six values that are positive inside the frustum. Those six must stay in the order of
    // the camera's plane indices: near, far, left, right, top, bottom.
    const auto kRef = RunPythonReference(std::string(kCameraPython) + R"(
for line in open(sys.argv[1]):
    v = list(map(float, line.split()))
    V, P, (l, r, t, b, n, f, ortho) = camera(v)
    p = np.append(np.array(v[19:22]), 1.0)
    xc, yc, zc = (V @ p)[:3]
    if ortho:
        inside = [zc - n, f - zc, xc - l, r - xc, t - yc, yc - b]
    else:
        inside = [zc - n, f - zc, xc - l*zc, r*zc - xc, t*zc - yc, yc - b*zc]
    print(' '.join(repr(x) for x in list((P @ V).flatten()) + inside))
)", kRows);
    ASSERT_EQ(kRef.size(), kCases.size()) << "numpy is needed at " GAME_TEST_PYTHON;
    for (size_t i = 0; i < kCases.size(); ++i) {
        SCOPED_TRACE(i);
        const NiCamera& kCamera = *kCases[i].m_spCamera;
        ASSERT_EQ(kRef[i].size(), 22u);
        const auto& aafMatrix = kCamera.GetWorldToCameraMatrix();
        for (int e = 0; e < 16; ++e) {
            // The tolerance is absolute near zero and grows with the entry: a reference of 50
            // allows 2e-4 * 51, about 0.01.
            EXPECT_NEAR(aafMatrix[e / 4][e % 4], kRef[i][e], 2e-4 * (1.0 + std::fabs(kRef[i][e])));
        }
        for (uint32_t uiPlane = 0; uiPlane < NiCamera::MAX_PLANES; ++uiPlane) {
            const double dInside = kRef[i][16 + uiPlane];
            const float fDistance = kCamera.GetFrustumPlane(uiPlane).Distance(kPoints[i]);
            // The script's values for the slanted side planes are not divided by the length of the
            // plane normal, so signs are compared instead of distances. Points within 0.01 of a
            // plane are left out, because rounding could flip the sign there.
            if (std::fabs(dInside) > 1e-2) {
                EXPECT_EQ(fDistance > 0.0f, dInside > 0.0) << "plane " << uiPlane;
            }
        }
        // Near and far planes are unit and measure depth directly.
        EXPECT_NEAR(kCamera.GetFrustumPlane(NiCamera::NEAR_PLANE).Distance(kPoints[i]), kRef[i][16], 1e-3);
    }
}

TEST(CameraReference, PickingRaysPassThroughTheirPixels)
{
    std::mt19937 kRng(31);
    std::uniform_int_distribution<int> kPixelX(0, 639), kPixelY(0, 479);
    ObjectRef<RecordingRenderer> spRenderer = new RecordingRenderer;
    std::vector<std::vector<double>> kRows;
    std::vector<CameraCase> kCases;
    for (int i = 0; i < kCaseCount; ++i) {
        // Out of four cases, 0 is orthographic, 1 and 3 are symmetric perspective and 2 is
        // off-centre perspective.
        kCases.push_back(RandomCamera(kRng, i % 4 == 0, i % 4 == 0 || i % 2 == 1));
        NiCamera& kCamera = *kCases.back().m_spCamera;
        kCamera.SetRenderer(spRenderer);
        // The order is left, right, top, bottom, with the vertical axis pointing up, so this
        // covers the whole window.
        kCamera.SetViewPort({0.0f, 1.0f, 1.0f, 0.0f});
        const int iX = kPixelX(kRng), iY = kPixelY(kRng);
        NiVec3 kOrigin, kDir;
        ASSERT_TRUE(kCamera.WindowPointToRay(iX, iY, kOrigin, kDir));
        EXPECT_NEAR(kDir.Length(), 1.0f, 1e-5f);
        // A correct ray projects to the same pixel at any depth in front of the camera, so one
        // point 20 units along it is enough.
        const NiVec3 kOnRay = kOrigin + kDir * 20.0f;
        std::vector<double> kRow = kCases.back().m_kRow;
        // The last two numbers are the pixel as fractions of the window, with y flipped because
        // window rows count downwards. Pixel (160, 120) gives 0.25 and 0.75, which the script
        // turns into -0.5 and 0.5. The divisors must equal the renderer's window size.
        kRow.insert(kRow.end(), {kOnRay.x, kOnRay.y, kOnRay.z, double(iX) / 640.0, 1.0 - double(iY) / 480.0});
        kRows.push_back(kRow);
    }
    const auto kRef = RunPythonReference(std::string(kCameraPython) + R"(
for line in open(sys.argv[1]):
    v = list(map(float, line.split()))
    V, P, _ = camera(v)
    h = P @ V @ np.append(np.array(v[19:22]), 1.0)
    u, w = v[22], v[23]
    print(h[0] / h[3], 2 * u - 1, h[1] / h[3], 2 * w - 1)
)", kRows);
    ASSERT_EQ(kRef.size(), kCases.size());
    for (size_t i = 0; i < kRef.size(); ++i) {
        ASSERT_EQ(kRef[i].size(), 4u);
        EXPECT_NEAR(kRef[i][0], kRef[i][1], 1e-3) << i;
        EXPECT_NEAR(kRef[i][2], kRef[i][3], 1e-3) << i;
    }
}

TEST(Camera, ViewportEdgesAndOutsidePoints)
{
    ObjectRef<NiCamera> spCamera = new NiCamera;
    spCamera->SetViewPort({0.25f, 0.75f, 0.5f, 0.0f});
    NiVec3 kOrigin, kDir;
    // Without a renderer there is no window size to scale the pixel by, so the call has to return
    // false.
    EXPECT_FALSE(spCamera->WindowPointToRay(10, 10, kOrigin, kDir));
    ObjectRef<RecordingRenderer> spRenderer = new RecordingRenderer;
    spRenderer->m_uiWidth = 400;
    spRenderer->m_uiHeight = 200;
    spCamera->SetRenderer(spRenderer);
    // In a 400 by 200 window this viewport spans x from 100 to 300 and y from 100 to 200. The
    // first two pixels are opposite corners and count as inside; the others are one pixel beyond
    // an edge.
    struct {
        int x, y;
        bool bInside;
    } const akPixels[] = {{100, 200, true}, {300, 100, true}, {99, 150, false}, {301, 150, false}, {200, 99, false}};
    for (const auto& kPixel : akPixels) {
        EXPECT_EQ(spCamera->WindowPointToRay(kPixel.x, kPixel.y, kOrigin, kDir), kPixel.bInside)
            << kPixel.x << "," << kPixel.y;
    }
    spRenderer->m_uiWidth = 0;
    EXPECT_FALSE(spCamera->WindowPointToRay(200, 150, kOrigin, kDir));
}

TEST(Camera, ProjectedSizeAndScreenRect)
{
    ObjectRef<NiCamera> spCamera = new NiCamera;
    spCamera->SetViewFrustum(NiViewVolume(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 101.0f, false));
    float fX = 0.0f, fY = 0.0f;
    // This sphere lies beside the camera at depth 0, where a division by depth has no result, so
    // both sizes become the largest float.
    spCamera->ProjectedSize(NiSphere(NiVec3(0, 5, 0), 1.0f), fX, fY);
    EXPECT_EQ(fX, 3.4028235e38f);
    EXPECT_EQ(fY, 3.4028235e38f);
    spCamera->ProjectedSize(NiSphere(NiVec3(10, 0, 0), 1.0f), fX, fY);
    // The diameter 2 over the view width at depth 10, which is 1 * 10, gives 0.2.
    EXPECT_NEAR(fX, 0.2f, 1e-6f);

    NiVec3 kMin, kMax;
    spCamera->SphereToScreenRect(NiSphere(NiVec3(11, 0, 0), 1.0f), kMin, kMax);
    // The sides use the depth of the centre, 2 / 11. Depth runs linearly from near 1 to far 101,
    // so the sphere's reach from 10 to 12 becomes 0.09 to 0.11.
    EXPECT_NEAR(kMin.x, -2.0f / 11.0f, 1e-5f);
    EXPECT_NEAR(kMax.x, 2.0f / 11.0f, 1e-5f);
    EXPECT_NEAR(kMin.y, -2.0f / 11.0f, 1e-5f);
    EXPECT_NEAR(kMin.z, 0.09f, 1e-5f);
    EXPECT_NEAR(kMax.z, 0.11f, 1e-5f);
    // Behind the camera: the whole screen.
    spCamera->SphereToScreenRect(NiSphere(NiVec3(-5, 0, 0), 1.0f), kMin, kMax);
    EXPECT_EQ(kMin.x, -1.0f);
    EXPECT_EQ(kMax.y, 1.0f);
    EXPECT_EQ(kMin.z, 0.0f);
}

TEST(Camera, LookAtTurnsTheDirectionOrRefuses)
{
    ObjectRef<NiCamera> spCamera = new NiCamera;
    spCamera->SetTranslation(0, 0, 10);
    spCamera->RunUpdate(0.0f, false);
    ASSERT_TRUE(spCamera->LookAt(NiVec3(0, 0, 0), NiVec3(0, 1, 0)));
    // No RunUpdate stands between LookAt and these reads, so the turn must already show in the
    // world axes.
    EXPECT_NEAR(spCamera->GetWorldDirection().z, -1.0f, 1e-6f);
    EXPECT_NEAR(spCamera->GetWorldUpVector().y, 1.0f, 1e-6f);
    const NiMat3x3 kBefore = spCamera->m_localRotate;
    // Looking at the camera's own position gives no direction, and in the next call the up vector
    // is parallel to the view, so no right axis can be formed. Both must leave the rotation as it
    // was.
    EXPECT_FALSE(spCamera->LookAt(NiVec3(0, 0, 10), NiVec3(0, 1, 0)));
    EXPECT_FALSE(spCamera->LookAt(NiVec3(0, 0, 0), NiVec3(0, 0, 1)));
    EXPECT_TRUE(spCamera->m_localRotate.Equals(kBefore));
}

}  // namespace
