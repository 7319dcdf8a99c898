// Stream forms of the math values: little-endian floats in a fixed order.

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/math/ni_plane_eq.h"
#include "engine/core/math/ni_point2.h"
#include "engine/core/math/ni_quat.h"
#include "engine/core/math/ni_sphere.h"
#include "engine/core/math/ni_vec3.h"
#include "engine/core/math/ni_view_volume.h"
#include "engine/core/math/ni_xform.h"
#include "engine/core/stream/ni_object_stream.h"

// The order of the calls is the stored format, so it must stay the same as in Write; this holds
// for each Read and Write pair below.
void NiVec3::Read(NiObjectStream& kStream)
{
    kStream.Read(x);
    kStream.Read(y);
    kStream.Read(z);
}

void NiVec3::Write(NiObjectStream& kStream) const
{
    kStream.Write(x);
    kStream.Write(y);
    kStream.Write(z);
}

void NiPoint2::Read(NiObjectStream& kStream)
{
    kStream.Read(u);
    kStream.Read(v);
}

void NiPoint2::Write(NiObjectStream& kStream) const
{
    kStream.Write(u);
    kStream.Write(v);
}

void NiColor::Read(NiObjectStream& kStream)
{
    kStream.Read(r);
    kStream.Read(g);
    kStream.Read(b);
}

void NiColor::Write(NiObjectStream& kStream) const
{
    kStream.Write(r);
    kStream.Write(g);
    kStream.Write(b);
}

// Alpha comes last, so the first three floats are laid out like an NiColor.
void NiRGBA::Read(NiObjectStream& kStream)
{
    kStream.Read(r);
    kStream.Read(g);
    kStream.Read(b);
    kStream.Read(a);
}

void NiRGBA::Write(NiObjectStream& kStream) const
{
    kStream.Write(r);
    kStream.Write(g);
    kStream.Write(b);
    kStream.Write(a);
}

void NiMat3x3::Read(NiObjectStream& kStream)
{
    // Goes row by row: entries 00, 01, 02, then 10 and onward.
    for (auto& row : m_afEntry) {
        for (float& fEntry : row) {
            kStream.Read(fEntry);
        }
    }
}

void NiMat3x3::Write(NiObjectStream& kStream)
{
    // Snapping before the loop keeps memory and stream in agreement: an entry of 5e-9 becomes 0 in
    // both. This is why Write is not const.
    SnapTinyEntries();
    for (const auto& row : m_afEntry) {
        for (float fEntry : row) {
            kStream.Write(fEntry);
        }
    }
}

// Thirteen floats in all: nine for the rotation, three for the translation, one for the scale.
void NiXform::Read(NiObjectStream& kStream)
{
    m_kRotate.Read(kStream);
    m_kTranslate.Read(kStream);
    kStream.Read(m_fScale);
}

// Not const because writing the rotation may snap its tiny entries.
void NiXform::Write(NiObjectStream& kStream)
{
    m_kRotate.Write(kStream);
    m_kTranslate.Write(kStream);
    kStream.Write(m_fScale);
}

// The scalar part w comes before x, y and z.
void NiQuat::Read(NiObjectStream& kStream)
{
    kStream.Read(w);
    kStream.Read(x);
    kStream.Read(y);
    kStream.Read(z);
}

void NiQuat::Write(NiObjectStream& kStream)
{
    // Runs on the quaternion itself, so this Write cannot be const either.
    SnapTinyComponents();
    kStream.Write(w);
    kStream.Write(x);
    kStream.Write(y);
    kStream.Write(z);
}

// Four floats, the centre first and the radius last.
void NiSphere::Read(NiObjectStream& kStream)
{
    m_kCenter.Read(kStream);
    kStream.Read(m_fRadius);
}

void NiSphere::Write(NiObjectStream& kStream) const
{
    m_kCenter.Write(kStream);
    kStream.Write(m_fRadius);
}

void NiPlaneEq::Read(NiObjectStream& kStream)
{
    m_kNormal.Read(kStream);
    kStream.Read(m_fConstant);
}

void NiPlaneEq::Write(NiObjectStream& kStream) const
{
    m_kNormal.Write(kStream);
    kStream.Write(m_fConstant);
}

// Six floats followed by one byte; top is stored before bottom.
void NiViewVolume::Read(NiObjectStream& kStream)
{
    kStream.Read(m_fLeft);
    kStream.Read(m_fRight);
    kStream.Read(m_fTop);
    kStream.Read(m_fBottom);
    kStream.Read(m_fNear);
    kStream.Read(m_fFar);
    // The flag travels as a byte and any nonzero value means true, so a stored 7 loads as true and
    // is written back as 1.
    uint8_t ucOrtho = 0;
    kStream.Read(ucOrtho);
    m_bOrtho = ucOrtho != 0;
}

void NiViewVolume::Write(NiObjectStream& kStream) const
{
    kStream.Write(m_fLeft);
    kStream.Write(m_fRight);
    kStream.Write(m_fTop);
    kStream.Write(m_fBottom);
    kStream.Write(m_fNear);
    kStream.Write(m_fFar);
    // Writes exactly 0 or 1, fixing the flag's size at one byte whatever size bool has.
    kStream.Write(static_cast<uint8_t>(m_bOrtho ? 1 : 0));
}
