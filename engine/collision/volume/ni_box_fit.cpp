/*
 * Fits an oriented box to a point cloud by principal component analysis. FitPoints takes the mean,
 * builds the scatter matrix around it, uses its eigenvectors as axes and then measures the points
 * along each axis. FitToPoints screens the input and wraps the result in a new volume that the
 * caller owns.
 */
#include <algorithm>

#include "engine/collision/volume/ni_box_bv.h"

void NiBoxShape::FitPoints(uint16_t usCount, const NiVec3* pkPoints)
{
    NiVec3 kMean = pkPoints[0];
    for (uint16_t i = 1; i < usCount; ++i)
        kMean += pkPoints[i];
    kMean *= 1.0f / float(usCount);

    float afSum[6] = {};  // xx, xy, xz, yy, yz, zz
    for (uint16_t i = 0; i < usCount; ++i) {
        const NiVec3 d = pkPoints[i] - kMean;
        afSum[0] += d.x * d.x;
        afSum[1] += d.x * d.y;
        afSum[2] += d.x * d.z;
        afSum[3] += d.y * d.y;
        afSum[4] += d.y * d.z;
        afSum[5] += d.z * d.z;
    }
    // The sums are not divided by the count: that would scale the eigenvalues but leave the
    // eigenvectors, the only result used, as they are.
    const NiMat3x3 kCovariance(afSum[0], afSum[1], afSum[2], afSum[1], afSum[3], afSum[4], afSum[2], afSum[4],
                               afSum[5]);
    float afEigenvalue[3];
    NiMat3x3 kEigenvectors;
    kCovariance.EigenSolveSymmetric(afEigenvalue, kEigenvectors);

    m_kCenter = kMean;
    for (int k = 0; k < 3; ++k) {
        m_akAxis[k] = kEigenvectors.GetColumn(k);
        // Starting from point 0 makes a single point give zero extents.
        float fMin = (pkPoints[0] - kMean).Dot(m_akAxis[k]);
        float fMax = fMin;
        for (uint16_t i = 1; i < usCount; ++i) {
            const float fProjection = (pkPoints[i] - kMean).Dot(m_akAxis[k]);
            fMin = std::min(fMin, fProjection);
            fMax = std::max(fMax, fProjection);
        }
        // Projections are measured from the mean, not from the moving centre, so the three shifts
        // are independent. A range of -1 to 3 shifts the centre by 1 and gives extent 2.
        m_kCenter += (0.5f * (fMin + fMax)) * m_akAxis[k];
        m_afExtent[k] = 0.5f * (fMax - fMin);
    }
}

NiBoxBV* NiBoxBV::FitToPoints(uint16_t usCount, const NiVec3* pkPoints)
{
    // FitPoints reads point 0 and divides by the count, so it needs at least one point.
    if (usCount == 0 || !pkPoints)
        return nullptr;
    NiBoxShape kFitted;
    kFitted.FitPoints(usCount, pkPoints);
    NiBoxBV* pkBox = new NiBoxBV;
    pkBox->SetBox(kFitted);
    return pkBox;
}
