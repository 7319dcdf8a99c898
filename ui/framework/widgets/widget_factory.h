/*
 * Declares the abstract interface through which composite widgets create child controls by
 * template name, each handed over as a unique_ptr that the caller then owns. VerticalScrollbar's
 * constructor, for one, builds its gutter, arrows and thumb this way, and its methods test the
 * pointers before use.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "ui/framework/core/ui_geometry.h"

// Forward declarations suffice for these signatures, but code that destroys a returned pointer
// needs the complete type from that widget's header.
class Button;
class FullResizeImage;
class HorizontalResizeButton;
class HorizontalResizeImage;
class Icon;
class ImageArea;
class Menu;
class UITemplateStore;
class UIWindowBase;
class VerticalResizeImage;
class VerticalScrollbar;
struct DataStoreColor;
struct DataStoreText;
struct IconBindings;

// What composite widgets build their parts with (the scroll bar and frame of
// a list, the buttons of a scroll bar, the icons of a tree): each part comes
// from the named template, or is none (after a log line) when the template is
// missing. The templates, fonts and textures a widget reads itself are looked
// up in Templates().
class WidgetFactory {
public:
    virtual ~WidgetFactory() = default;

    virtual const UITemplateStore& Templates() const = 0;

    // The window and the two value pointers may be null: the scroll bar passes null for them and
    // handles the clicks on its arrows itself.
    virtual std::unique_ptr<Button> CreateButton(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                                 const char* pcLabel, UIWindowBase* pkWindow, uint32_t uiAlignment,
                                                 int iLabelAlignment, DataStoreText* pkTextValue,
                                                 DataStoreColor* pkColorValue) = 0;
    virtual std::unique_ptr<HorizontalResizeImage> CreateHorizontalResizeImage(const char* pcTemplate, int iControlId,
                                                                               UIPoint kPosition, int iWidth,
                                                                               uint32_t uiAlignment,
                                                                               UIWindowBase* pkWindow) = 0;
    // The height is a starting value: the scroll bar later changes it with SetSize on both its
    // gutter and its thumb.
    virtual std::unique_ptr<VerticalResizeImage> CreateVerticalResizeImage(const char* pcTemplate, int iControlId,
                                                                           UIPoint kPosition, int iHeight,
                                                                           uint32_t uiAlignment) = 0;
    // Height comes before width here; both are int, so swapped arguments compile without
    // complaint.
    virtual std::unique_ptr<FullResizeImage> CreateFullResizeImage(const char* pcTemplate, int iControlId,
                                                                   UIPoint kPosition, int iHeight, int iWidth,
                                                                   uint32_t uiAlignment) = 0;
    virtual std::unique_ptr<ImageArea> CreateImageArea(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                                       uint32_t uiAlignment) = 0;
    // No width is taken, since VerticalScrollbar reads it from its template.
    virtual std::unique_ptr<VerticalScrollbar> CreateVerticalScrollbar(const char* pcTemplate, int iControlId,
                                                                       UIPoint kPosition, int iHeight) = 0;
    // Unlike in CreateButton, the alignment comes before the label and the window.
    virtual std::unique_ptr<HorizontalResizeButton>
    CreateHorizontalResizeButton(const char* pcTemplate, int iControlId, UIPoint kPosition, int iWidth,
                                 uint32_t uiAlignment, const char* pcLabel, UIWindowBase* pkWindow, int iLabelAlignment,
                                 DataStoreText* pkTextValue, DataStoreColor* pkColorValue) = 0;
    // Position comes before the control id, the reverse of the other creators.
    virtual std::unique_ptr<Menu> CreateMenu(const char* pcTemplate, UIPoint kPosition, int iControlId,
                                             UIWindowBase* pkListener) = 0;
    virtual std::unique_ptr<Icon> CreateIcon(const char* pcTemplate, int iControlId, UIPoint kPosition, int iIconId,
                                             const char* pcLabel, UIWindowBase* pkWindow, const IconBindings& kBindings,
                                             bool bShowLabel, uint32_t uiAlignment, int iClickEvent) = 0;

protected:
    // Protected copying keeps callers from copying or assigning just the base part of a factory
    // through this interface.
    WidgetFactory() = default;
    WidgetFactory(const WidgetFactory&) = default;
    WidgetFactory& operator=(const WidgetFactory&) = default;
};
