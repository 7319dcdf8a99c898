/*
 * Provides widget tests with templates built in memory and a window that logs its notifications,
 * so no template file has to be read. The templates refer to one another by name: bar names arrow,
 * gutter and thumb, which in turn name the sheet texture. A test builds widgets through factory,
 * which works on the same store, and RecordingWindow turns the callbacks they cause into strings
 * that can be compared in order.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "engine/render/texture/ni_source_texture.h"
#include "tests/ui/framework/support/fixed_font.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/templates/ui_template_store.h"

// A store of small part templates on one 64 by 64 texture "sheet": buttons
// "tab" (40 by 20) and "arrow" (16 by 16), the frame "frame", the row image
// "row", the scroll bar "bar" (16 wide) and the 8 by 10 font "font".
struct WidgetStore {
    WidgetStore()
    {
        const bool bPrecache = NiSourceTexture::GetPrecache();
        // Precaching is off just while the sheet is created; the earlier value is put back
        // afterwards because the setting is shared by the whole process.
        NiSourceTexture::SetPrecache(false);
        store.AddTexture("sheet", UITexture::CreateFromPixels(new NiPixelData(64, 64, NiPixelLayout::RGBA32, 1)));
        NiSourceTexture::SetPrecache(bPrecache);
        auto spFont = std::make_unique<FixedFont>(8, 10);
        // The address is taken before the move hands the font to the store; it is a borrowed
        // pointer and must not outlive the store.
        font = spFont.get();
        store.AddFont("font", std::move(spFont));
        AddButton("tab", 40, 20);
        AddButton("arrow", 16, 16);
        auto spFrame = std::make_unique<FullResizeImageTemplate>();
        // Three rows and three columns of 4 pixels add up to 12 by 12.
        spFrame->topHeight = spFrame->middleHeight = spFrame->bottomHeight = 4;
        spFrame->leftWidth = spFrame->middleWidth = spFrame->rightWidth = 4;
        CopyName32(spFrame->textureName, "sheet");
        store.AddTemplate<FullResizeImageTemplate>("frame", std::move(spFrame));
        auto spRow = std::make_unique<HorizontalResizeImageTemplate>();
        spRow->height = 10;
        spRow->leftWidth = spRow->repeatWidth = spRow->rightWidth = 4;
        CopyName32(spRow->textureName, "sheet");
        store.AddTemplate<HorizontalResizeImageTemplate>("row", std::move(spRow));
        // Gutter and thumb have the same measures: caps of 4 and a middle of 8, 4 + 8 + 4 = 16
        // high with one repeat.
        for (const char* pcName : {"gutter", "thumb"}) {
            auto spImage = std::make_unique<VerticalResizeImageTemplate>();
            spImage->width = 16;
            spImage->topHeight = spImage->bottomHeight = 4;
            spImage->repeatHeight = 8;
            CopyName32(spImage->textureName, "sheet");
            store.AddTemplate<VerticalResizeImageTemplate>(pcName, std::move(spImage));
        }
        auto spBar = std::make_unique<VerticalScrollbarTemplate>();
        // Both ends use the same 16 by 16 arrow, as wide as the bar itself.
        CopyName32(spBar->upButtonTemplate, "arrow");
        CopyName32(spBar->downButtonTemplate, "arrow");
        CopyName32(spBar->gutterVResizeTemplate, "gutter");
        CopyName32(spBar->thumbVResizeTemplate, "thumb");
        spBar->width = 16;
        store.AddTemplate<VerticalScrollbarTemplate>("bar", std::move(spBar));
    }

    void AddButton(const char* pcName, int iWidth, int iHeight)
    {
        auto spButton = std::make_unique<ButtonTemplate>();
        spButton->size = UIPoint{iWidth, iHeight};
        CopyName32(spButton->fontName, "font");
        CopyName32(spButton->textureName, "sheet");
        store.AddTemplate<ButtonTemplate>(pcName, std::move(spButton));
    }

    // The list "menu" (rows 56 by 16) and the combo box "combo": the "tab"
    // label button, the "arrow" and the list 2 pixels below them.
    void AddComboBox()
    {
        // Not called by the constructor: a test that needs the combo box asks for it. The
        // templates tab and arrow exist by then, so the combo's names can be found.
        auto spMenu = std::make_unique<MenuTemplate>();
        spMenu->width = 56;
        spMenu->height = 16;
        spMenu->labelLength = 32;
        CopyName32(spMenu->fontName, "font");
        CopyName32(spMenu->textureName, "sheet");
        CopyName32(spMenu->checkTextureName, "sheet");
        spMenu->checkTextureSize = UIPoint{8, 8};
        spMenu->highlit = UIPoint{0, 16};
        store.AddTemplate<MenuTemplate>("menu", std::move(spMenu));
        auto spCombo = std::make_unique<ComboBoxTemplate>();
        CopyName32(spCombo->labelButtonTemplate, "tab");
        CopyName32(spCombo->downButtonTemplate, "arrow");
        CopyName32(spCombo->menuTemplate, "menu");
        spCombo->menuOffset = UIPoint{0, 2};
        store.AddTemplate<ComboBoxTemplate>("combo", std::move(spCombo));
    }

    // Stands before factory, which is constructed from it and is destroyed first.
    UITemplateStore store;
    TemplateWidgetFactory factory{store};
    FixedFont* font = nullptr;
};

// A visible window that records the notifications its controls send.
class RecordingWindow : public UIWindowBase {
public:
    RecordingWindow(int iWidth = 400, int iHeight = 300) : UIWindowBase(7, iWidth, iHeight) { SetVisible(true); }

    void OnControlClick(UIControl* pkControl) override { Note("click", pkControl); }
    void OnControlRightClick(UIControl* pkControl) override { Note("right", pkControl); }
    void OnControlShiftRightClick(UIControl* pkControl) override { Note("shiftright", pkControl); }
    void OnControlSelectionChanged(UIControl* pkControl, int iIndex) override
    {
        Note("select " + std::to_string(iIndex), pkControl);
    }

    // Writes the event and the control id, as in "click 12" or "select 3 12"; a null control gives
    // -1.
    void Note(const std::string& kWhat, UIControl* pkControl)
    {
        notes.push_back(kWhat + " " + std::to_string(pkControl ? pkControl->GetControlId() : -1));
    }

    std::vector<std::string> notes;
};
