/*
 * Gathers where the frame's sets of quads land on the screen and works out which of them later
 * opaque quads hide. After Reset, each set opens with NoteDraw, and the NoteBounds and NoteOpaque
 * calls that follow belong to it; Decide then turns these notes into the covered flags and
 * occluders that the queries read. A place is an index into m_kPlaces, so comparing two places
 * compares their draw order.
 */
#include "ui/framework/draw/screen_quad_cover.h"

#include <algorithm>
#include <cmath>

#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "ui/framework/draw/screen_occlusion.h"
#include "ui/framework/draw/ui_overlay.h"

namespace {

// The side of a cell of the screen, in pixels.
constexpr int kCell = 16;
constexpr int kReservedPlaces = 4096;
// The least area, in pixels, of an opaque quad that other quads are cut by.
constexpr float kOccluderArea = 32.0f * 32.0f;

// Clamps before converting, since a float too large for an int has no defined conversion. iHigh
// itself is allowed because callers also use the result as an exclusive end.
int ClampCell(float fCell, int iHigh) { return static_cast<int>(std::clamp(fCell, 0.0f, static_cast<float>(iHigh))); }

}  // namespace

void ScreenQuadCover::Reset()
{
    // Frame zero marks sets of quads never measured.
    if (++m_uiFrame == 0)
        m_uiFrame = 1;
    // Clearing keeps the capacity, so the reservation happens once and not every frame.
    if (m_kPlaces.capacity() < kReservedPlaces) {
        m_kPlaces.reserve(kReservedPlaces);
        m_kOpaque.reserve(kReservedPlaces);
    }
    m_kPlaces.clear();
    m_kOpaque.clear();
    m_kOccluders.clear();
}

ScreenQuadPlace ScreenQuadCover::NoteDraw(int iLayer)
{
    Place kPlace;
    kPlace.layer = iLayer;
    m_kPlaces.push_back(kPlace);
    return ScreenQuadPlace{m_uiFrame, static_cast<int>(m_kPlaces.size()) - 1};
}

void ScreenQuadCover::NoteOpaque(const UIFloatRect& kRect, int iQuad)
{
    // The quad belongs to the place noted last; before the first NoteDraw there is none, and the
    // quad is dropped.
    if (!m_kPlaces.empty())
        m_kOpaque.push_back(Opaque{kRect, static_cast<int>(m_kPlaces.size()) - 1, iQuad});
}

void ScreenQuadCover::NoteBounds(const UIFloatRect& kRect)
{
    if (m_kPlaces.empty())
        return;
    Place& kPlace = m_kPlaces.back();
    // The first extent is copied, as growing the default rectangle could take in area no quad
    // touches.
    if (!kPlace.hasBounds) {
        kPlace.bounds = kRect;
        kPlace.hasBounds = true;
        return;
    }
    GrowToInclude(kPlace.bounds, kRect);
}

void ScreenQuadCover::Decide(UIOverlay& kOverlay, const ScreenOcclusion& kOcclusion)
{
    // Cleared up front so that the early return below leaves every set drawn.
    for (Place& kPlace : m_kPlaces)
        kPlace.covered = false;
    m_kOccluders.clear();
    for (const Opaque& kOpaque : m_kOpaque) {
        const UIFloatRect& kR = kOpaque.rect;
        // A 32 by 32 quad just qualifies, while one of 100 by 10 does not, though it may still
        // cover cells. Pushing in m_kOpaque's order keeps the places ascending, as the binary
        // search in ScreenQuadTrim::BeginSet needs.
        if ((kR.right - kR.left) * (kR.bottom - kR.top) >= kOccluderArea &&
            !kOcclusion.IsHidden(m_kPlaces[static_cast<size_t>(kOpaque.place)].layer))
            m_kOccluders.push_back(kOpaque);
    }
    auto* pkRenderer = NiDynamicCast<NiDX9Renderer>(kOverlay.GetRenderer());
    IDirect3DDevice9* pkDevice = pkRenderer ? pkRenderer->GetD3DDevice() : nullptr;
    D3DVIEWPORT9 kViewport{};
    if (m_kOpaque.empty() || !pkDevice || !SUCCEEDED(pkDevice->GetViewport(&kViewport)))
        return;
    // Rounded up so a partial last cell counts: a viewport 1080 high from 0 gives 68 rows.
    m_iCellsAcross = static_cast<int>((kViewport.X + kViewport.Width + kCell - 1) / kCell);
    m_iCellsDown = static_cast<int>((kViewport.Y + kViewport.Height + kCell - 1) / kCell);
    CoverCells(kOcclusion);
    for (size_t i = 0; i < m_kPlaces.size(); ++i) {
        Place& kPlace = m_kPlaces[i];
        kPlace.covered = kPlace.hasBounds && CellsCoveredAfter(kPlace.bounds, static_cast<int>(i));
    }
}

void ScreenQuadCover::CoverCells(const ScreenOcclusion& kOcclusion)
{
    // -1 is below every place, so an untouched cell covers nothing.
    m_kCellCover.assign(static_cast<size_t>(m_iCellsAcross) * static_cast<size_t>(m_iCellsDown), -1);
    for (const Opaque& kOpaque : m_kOpaque) {
        if (kOcclusion.IsHidden(m_kPlaces[static_cast<size_t>(kOpaque.place)].layer))
            continue;
        const UIFloatRect& kR = kOpaque.rect;
        // Rounds inward: an opaque quad from 10 to 50 covers cells 1 and 2 only, pixels 16 to 48.
        const int x0 = ClampCell(std::ceil(kR.left / kCell), m_iCellsAcross);
        const int x1 = ClampCell(std::floor(kR.right / kCell), m_iCellsAcross);
        const int y0 = ClampCell(std::ceil(kR.top / kCell), m_iCellsDown);
        const int y1 = ClampCell(std::floor(kR.bottom / kCell), m_iCellsDown);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                int& iCover = m_kCellCover[static_cast<size_t>(y * m_iCellsAcross + x)];
                iCover = std::max(iCover, kOpaque.place);
            }
    }
}

bool ScreenQuadCover::CellsCoveredAfter(const UIFloatRect& kBounds, int iPlace) const
{
    // Rounds outward, the opposite of CoverCells: bounds from 10 to 50 touch cells 0 to 3, and all
    // four must be covered.
    const int x0 = ClampCell(std::floor(kBounds.left / kCell), m_iCellsAcross);
    const int x1 = ClampCell(std::ceil(kBounds.right / kCell), m_iCellsAcross);
    const int y0 = ClampCell(std::floor(kBounds.top / kCell), m_iCellsDown);
    const int y1 = ClampCell(std::ceil(kBounds.bottom / kCell), m_iCellsDown);
    if (x0 >= x1 || y0 >= y1)
        return false;
    // An equal place does not count, so a set is never hidden by its own opaque quads.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (m_kCellCover[static_cast<size_t>(y * m_iCellsAcross + x)] <= iPlace)
                return false;
    return true;
}

bool ScreenQuadCover::IsCovered(const ScreenQuadPlace& kPlace) const
{
    if (!IsMeasured(kPlace))
        return false;
    return m_kPlaces[static_cast<size_t>(kPlace.index)].covered;
}

const UIFloatRect* ScreenQuadCover::GetBounds(const ScreenQuadPlace& kPlace) const
{
    if (!IsMeasured(kPlace))
        return nullptr;
    const Place& kMeasured = m_kPlaces[static_cast<size_t>(kPlace.index)];
    // Points into m_kPlaces, so it holds only until the next NoteDraw or Reset.
    return kMeasured.hasBounds ? &kMeasured.bounds : nullptr;
}
