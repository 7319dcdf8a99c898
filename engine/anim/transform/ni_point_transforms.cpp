/*
 * Applies one transform to arrays of points or vectors through two function pointers. The pointers
 * start at the plain loops, so calls work before any selection; NiSelectTransformRoutines detects
 * the processor once, then sets both to the unrolled loops or back to the plain ones. The pointers
 * and the detected kind are globals without locking, so selection must not run while another
 * thread transforms.
 */
#include "engine/anim/transform/ni_point_transforms.h"

#include "engine/anim/library/ni_animation_library.h"

namespace {

void TransformPointsPlain(uint16_t usCount, const NiVec3* pkIn, NiVec3* pkOut, const NiXform& kXform)
{
    for (uint16_t i = 0; i < usCount; ++i)
        pkOut[i] = kXform.m_kRotate.Apply(pkIn[i]) * kXform.m_fScale + kXform.m_kTranslate;
}

void RotateVectorsPlain(uint16_t usCount, const NiVec3* pkIn, NiVec3* pkOut, const NiXform& kXform)
{
    for (uint16_t i = 0; i < usCount; ++i)
        pkOut[i] = kXform.m_kRotate.Apply(pkIn[i]);
}

// The scale folded into the rotation before the loop.
void TransformPointsUnrolled(uint16_t usCount, const NiVec3* pkIn, NiVec3* pkOut, const NiXform& kXform)
{
    // s(Rv) + t equals (sR)v + t, so the matrix is scaled once instead of every result. With an
    // identity rotation, scale 2, translation x 1 and v.x 3, both point routines give x = 7.
    const NiMat3x3 kM = kXform.m_kRotate.Scaled(kXform.m_fScale);
    const auto& m = kM.m_afEntry;
    const NiVec3& t = kXform.m_kTranslate;
    for (uint16_t i = 0; i < usCount; ++i) {
        const NiVec3& v = pkIn[i];
        pkOut[i] = NiVec3(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + t.x,
                          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + t.y,
                          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + t.z);
    }
}

void RotateVectorsUnrolled(uint16_t usCount, const NiVec3* pkIn, NiVec3* pkOut, const NiXform& kXform)
{
    const auto& m = kXform.m_kRotate.m_afEntry;
    for (uint16_t i = 0; i < usCount; ++i) {
        const NiVec3& v = pkIn[i];
        pkOut[i] = NiVec3(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z);
    }
}

NiPointTransformRoutine gpfnTransformPoints = TransformPointsPlain;
NiPointTransformRoutine gpfnRotateVectors = RotateVectorsPlain;
int giProcessorKind = 0;
// Kind 0 is also a valid result of detection, so a separate flag tells whether it has run.
bool gbProcessorDetected = false;

// Tests run from the highest kind down and the first hit wins: a processor with SSE3 but not
// SSE4.1 gives 3. An x86 processor with none of the tested features gives 1, other platforms 0.
int DetectProcessorKind()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return 6;
    if (__builtin_cpu_supports("avx"))
        return 5;
    if (__builtin_cpu_supports("sse4.1"))
        return 4;
    if (__builtin_cpu_supports("sse3"))
        return 3;
    if (__builtin_cpu_supports("sse2"))
        return 2;
    return 1;
#else
    return 0;
#endif
}

}  // namespace

void TransformPoints(uint16_t usCount, const NiVec3* pkIn, NiVec3* pkOut, const NiXform& kXform)
{
    gpfnTransformPoints(usCount, pkIn, pkOut, kXform);
}

void RotateVectors(uint16_t usCount, const NiVec3* pkIn, NiVec3* pkOut, const NiXform& kXform)
{
    gpfnRotateVectors(usCount, pkIn, pkOut, kXform);
}

int NiGetProcessorKind() { return giProcessorKind; }

void NiSelectTransformRoutines()
{
    if (!gbProcessorDetected) {
        giProcessorKind = DetectProcessorKind();
        gbProcessorDetected = true;
    }
    gpfnTransformPoints = TransformPointsPlain;
    gpfnRotateVectors = RotateVectorsPlain;
    // Kinds 1 to 6 share the unrolled routines; kind 0 keeps the plain ones just set.
    if (giProcessorKind >= 1 && giProcessorKind <= 6) {
        gpfnTransformPoints = TransformPointsUnrolled;
        gpfnRotateVectors = RotateVectorsUnrolled;
    }
}
