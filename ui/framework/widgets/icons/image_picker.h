#pragma once

#include <memory>

#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

class ImageArea;
class WidgetFactory;
struct ImagePickerTemplate;

// A picture cut into equal square cells with an indicator over the selected
// one; pressing or dragging over a cell selects it and tells the window.
class ImagePicker : public UIControl {
public:
    ImagePicker(UIPoint kPosition, const ImagePickerTemplate& kTemplate, WidgetFactory& kFactory, int iControlId,
                uint32_t uiAlignment, const char* pcBackground, UIWindowBase* pkWindow);
    ~ImagePicker() override;

    void Draw(UIOverlay* pkOverlay) override;
    void Refresh() override;
    bool OnLeftButtonDown(UIPoint kPoint) override;
    void OnMouseMove(UIPoint kPoint) override;
    void OnButtonUp(UIPoint kPoint) override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplyPosition(UIPoint kPosition) override;
    int GetControlType() const override { return CONTROL_TYPE_IMAGE_PICKER; }

    int GetSelectedRow() const { return m_iSelectedRow; }
    int GetSelectedColumn() const { return m_iSelectedColumn; }
    int GetRows() const { return m_iRows; }
    int GetColumns() const { return m_iColumns; }
    bool IsPressed() const { return m_bPressed; }
    ImageArea* GetIndicator() const { return m_spIndicator.get(); }

private:
    // Row and column under a control-local point; false when there are no cells.
    bool CellAt(UIPoint kPoint, int& iRow, int& iColumn) const;
    void Select(int iRow, int iColumn);
    void PlaceIndicator(UIPoint kScreenTopLeft);
    void Place(UIPoint kScreenTopLeft);

    std::unique_ptr<ImageArea> m_spPicture;
    std::unique_ptr<ImageArea> m_spIndicator;
    int m_iBorder;
    int m_iCellSize;
    int m_iRows = 0;
    int m_iColumns = 0;
    bool m_bPressed = false;
    int m_iSelectedRow = 0;
    int m_iSelectedColumn = 0;
};
