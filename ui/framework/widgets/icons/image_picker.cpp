/*
 * Shows a picture divided into square cells and moves an indicator over the cell the user picks.
 * Presses and drags turn a point into a cell through CellAt, and Select then stores that cell,
 * moves the indicator and informs the window. Changes of origin and of position both end in Place,
 * which gives the picture and the indicator the same screen corner before the cell offset is added
 * to the indicator.
 */
#include "ui/framework/widgets/icons/image_picker.h"

#include <algorithm>

#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/image_area.h"
#include "ui/framework/widgets/widget_factory.h"

namespace {

constexpr int kPictureId = 100;
constexpr int kIndicatorId = 200;

}  // namespace

// Both images get a zero position, because Place and PlaceIndicator put them on the screen by
// their origin alone.
ImagePicker::ImagePicker(UIPoint kPosition, const ImagePickerTemplate& kTemplate, WidgetFactory& kFactory,
                         int iControlId, uint32_t uiAlignment, const char* pcBackground, UIWindowBase* pkWindow)
    : UIControl(kPosition, iControlId, kTemplate.width, kTemplate.height, uiAlignment, pkWindow),
      m_spPicture(kFactory.CreateImageArea(pcBackground, kPictureId, UIPoint{}, 0)),
      m_spIndicator(kFactory.CreateImageArea(kTemplate.indicatorTemplate.c_str(), kIndicatorId, UIPoint{}, 0)),
      m_iBorder(kTemplate.borderSize),
      m_iCellSize(kTemplate.cellSize)
{
    if (m_iCellSize > 0) {
        // Only whole cells count: a width of 210 with a border of 4 and a cell size of 32 gives
        // (210 - 8) / 32 = 6 columns. A picker smaller than its borders gets 0 rather than a
        // negative count.
        m_iRows = std::max(0, (kTemplate.height - 2 * m_iBorder) / m_iCellSize);
        m_iColumns = std::max(0, (kTemplate.width - 2 * m_iBorder) / m_iCellSize);
    }
    // The rectangle is given as top, left, bottom, right, so the height comes before the width.
    SetHitRect(UIRect{0, 0, GetHeight(), GetWidth()});
}

ImagePicker::~ImagePicker() = default;

bool ImagePicker::CellAt(UIPoint kPoint, int& iRow, int& iColumn) const
{
    // Both counts stay 0 when the cell size is not positive, so this test also guards the
    // divisions below.
    if (m_iRows < 1 || m_iColumns < 1)
        return false;
    // The cells are found with twice the border, but drawn with it once.
    iColumn = std::clamp((kPoint.x - 2 * m_iBorder) / m_iCellSize, 0, m_iColumns - 1);
    iRow = std::clamp((kPoint.y - 2 * m_iBorder) / m_iCellSize, 0, m_iRows - 1);
    return true;
}

void ImagePicker::PlaceIndicator(UIPoint kScreenTopLeft)
{
    if (!m_spIndicator)
        return;
    // With a border of 4 and a cell size of 32, column 2 starts 4 + 2 * 32 = 68 to the right of
    // the corner.
    m_spIndicator->SetScreenOrigin(kScreenTopLeft + UIPoint{m_iBorder + m_iSelectedColumn * m_iCellSize,
                                                            m_iBorder + m_iSelectedRow * m_iCellSize});
}

void ImagePicker::Select(int iRow, int iColumn)
{
    m_iSelectedRow = iRow;
    m_iSelectedColumn = iColumn;
    // The cell is stored before the window is told, so a handler that reads the selected row and
    // column gets the new ones.
    PlaceIndicator(GetScreenOrigin() + GetPosition());
    if (UIWindowBase* pkWindow = GetWindow())
        pkWindow->OnControlClicked(this);
}

bool ImagePicker::OnLeftButtonDown(UIPoint kPoint)
{
    int iRow = 0;
    int iColumn = 0;
    if (!m_spIndicator || !CellAt(kPoint, iRow, iColumn))
        return false;
    Select(iRow, iColumn);
    // Set after Select, so IsPressed does not yet report this press while the window handles the
    // click.
    m_bPressed = true;
    return true;
}

void ImagePicker::OnMouseMove(UIPoint kPoint)
{
    if (kPoint.x < 0 || kPoint.x > GetWidth() || kPoint.y < 0 || kPoint.y > GetHeight() || !m_bPressed ||
        !m_spIndicator)
        return;
    int iRow = 0;
    int iColumn = 0;
    // A drag calls the window only when the cell changes, whereas a press on the selected cell
    // calls it again.
    if (CellAt(kPoint, iRow, iColumn) && (iRow != m_iSelectedRow || iColumn != m_iSelectedColumn))
        Select(iRow, iColumn);
}

void ImagePicker::OnButtonUp(UIPoint) { m_bPressed = false; }

void ImagePicker::Draw(UIOverlay* pkOverlay)
{
    if (m_spPicture)
        m_spPicture->Draw(pkOverlay);
    if (m_spIndicator)
        m_spIndicator->Draw(pkOverlay);
}

void ImagePicker::Refresh()
{
    if (m_spPicture)
        m_spPicture->Refresh();
    if (m_spIndicator)
        m_spIndicator->Refresh();
}

void ImagePicker::ApplyAlpha(float fAlpha)
{
    if (m_spPicture)
        m_spPicture->SetAlpha(fAlpha);
    if (m_spIndicator)
        m_spIndicator->SetAlpha(fAlpha);
}

void ImagePicker::Place(UIPoint kScreenTopLeft)
{
    if (m_spPicture)
        m_spPicture->SetScreenOrigin(kScreenTopLeft);
    PlaceIndicator(kScreenTopLeft);
}

void ImagePicker::ApplyScreenOrigin(UIPoint kOrigin) { Place(kOrigin + GetPosition()); }

void ImagePicker::ApplyPosition(UIPoint kPosition) { Place(GetScreenOrigin() + kPosition); }
