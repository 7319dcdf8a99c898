/*
 * Collects the start and stop functions of the engine's libraries and runs them on request. The
 * static anchors at file scope fill the table and the main library's hooks during static
 * initialisation; NiStartEngine and NiStopEngine then walk what was collected. Registration order
 * therefore decides both the start and the stop order.
 */
#include "engine/start/ni_engine_start.h"

#include "engine/anim/library/ni_animation_library.h"
#include "engine/anim/particle/ni_particle_library.h"
#include "engine/collision/library/ni_collision_library.h"
#include "engine/core/portal/ni_portal_library.h"
#include "engine/start/ni_engine_log.h"
#include "engine/start/ni_main_library.h"
#include "engine/dx9/library/ni_dx9_library.h"

namespace {

struct LibraryTable {
    NiLibraryFunction m_apfnStart[kNiMaxLibraries] = {};
    NiLibraryFunction m_apfnStop[kNiMaxLibraries] = {};
    unsigned m_uiCount = 0;
    NiLibraryFunction m_pfnStartHook = nullptr;
    NiLibraryFunction m_pfnStopHook = nullptr;
};

// A function-local table is built on first call, so an anchor in another source file can register
// before this file's statics are set up.
LibraryTable& Libraries()
{
    static LibraryTable kTable;
    return kTable;
}

// These start as constant zeros before any constructor runs, so the anchors below can count on
// them.
unsigned guiMainUses = 0;
unsigned guiDX9Uses = 0;
unsigned guiParticleUses = 0;
unsigned guiPortalUses = 0;
unsigned guiCollisionUses = 0;
unsigned guiAnimationUses = 0;

// The anchors in the order the libraries are registered: the main library
// fills the hooks, the others the table.
struct EngineAnchors {
    // Members are built before this body, in the order declared, so the DX9 pair is registered
    // first and the animation pair last. Moving a member changes the start order.
    EngineAnchors()
    {
        if (guiMainUses++ == 0)
            NiSetEngineHooks(NiMainLibraryStart, NiMainLibraryStop);
    }
    NiLibraryAnchor m_kDX9{guiDX9Uses, NiDX9LibraryStart, NiDX9LibraryStop};
    NiLibraryAnchor m_kParticle{guiParticleUses, NiParticleLibraryStart, NiParticleLibraryStop};
    NiLibraryAnchor m_kPortal{guiPortalUses, NiPortalLibraryStart, NiPortalLibraryStop};
    NiLibraryAnchor m_kCollision{guiCollisionUses, NiCollisionLibraryStart, NiCollisionLibraryStop};
    NiLibraryAnchor m_kAnimation{guiAnimationUses, NiAnimationLibraryStart, NiAnimationLibraryStop};
};

const EngineAnchors gkEngineAnchors;

}  // namespace

NiLibraryAnchor::NiLibraryAnchor(unsigned& uiUseCount, NiLibraryFunction pfnStart, NiLibraryFunction pfnStop)
{
    if (uiUseCount++ == 0)
        NiRegisterLibrary(pfnStart, pfnStop);
}

bool NiRegisterLibrary(NiLibraryFunction pfnStart, NiLibraryFunction pfnStop)
{
    LibraryTable& kTable = Libraries();
    // The sixteenth pair goes into slot 15; with the count at 16 the table is left unchanged.
    if (kTable.m_uiCount >= kNiMaxLibraries)
        return false;
    kTable.m_apfnStart[kTable.m_uiCount] = pfnStart;
    kTable.m_apfnStop[kTable.m_uiCount] = pfnStop;
    ++kTable.m_uiCount;
    return true;
}

void NiSetEngineHooks(NiLibraryFunction pfnStart, NiLibraryFunction pfnStop)
{
    Libraries().m_pfnStartHook = pfnStart;
    Libraries().m_pfnStopHook = pfnStop;
}

unsigned NiGetLibraryCount() { return Libraries().m_uiCount; }

void NiStartEngine()
{
    NiEngineLogStartUp();
    LibraryTable& kTable = Libraries();
    // Null functions are skipped here and in the stop, so a library may register only one of the
    // pair.
    if (kTable.m_pfnStartHook)
        kTable.m_pfnStartHook();
    for (unsigned i = 0; i < kTable.m_uiCount; ++i)
        if (kTable.m_apfnStart[i])
            kTable.m_apfnStart[i]();
}

void NiStopEngine()
{
    LibraryTable& kTable = Libraries();
    // The order is not reversed: a stop function cannot rely on libraries registered before it.
    // The main library goes last, so what it set up is still there for the others.
    for (unsigned i = 0; i < kTable.m_uiCount; ++i)
        if (kTable.m_apfnStop[i])
            kTable.m_apfnStop[i]();
    if (kTable.m_pfnStopHook)
        kTable.m_pfnStopHook();
    NiEngineLogShutDown();
}
