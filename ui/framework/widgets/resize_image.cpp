/*
 * Builds the picture of a control that grows by tiling: the end pieces keep their size, and the
 * part between them is repeated and cut to fit. A rebuild has a fixed order: ClearPieces, then
 * AddPiece or AddRow for the layout, then Submit, which joins neighbouring pieces into fewer quads
 * and hands those to the polygon that Draw paints. Pieces are stored in screen coordinates, so a
 * move shifts the stored rectangles without a new layout, while a new size lays the pieces out
 * again. The templates are held by reference and must outlive the images.
 */
#include "ui/framework/widgets/resize_image.h"

#include <algorithm>

#include "ui/framework/draw/texel_repeat.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/templates/template_records.h"

namespace {

// The quads a resize image's polygon starts with.
constexpr int kInitialPieces = 30;

// The pieces of a row or column of iLength: the first end's, the repeats
// that fill it up to the last end (of iLastEnd) and the last end's.
int PiecesAlong(int iLength, int iFirstEnd, int iRepeat, int iLastEnd)
{
    const int iRemaining = iLength - iFirstEnd;
    // Rounds the repeats up, as the last one may be cut: a length of 100 with ends of 10 and a
    // repeat of 30 leaves 80 to fill, so (80 + 29) / 30 = 3 repeats and 5 pieces in all. The
    // condition is the one the filling loops use, so the count matches what they add.
    return 2 + (iRepeat > 0 && iRemaining > iLastEnd ? (iRemaining - iLastEnd + iRepeat - 1) / iRepeat : 0);
}

}  // namespace

ResizeImage::ResizeImage(UIPoint kPosition, UITexture* pkTexture, int iControlId, int iWidth, int iHeight,
                         uint32_t uiAlignment, UIWindowBase* pkWindow)
    : UIControl(kPosition, iControlId, iWidth, iHeight, uiAlignment, pkWindow),
      m_spQuads(new ScreenQuad(kInitialPieces, pkTexture)),
      m_spTexture(pkTexture)
{
}

// The header only declares UITexture; here its full type is known when m_spTexture is destroyed.
ResizeImage::~ResizeImage() = default;

// iPieces only reserves room, so a wrong count costs a reallocation and nothing else. The drawn
// lists are emptied later, by JoinPieces.
void ResizeImage::ClearPieces(int iPieces)
{
    m_kScreenRects.clear();
    m_kTexturePixels.clear();
    m_kScreenRects.reserve(static_cast<size_t>(iPieces));
    m_kTexturePixels.reserve(static_cast<size_t>(iPieces));
}

// The offsets are relative to the control, but the stored rectangle is on the screen: with an
// origin of 100, a position of 20 and iDx 10 the left edge is 130. The result is tied to the
// origin and position at the time of the call, so Move has to follow later changes. Both
// rectangles get the same size, one texel to a pixel.
void ResizeImage::AddPiece(int iDx, int iDy, UIPoint kTexture, int iWidth, int iHeight)
{
    const float fLeft = static_cast<float>(GetScreenOrigin().x + GetPosition().x + iDx);
    const float fTop = static_cast<float>(GetScreenOrigin().y + GetPosition().y + iDy);
    m_kScreenRects.push_back(UIFloatRect{fTop, fLeft, fTop + static_cast<float>(iHeight), fLeft + static_cast<float>(iWidth)});
    m_kTexturePixels.push_back(UIRect{kTexture.y, kTexture.x, kTexture.y + iHeight, kTexture.x + iWidth});
}

UIFloatRect ResizeImage::TextureCoords(const UIRect& kTexels) const
{
    // A missing texture or a size of 0 divides by 1 instead of 0. With a width of 256, texel
    // column 64 becomes 0.25.
    const float fW = m_spTexture && m_spTexture->GetWidth() ? static_cast<float>(m_spTexture->GetWidth()) : 1.0f;
    const float fH = m_spTexture && m_spTexture->GetHeight() ? static_cast<float>(m_spTexture->GetHeight()) : 1.0f;
    return UIFloatRect{static_cast<float>(kTexels.top) / fH, static_cast<float>(kTexels.left) / fW,
                       static_cast<float>(kTexels.bottom) / fH, static_cast<float>(kTexels.right) / fW};
}

// Edges are compared for exact equality, which works because AddPiece makes them from whole
// numbers, and a float holds those exactly up to 2^24. kRect must lie to the right of the drawn
// quad or below it; the opposite order is not recognised.
bool ResizeImage::Join(size_t d, const UIFloatRect& kRect, const UIRect& kTexels, bool bAlongX)
{
    UIFloatRect& kDrawn = m_kDrawnRects[d];
    UIRect& kShown = m_kDrawnTexels[d];
    // Both show the same texels from the same first row and column; the
    // joined quad shows the larger of the two rectangles stretched.
    const bool bNeighbours =
        bAlongX ? kDrawn.top == kRect.top && kDrawn.bottom == kRect.bottom && kDrawn.right == kRect.left &&
                      kShown.top == kTexels.top && kShown.bottom == kTexels.bottom && kShown.left == kTexels.left
                : kDrawn.left == kRect.left && kDrawn.right == kRect.right && kDrawn.bottom == kRect.top &&
                      kShown.left == kTexels.left && kShown.right == kTexels.right && kShown.top == kTexels.top;
    if (!bNeighbours)
        return false;
    // Cut repeats show fewer texels than whole ones. Joining a piece with columns 5 to 25 to a
    // quad with columns 5 to 35 keeps 5 to 35, and that whole range is what has to repeat.
    UIRect kLarger = kShown;
    (bAlongX ? kLarger.right : kLarger.bottom) =
        bAlongX ? std::max(kShown.right, kTexels.right) : std::max(kShown.bottom, kTexels.bottom);
    // Nothing has been changed yet, so a refusal leaves the drawn quad as it was and the caller
    // keeps the piece as a quad of its own.
    if (!TexelsRepeat(kLarger, bAlongX))
        return false;
    (bAlongX ? kDrawn.right : kDrawn.bottom) = bAlongX ? kRect.right : kRect.bottom;
    kShown = kLarger;
    return true;
}

bool ResizeImage::TexelsRepeat(const UIRect& kTexels, bool bAlongX)
{
    // The direction is part of the key because the same rectangle can repeat along one axis and
    // not along the other.
    if (!m_kLastRepeat || m_kLastRepeat->texels != kTexels || m_kLastRepeat->alongX != bAlongX)
        m_kLastRepeat = RepeatAnswer{kTexels, bAlongX, TexelsRepeatAlong(m_spTexture, kTexels, bAlongX)};
    return m_kLastRepeat->repeats;
}

// The laid out pieces stay untouched; only the drawn lists are rebuilt from them. Repeats of 30,
// 30 and 20 pixels can end up as one quad 80 wide.
void ResizeImage::JoinPieces()
{
    m_kDrawnRects.clear();
    m_kDrawnTexels.clear();
    // The texture's texels may have changed since the last join.
    m_kLastRepeat.reset();
    // Along x first: each row's pieces are added left to right.
    for (size_t i = 0; i < m_kScreenRects.size(); ++i) {
        // Only the newest quad is tried, since the left neighbour of a piece is the one added just
        // before it.
        if (m_kDrawnRects.empty() || !Join(m_kDrawnRects.size() - 1, m_kScreenRects[i], m_kTexturePixels[i], true)) {
            m_kDrawnRects.push_back(m_kScreenRects[i]);
            m_kDrawnTexels.push_back(m_kTexturePixels[i]);
        }
    }
    // Then along y: a quad joins the one of an earlier row right above it.
    // The pieces tile the image without overlapping, so the order in which
    // they are drawn does not matter.
    size_t uiKept = 0;
    // Compacts the lists in place: uiKept never passes i, so a kept quad is written only to a slot
    // that has already been read. The search runs from the latest kept quad backwards.
    for (size_t i = 0; i < m_kDrawnRects.size(); ++i) {
        bool bJoined = false;
        for (size_t d = uiKept; d-- > 0 && !bJoined;)
            bJoined = Join(d, m_kDrawnRects[i], m_kDrawnTexels[i], false);
        if (!bJoined) {
            m_kDrawnRects[uiKept] = m_kDrawnRects[i];
            m_kDrawnTexels[uiKept] = m_kDrawnTexels[i];
            ++uiKept;
        }
    }
    m_kDrawnRects.resize(uiKept);
    m_kDrawnTexels.resize(uiKept);
    // The coordinates wait until both passes are done, because a join can still enlarge the texels
    // of a quad.
    m_kDrawnCoords.clear();
    for (const UIRect& kTexels : m_kDrawnTexels)
        m_kDrawnCoords.push_back(TextureCoords(kTexels));
}

// For a total of 100 with ends of 10 and a repeat of 30, the middles are 30, 30 and 20 wide and
// the right end starts at 90. When there is nothing to fill, the right end follows the left one
// directly, so a total smaller than both ends gives a row wider than iTotalWidth.
void ResizeImage::AddRow(int iY, int iHeight, int iTotalWidth, UIPoint kLeft, int iLeftWidth, UIPoint kRepeat,
                         int iRepeatWidth, UIPoint kRight, int iRightWidth)
{
    AddPiece(0, iY, kLeft, iLeftWidth, iHeight);
    int x = iLeftWidth;
    int iRemaining = iTotalWidth - iLeftWidth;
    // A repeat width of 0 or less cannot fill anything.
    while (iRepeatWidth > 0 && iRemaining > iRightWidth) {
        const int w = std::min(iRepeatWidth, iRemaining - iRightWidth);
        AddPiece(x, iY, kRepeat, w, iHeight);
        x += w;
        iRemaining -= w;
    }
    AddPiece(x, iY, kRight, iRightWidth, iHeight);
}

// Call it after the last piece has been added: the quads are copied from the joined lists, not
// from the pieces. A null pkColor sets no colour. The control's alpha is applied last, on top of
// the freshly added quads.
void ResizeImage::Submit(const NiRGBA* pkColor)
{
    JoinPieces();
    m_spQuads->Clear();
    m_spQuads->AddQuads(m_kDrawnRects.data(), m_kDrawnCoords.data(), GetDrawnCount());
    if (pkColor)
        m_spQuads->SetColorRange(m_spQuads->GetCapacity(), *pkColor, 0);
    m_spQuads->SetAlpha(GetAlpha());
}

void ResizeImage::Draw(UIOverlay* pkOverlay) { m_spQuads->Draw(pkOverlay); }

void ResizeImage::ApplyAlpha(float fAlpha) { m_spQuads->SetAlpha(fAlpha); }

// Shifts the pieces and the drawn quads alike, so the two lists stay in step. Texels and
// neighbours do not change in a move, so no new join is needed and only the rectangles are sent to
// the polygon.
void ResizeImage::Move(UIPoint kDelta)
{
    for (std::vector<UIFloatRect>* pkRects : {&m_kScreenRects, &m_kDrawnRects}) {
        for (UIFloatRect& kRect : *pkRects) {
            kRect.left += static_cast<float>(kDelta.x);
            kRect.right += static_cast<float>(kDelta.x);
            kRect.top += static_cast<float>(kDelta.y);
            kRect.bottom += static_cast<float>(kDelta.y);
        }
    }
    m_spQuads->SetQuadRects(0, m_kDrawnRects.data(), GetDrawnCount());
}

// The delta is measured from the stored origin, so this must run before the new origin is stored;
// afterwards the delta would be zero. ApplyPosition depends on the old position in the same way.
void ResizeImage::ApplyScreenOrigin(UIPoint kOrigin) { Move(kOrigin - GetScreenOrigin()); }

void ResizeImage::ApplyPosition(UIPoint kPosition) { Move(kPosition - GetPosition()); }

HorizontalResizeImage::HorizontalResizeImage(UIPoint kPosition, const HorizontalResizeImageTemplate& kTemplate,
                                             UITexture* pkTexture, int iControlId, int iWidth, uint32_t uiAlignment,
                                             UIWindowBase* pkWindow)
    : ResizeImage(kPosition, pkTexture, iControlId, iWidth, kTemplate.height, uiAlignment, pkWindow),
      m_kTemplate(kTemplate)
{
    Rebuild(iWidth, kTemplate.height);
}

// The pieces take their height from the template; iHeight only sets the height of the hit
// rectangle.
void HorizontalResizeImage::Rebuild(int iWidth, int iHeight)
{
    const HorizontalResizeImageTemplate& t = m_kTemplate;
    ClearPieces(PiecesAlong(iWidth, t.leftWidth, t.repeatWidth, t.rightWidth));
    AddRow(0, t.height, iWidth, t.left, t.leftWidth, t.repeat, t.repeatWidth, t.right, t.rightWidth);
    Submit(&m_kColor);
    SetHitRect(UIRect{0, 0, iHeight, iWidth});
}

void HorizontalResizeImage::ApplySize(UISize kSize)
{
    // A change of height alone is ignored, as the pieces would come out the same.
    if (kSize.width != GetWidth())
        Rebuild(kSize.width, kSize.height);
}

void HorizontalResizeImage::Refresh()
{
    // ApplySize skips an unchanged width, so the width goes one up and back: 120, 121, 120. The
    // second step leaves pieces laid out for the real size.
    const UISize kSize = GetSize();
    SetSize(UISize{kSize.width + 1, kSize.height});
    SetSize(kSize);
}

// Below this width the two ends no longer fit side by side.
int HorizontalResizeImage::GetMinWidth() const { return m_kTemplate.leftWidth + m_kTemplate.rightWidth; }

void HorizontalResizeImage::SetColor(const NiRGBA& kColor)
{
    m_kColor = kColor;
    GetQuads()->SetColorRange(GetQuads()->GetCapacity(), kColor, 0);
}

VerticalResizeImage::VerticalResizeImage(UIPoint kPosition, const VerticalResizeImageTemplate& kTemplate,
                                         UITexture* pkTexture, int iControlId, int iHeight, uint32_t uiAlignment)
    : ResizeImage(kPosition, pkTexture, iControlId, kTemplate.width, iHeight, uiAlignment, nullptr),
      m_kTemplate(kTemplate)
{
    Rebuild(kTemplate.width, iHeight);
}

// The same filling as AddRow, turned on its side with one piece to a row. The pieces take their
// width from the template; iWidth only reaches the hit rectangle.
void VerticalResizeImage::Rebuild(int iWidth, int iHeight)
{
    const VerticalResizeImageTemplate& t = m_kTemplate;
    ClearPieces(PiecesAlong(iHeight, t.topHeight, t.repeatHeight, t.bottomHeight));
    AddPiece(0, 0, t.top, t.width, t.topHeight);
    int y = t.topHeight;
    int iRemaining = iHeight - t.topHeight;
    while (t.repeatHeight > 0 && iRemaining > t.bottomHeight) {
        // The last repeat is cut so that the bottom piece ends exactly at iHeight.
        const int h = std::min(t.repeatHeight, iRemaining - t.bottomHeight);
        AddPiece(0, y, t.repeat, t.width, h);
        y += h;
        iRemaining -= h;
    }
    AddPiece(0, y, t.bottom, t.width, t.bottomHeight);
    Submit(nullptr);
    SetHitRect(UIRect{0, 0, iHeight, iWidth});
}

void VerticalResizeImage::ApplySize(UISize kSize)
{
    if (kSize.height != GetHeight())
        Rebuild(kSize.width, kSize.height);
}

void VerticalResizeImage::Refresh()
{
    // The height changes here, since that is the side ApplySize compares.
    const UISize kSize = GetSize();
    SetSize(UISize{kSize.width, kSize.height + 1});
    SetSize(kSize);
}

int VerticalResizeImage::GetMinHeight() const { return m_kTemplate.topHeight + m_kTemplate.bottomHeight; }

FullResizeImage::FullResizeImage(UIPoint kPosition, const FullResizeImageTemplate& kTemplate, UITexture* pkTexture,
                                 int iControlId, int iWidth, int iHeight, uint32_t uiAlignment)
    : ResizeImage(kPosition, pkTexture, iControlId, iWidth, iHeight, uiAlignment, nullptr), m_kTemplate(kTemplate)
{
    Rebuild(iWidth, iHeight);
}

void FullResizeImage::Rebuild(int iWidth, int iHeight)
{
    const FullResizeImageTemplate& t = m_kTemplate;
    // Every row has the same number of pieces, so the total is a product: 5 across and 4 down make
    // 20.
    ClearPieces(PiecesAlong(iWidth, t.leftWidth, t.middleWidth, t.rightWidth) *
                PiecesAlong(iHeight, t.topHeight, t.middleHeight, t.bottomHeight));
    AddRow(0, t.topHeight, iWidth, t.topLeft, t.leftWidth, t.topMiddle, t.middleWidth, t.topRight, t.rightWidth);
    int y = t.topHeight;
    int iRemaining = iHeight - t.topHeight;
    // Middle rows are cut in height just as AddRow cuts the middles in width, so the bottom row
    // ends at iHeight when the top and bottom rows fit.
    while (t.middleHeight > 0 && iRemaining > t.bottomHeight) {
        const int h = std::min(t.middleHeight, iRemaining - t.bottomHeight);
        AddRow(y, h, iWidth, t.middleLeft, t.leftWidth, t.middleMiddle, t.middleWidth, t.middleRight, t.rightWidth);
        y += h;
        iRemaining -= h;
    }
    AddRow(y, t.bottomHeight, iWidth, t.bottomLeft, t.leftWidth, t.bottomMiddle, t.middleWidth, t.bottomRight,
           t.rightWidth);
    Submit(nullptr);
}

// Either side can change the layout, so there is no comparison with the old size.
void FullResizeImage::ApplySize(UISize kSize) { Rebuild(kSize.width, kSize.height); }

void FullResizeImage::Refresh()
{
    const UISize kSize = GetSize();
    SetSize(UISize{kSize.width + 1, kSize.height});
    SetSize(kSize);
}

int FullResizeImage::GetMinHeight() const { return m_kTemplate.topHeight + m_kTemplate.bottomHeight; }

int FullResizeImage::GetMinWidth() const { return m_kTemplate.leftWidth + m_kTemplate.rightWidth; }

void FullResizeImage::SetColor(const NiRGBA& kColor) { GetQuads()->SetColorRange(GetQuads()->GetCapacity(), kColor, 0); }
