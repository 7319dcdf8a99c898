/*
 * Builds whole windows from XML templates and checks the controls that come out. A test writes the
 * XML into a folder, loads it into a template store and has the widget factory create the window
 * named "test". Controls are then looked up by the Controlid of their definition, and their type,
 * events and text are compared with the XML. Definitions that name an unknown template are part of
 * the input: they must leave their control out, write to the folder's log and still let the window
 * be built.
 */
#include <gtest/gtest.h>

#include <string>

#include "../core/recording_host.h"
#include "../support/template_folder.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/factory/control_factory.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/factory/ui_window.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/framework/widgets/gauges/scalar_label.h"
#include "ui/framework/widgets/gauges/status_bar.h"
#include "ui/framework/widgets/icons/dockable_icon.h"
#include "ui/framework/widgets/icons/icon.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/tree/tree_control.h"

namespace {

// Looks for the part at any position, so an expected message may stand among other log lines.
bool Contains(const std::string& kText, const std::string& kPart) { return kText.find(kPart) != std::string::npos; }

TEST(WidgetFactory, IconGaugeAndTreeDefinitionsBuildTheirControls)
{
    // The names given to the store are the ones that the status bar's Adaptername and the scalar
    // label's Adapter use below; they have to match.
    RecordingHost kHost;
    kHost.store.AddNumber("health", 100.0f, 40.0f);
    // The fraction matters: 11.97 has to show as 12 in the label, which cutting off the decimals
    // (11) would not give.
    kHost.store.AddNumber("level", 100.0f, 11.97f);
    TemplateFolder kFolder;
    // Definitions refer to templates by name. Three names have no template on purpose: "nope"
    // (icon 3), "gone" (dockable icon 11) and "nocompass" (compass 14). Number 9 is no control
    // here but the click event of check box 7.
    kFolder.Write("ui/uimain.xml", R"(<Root>
      <IconTemplate><Name>slot</Name><Size><X>32</X><Y>32</Y></Size><IconSize>1</IconSize></IconTemplate>
      <IconSetTemplate><Name>buffs</Name><IconTemplate>slot</IconTemplate><CellPadding>2</CellPadding></IconSetTemplate>
      <StatusBarTemplate><Name>bar</Name><Height>10</Height></StatusBarTemplate>
      <CheckBoxTemplate><Name>box</Name><Size><X>12</X><Y>12</Y></Size></CheckBoxTemplate>
      <TreeControlTemplate><Name>tree</Name><IconTemplate>slot</IconTemplate><CheckBoxTemplate>box</CheckBoxTemplate>
        <LinePadding>2</LinePadding></TreeControlTemplate>
      <WindowTemplate><Name>test</Name><Width>300</Width><Height>200</Height>
        <IconDef><Templatename>slot</Templatename><Controlid>1</Controlid><Iconid>5</Iconid><OnClickEvent>12</OnClickEvent></IconDef>
        <IconDef><Templatename>slot</Templatename><Controlid>2</Controlid><HideLabel>1</HideLabel></IconDef>
        <IconDef><Templatename>nope</Templatename><Controlid>3</Controlid></IconDef>
        <IconSetDef><Templatename>buffs</Templatename><Controlid>4</Controlid><Rows>1</Rows><Columns>3</Columns></IconSetDef>
        <StatusBarDef><Templatename>bar</Templatename><Controlid>5</Controlid><Adaptername>health</Adaptername>
          <Width>80</Width></StatusBarDef>
        <ScalarLabelDef><Controlid>6</Controlid><Adapter>level</Adapter><Data>Lv </Data><Width>50</Width>
          <Height>12</Height><Maxcharacters>20</Maxcharacters></ScalarLabelDef>
        <CheckBoxDef><Templatename>box</Templatename><Controlid>7</Controlid><OnClickEvent>9</OnClickEvent></CheckBoxDef>
        <TreeControlDef><Templatename>tree</Templatename><Controlid>8</Controlid><Width>200</Width><Height>100</Height></TreeControlDef>
        <DockableIconDef><Icontemplatename>slot</Icontemplatename><Controlid>10</Controlid></DockableIconDef>
        <DockableIconDef><Icontemplatename>gone</Icontemplatename><Controlid>11</Controlid></DockableIconDef>
        <IconGroupDef><Controlid>12</Controlid><Dimensions><X>90</X><Y>30</Y></Dimensions>
          <IconSlot><X>0</X><Y>0</Y></IconSlot><IconSlot><X>30</X><Y>0</Y></IconSlot></IconGroupDef>
        <FrameAnimDef><Controlid>13</Controlid><Dimensions><X>16</X><Y>16</Y></Dimensions><Maxframes>4</Maxframes></FrameAnimDef>
        <CompassControlDef><Templatename>nocompass</Templatename><Controlid>14</Controlid></CompassControlDef>
      </WindowTemplate></Root>)");
    UITemplateStore kStore;
    // The store has to be filled before the window is created, since the factory finds both the
    // window and its control templates there.
    kStore.LoadTemplateFile("uimain.xml", kFolder.Path("ui").c_str(), kFolder.Path("ui").c_str(), "", 1);
    // The factory is a temporary that ends with this statement, while the window is used to the
    // end of the test. The store is declared before the window and so outlives it.
    std::unique_ptr<UIWindow> spWindow = TemplateWidgetFactory(kStore).CreateWindow("test");
    // A window must come back although three of its definitions cannot be built.
    ASSERT_NE(spWindow, nullptr);

    Icon* pkIcon = ControlCast::AsIcon(spWindow->FindControlById(1));
    ASSERT_NE(pkIcon, nullptr);
    EXPECT_EQ(pkIcon->GetIconId(), 5);
    EXPECT_EQ(pkIcon->GetClickEvent(), 12);
    // The width of 32 agrees with the Size of the "slot" template; the definition itself gives no
    // size.
    EXPECT_EQ(pkIcon->GetPicture()->GetWidth(), 32u);
    // A definition whose template is unknown leaves no control under its id.
    EXPECT_EQ(spWindow->FindControlById(3), nullptr);
    EXPECT_EQ(spWindow->FindControlById(4)->GetControlType(), CONTROL_TYPE_ICON_SET);
    ASSERT_NE(ControlCast::AsStatusBar(spWindow->FindControlById(5)), nullptr);
    ScalarLabel* pkLevel = ControlCast::AsScalarLabel(spWindow->FindControlById(6));
    ASSERT_NE(pkLevel, nullptr);
    // The number is marked as changed by hand before Update, and the text is read only afterwards:
    // "Lv " comes from Data, and 12 from the stored 11.97.
    kHost.store.FindNumber("level")->changed = true;
    pkLevel->Update();
    EXPECT_EQ(pkLevel->GetLabel()->GetNarrowText(), "Lv 12");
    CheckBox* pkBox = ControlCast::AsCheckBox(spWindow->FindControlById(7));
    ASSERT_NE(pkBox, nullptr);
    EXPECT_EQ(pkBox->GetClickEvent(), 9);
    EXPECT_NE(ControlCast::AsTreeControl(spWindow->FindControlById(8)), nullptr);
    EXPECT_NE(ControlCast::AsDockableIcon(spWindow->FindControlById(10)), nullptr);
    // The dockable icon depends on its inner icon: with the template "gone" unknown, the outer
    // control is left out too.
    EXPECT_EQ(spWindow->FindControlById(11), nullptr);
    EXPECT_EQ(spWindow->FindControlById(12)->GetControlType(), CONTROL_TYPE_ICON_GROUP);
    EXPECT_EQ(spWindow->FindControlById(13)->GetControlType(), CONTROL_TYPE_FRAME_ANIM);
    // Control 5 was found as a status bar above, so the null here comes from the type check in the
    // cast and not from a missing control.
    EXPECT_EQ(ControlCast::AsIcon(spWindow->FindControlById(5)), nullptr);

    // The log is read once the window is built, so it holds the messages of every failed
    // definition.
    const std::string kLog = kFolder.Log();
    // One bad icon gives two messages, first for the template lookup and then for the control that
    // could not be built from it. The dockable icon below follows the same pattern.
    EXPECT_TRUE(Contains(kLog, "ERROR:  unable to find icon template 'nope'!\n"));
    EXPECT_TRUE(Contains(kLog, "ERROR:  couldn't construct icon 'nope' for window -1!\n"));
    EXPECT_TRUE(Contains(kLog, "ERROR:  unable to create icon 'gone' for dockable icon!\n"));
    EXPECT_TRUE(Contains(kLog, "ERROR:  couldn't construct dockable icon 11 for window -1!\n"));
    EXPECT_TRUE(Contains(kLog, "ERROR:  unable to find compass control template 'nocompass'!\n"));
}

// Every clickable definition hands both its events to its control, so
// that a click posts them.
TEST(WidgetFactory, ClickableDefinitionsTakeTheirClickAndShiftClickEvents)
{
    RecordingHost kHost;
    TemplateFolder kFolder;
    // The event numbers follow from the ids: control n has click event 20 + n and shift-click
    // event 30 + n. As no number occurs twice, swapped events or mixed-up controls fail the test.
    // The tags are spelled Onclickevent here and OnClickEvent in the test above, and both
    // spellings have to be read.
    kFolder.Write("ui/uimain.xml", R"(<Root>
      <ButtonTemplate><Name>plain</Name><Size><X>40</X><Y>16</Y></Size></ButtonTemplate>
      <CheckBoxTemplate><Name>box</Name><Size><X>12</X><Y>12</Y></Size></CheckBoxTemplate>
      <HorizontalResizeButtonTemplate><Name>header</Name><Height>18</Height></HorizontalResizeButtonTemplate>
      <WindowTemplate><Name>test</Name><Width>300</Width><Height>200</Height>
        <ButtonDef><Templatename>plain</Templatename><Controlid>1</Controlid>
          <Onclickevent>21</Onclickevent><Onshiftclickevent>31</Onshiftclickevent></ButtonDef>
        <CheckBoxDef><Templatename>box</Templatename><Controlid>2</Controlid>
          <Onclickevent>22</Onclickevent><Onshiftclickevent>32</Onshiftclickevent></CheckBoxDef>
        <HorizontalResizeButtonDef><Templatename>header</Templatename><Controlid>3</Controlid><Width>90</Width>
          <Onclickevent>23</Onclickevent><Onshiftclickevent>33</Onshiftclickevent></HorizontalResizeButtonDef>
      </WindowTemplate></Root>)");
    UITemplateStore kStore;
    kStore.LoadTemplateFile("uimain.xml", kFolder.Path("ui").c_str(), kFolder.Path("ui").c_str(), "", 1);
    std::unique_ptr<UIWindow> spWindow = TemplateWidgetFactory(kStore).CreateWindow("test");
    ASSERT_NE(spWindow, nullptr);
    struct Case {
        // Serves both as the id to look up and as the offset of the expected events, so a new case
        // needs XML that keeps to the same numbering.
        int iControl;
        int iType;
    };
    const Case akCases[] = {
        {1, CONTROL_TYPE_BUTTON}, {2, CONTROL_TYPE_CHECK_BOX}, {3, CONTROL_TYPE_HORIZONTAL_RESIZE_BUTTON}};
    for (const Case& c : akCases) {
        // The events are read through the base class without a cast, so one loop covers three
        // control classes.
        const UIControl* pkControl = spWindow->FindControlById(c.iControl);
        // Stops the test at a missing control, because the lines below use the pointer; the id is
        // printed to tell which case it was.
        ASSERT_NE(pkControl, nullptr) << c.iControl;
        EXPECT_EQ(pkControl->GetControlType(), c.iType);
        // For the check box, control 2, this expects 22 for a click and 32 for a shift-click.
        EXPECT_EQ(pkControl->GetClickEvent(), 20 + c.iControl);
        EXPECT_EQ(pkControl->GetShiftClickEvent(), 30 + c.iControl);
    }
}

}  // namespace
