/*
 * Combines translation, rotation, scale and centre into a 3 x 3 matrix stored by rows.
 * Constructors compute it at once; setters and Read only mark it stale, and GetMatrix recomputes
 * it on demand. Streaming and comparison use the parts alone, since the matrix is derived from
 * them.
 */
#include "engine/core/property/ni_texture_transform.h"

#include <cmath>

#include "engine/core/stream/ni_object_stream.h"

NiTextureTransform::NiTextureTransform() { ComputeMatrix(); }

NiTextureTransform::NiTextureTransform(const NiPoint2& kTranslate, float fRotate, const NiPoint2& kScale,
                                       const NiPoint2& kCenter, uint32_t uiMethod)
    : m_kTranslate(kTranslate), m_fRotate(fRotate), m_kScale(kScale), m_kCenter(kCenter), m_uiMethod(uiMethod)
{
    ComputeMatrix();
}

// Not const, because it may refresh the stored matrix. The pointer refers to memory inside this
// object, so a later recomputation changes what it shows.
const float* NiTextureTransform::GetMatrix()
{
    if (m_bMatrixStale)
        ComputeMatrix();
    return m_afMatrix;
}

void NiTextureTransform::ComputeMatrix()
{
    float c = std::cos(m_fRotate), s = std::sin(m_fRotate);
    float tx = m_kTranslate.u, ty = m_kTranslate.v;
    float sx = m_kScale.u, sy = m_kScale.v;
    float cx = m_kCenter.u, cy = m_kCenter.v;
    // Method 0 scales about the origin, translates, then rotates about the centre. With scale 2,
    // centre 0.5 and nothing else, element 2 is 0.5 + (0 - 0.5) = 0, so u = 0.5 maps to 1.
    if (m_uiMethod == 0) {
        m_afMatrix[0] = c * sx;
        m_afMatrix[1] = -s * sy;
        m_afMatrix[2] = cx + c * (tx - cx) - s * (ty - cy);
        m_afMatrix[3] = s * sx;
        m_afMatrix[4] = c * sy;
        m_afMatrix[5] = cy + s * (tx - cx) + c * (ty - cy);
    } else if (m_uiMethod == 1) {
        m_afMatrix[0] = c * sx;
        m_afMatrix[1] = s * sx;
        m_afMatrix[2] = cx + sx * (c * (-tx - cx) + s * (ty - cy));
        m_afMatrix[3] = -s * sy;
        m_afMatrix[4] = c * sy;
        m_afMatrix[5] = cy + sy * (c * (ty - cy) - s * (-tx - cx));
    }
    // A method above 1 leaves the previous matrix in place, which is the identity on a new object.
    if (m_uiMethod <= 1) {
        m_afMatrix[6] = 0.0f;
        m_afMatrix[7] = 0.0f;
        m_afMatrix[8] = 1.0f;
    }
    m_bMatrixStale = false;
}

void NiTextureTransform::Read(NiObjectStream& kStream)
{
    m_kTranslate.Read(kStream);
    m_kScale.Read(kStream);
    kStream.Read(m_fRotate);
    kStream.Read(m_uiMethod);
    m_kCenter.Read(kStream);
    m_bMatrixStale = true;
}

void NiTextureTransform::Write(NiObjectStream& kStream) const
{
    m_kTranslate.Write(kStream);
    m_kScale.Write(kStream);
    kStream.Write(m_fRotate);
    kStream.Write(m_uiMethod);
    m_kCenter.Write(kStream);
}

bool NiTextureTransform::Matches(const NiTextureTransform& kOther) const
{
    return m_kTranslate == kOther.m_kTranslate && m_fRotate == kOther.m_fRotate && m_kScale == kOther.m_kScale &&
           m_uiMethod == kOther.m_uiMethod && m_kCenter == kOther.m_kCenter;
}
