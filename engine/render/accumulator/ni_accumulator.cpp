/*
 * An open pass is marked by the stored camera alone, which EndPass resets to null.
 */
#include "engine/render/accumulator/ni_accumulator.h"

NI_IMPLEMENT_CLASS(NiAccumulator, NiObject)

bool NiAccumulator::BeginPass(NiCamera* pkCamera)
{
    if (m_pkCamera) {
        return false;
    }
    m_pkCamera = pkCamera;
    return true;
}

void NiAccumulator::EndPass() { m_pkCamera = nullptr; }
