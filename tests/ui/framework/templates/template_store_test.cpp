/*
 * Writes small XML interface files, loads them into a UITemplateStore and checks the templates,
 * the windows built from them and the text of ui.log. The fixture's folder receives both the input
 * and the log, so a test writes its files, calls Load and then looks things up; Log reads the file
 * as it stands at that moment. Several tests compare log lines word for word, tabs and line breaks
 * included, so rewording a message of the store means changing them too. The last test goes on to
 * create a window and click on it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "../core/recording_host.h"
#include "../support/template_folder.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/factory/control_factory.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/factory/ui_window.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/text/gdi_font.h"
#include "ui/framework/widgets/button.h"
#include "ui/framework/widgets/label.h"

namespace {

bool Contains(const std::string& kText, const std::string& kPart) { return kText.find(kPart) != std::string::npos; }

struct StoreFixture : ::testing::Test {
    // Loads "<root>/ui/uimain.xml" with includes from "<root>/ui/skin".
    void Load(int iTextSize = 1)
    {
        kStore.LoadTemplateFile("uimain.xml", kFolder.Path("ui").c_str(), kFolder.Path("ui/skin").c_str(), "", iTextSize);
    }

    // Declared before the store: the user folders are redirected before the store exists, and the
    // directory is deleted after the store is gone.
    TemplateFolder kFolder;
    UITemplateStore kStore;
};

TEST_F(StoreFixture, LaterDefinitionsReplaceEarlierOnesByCaseFreeNames)
{
    kFolder.Write("ui/uimain.xml", R"(<Root>
      <ButtonTemplate><Name>Plain</Name><Size><X>10</X><Y>5</Y></Size></ButtonTemplate>
      <buttontemplate><Name>PLAIN</Name><Size><X>20</X></Size><Parent>x</Parent></buttontemplate>
      <ButtonTemplate><Size><X>1</X></Size></ButtonTemplate>
      <ButtonTemplate><Name>abcdefghijklmnopqrstuvwxyz0123456789ABCD</Name></ButtonTemplate>
      <ButtonTemplate><Name></Name></ButtonTemplate>
    </Root>)");
    Load();
    const ButtonTemplate* pkPlain = kStore.FindTemplate<ButtonTemplate>("plain");
    ASSERT_NE(pkPlain, nullptr);
    // The later template replaces the earlier as a whole: it gives no Y, so y is 0 and not the 5
    // of the first.
    EXPECT_EQ(pkPlain->size.x, 20);
    EXPECT_EQ(pkPlain->size.y, 0);
    // Names are kept to 31 characters. The stored name and the one asked for agree in a to z and
    // 01234, 26 + 5 = 31, and differ from the 32nd on, so they count as the same.
    EXPECT_NE(kStore.FindTemplate<ButtonTemplate>("abcdefghijklmnopqrstuvwxyz01234XYZ"), nullptr);
    EXPECT_EQ(kStore.FindTemplate<ButtonTemplate>(""), nullptr);
    const std::string kLog = kFolder.Log();
    EXPECT_TRUE(Contains(kLog, "\tAdding button template 'Plain'\n\tReplacing template 'PLAIN'!\n\tAdding button template 'PLAIN'\n"));
    EXPECT_TRUE(Contains(kLog, "\tAdding button template ''\n"));
}

TEST_F(StoreFixture, ValuesOfTemplateChildren)
{
    kFolder.Write("ui/uimain.xml", R"(<Root>
      <CheckBoxTemplate><Name>check</Name>
        <Font><Name>arial11</Name><ColorNormal><R>255</R><G>300</G><B>0</B></ColorNormal>
          <TextAlignment><OffsetRight/><GrowHeight/></TextAlignment><ChangeFontColor>TRUE</ChangeFontColor></Font>
        <Texture><TextureName>sheet</TextureName><Pressed><Y>-7</Y><X> 12abc</X></Pressed></Texture>
      </CheckBoxTemplate>
      <ListBoxTemplate><Name>list</Name><Bogus/><!-- note -->
        <HeaderControl><Column>1</Column><TemplateName>first</TemplateName></HeaderControl>
        <HeaderControl><Column>1</Column><TemplateName>second</TemplateName></HeaderControl>
        <HeaderControl><Column>21</Column><TemplateName>x</TemplateName></HeaderControl>
        <HeaderControl><Column>0</Column><TemplateName>x</TemplateName></HeaderControl>
        <HeaderControl><TemplateName>x</TemplateName></HeaderControl>
        <HeaderControl><Column>20</Column><TemplateName>last</TemplateName></HeaderControl>
        <DrawScroll> true</DrawScroll>
      </ListBoxTemplate>
      <ButtonTemplate><Name>b</Name><Bogus/></ButtonTemplate>
    </Root>)");
    Load();
    const CheckBoxTemplate* pkCheck = kStore.FindTemplate<CheckBoxTemplate>("check");
    ASSERT_NE(pkCheck, nullptr);
    EXPECT_FLOAT_EQ(pkCheck->colorNormal.r, 1.0f);
    // Colour parts are divided by 255 and not clamped: 300 / 255 = 1.1765.
    EXPECT_NEAR(pkCheck->colorNormal.g, 1.1765f, 1e-4);
    EXPECT_EQ(pkCheck->colorNormal.a, 0.0f);
    // The two flag elements are combined into one value, 0x2000 + 0x0008.
    EXPECT_EQ(pkCheck->textAlignment, 0x2008u);
    EXPECT_TRUE(pkCheck->changeFontColor);
    EXPECT_STREQ(pkCheck->textureName.c_str(), "sheet");
    // Reading skips the leading blank and stops at the first letter, so " 12abc" gives 12.
    EXPECT_EQ(pkCheck->pressed.x, 12);
    EXPECT_EQ(pkCheck->pressed.y, -7);
    const ListBoxTemplate* pkList = kStore.FindTemplate<ListBoxTemplate>("list");
    ASSERT_NE(pkList, nullptr);
    // Columns are numbered 1 to 20 in the XML and stored from 0, so 1 becomes 0 and 20 becomes 19.
    // Columns 0 and 21 and the entry without a column are dropped, and of the two entries for
    // column 1 the first is kept, which leaves two.
    ASSERT_EQ(pkList->headerColumns.size(), 2u);
    EXPECT_STREQ(pkList->headerColumns.at(0).c_str(), "first");
    EXPECT_STREQ(pkList->headerColumns.at(19).c_str(), "last");
    // Unlike numbers, a boolean with a blank in front is not recognised: " true" reads as false,
    // though TRUE in capitals is accepted above.
    EXPECT_FALSE(pkList->drawScroll);
    const std::string kLog = kFolder.Log();
    EXPECT_TRUE(Contains(kLog, "WARNING:  ListBox template contains unknown child 'Bogus'!\n"));
    EXPECT_TRUE(Contains(kLog, "WARNING:  ListBox template contains unknown child 'comment'!\n"));
    EXPECT_FALSE(Contains(kLog, "unknown child 'Bogus'!\n\tAdding button"));
}

TEST_F(StoreFixture, IncludesAreReadOnceAndMissingFilesFallBack)
{
    // The record of files already read is what ends the loop: main reads a, a reads b, and b's
    // request for a is refused with an error.
    kFolder.Write("ui/uimain.xml", R"(<Root><Include>a.xml</Include><Include></Include><Include>gone.xml</Include>
      <ImageAreaTemplate><Name>main</Name></ImageAreaTemplate></Root>)");
    kFolder.Write("ui/skin/a.xml", R"(<Root><Include>b.xml</Include><ImageAreaTemplate><Name>a</Name></ImageAreaTemplate></Root>)");
    kFolder.Write("ui/skin/b.xml", R"(<Root><Include>a.xml</Include><ImageAreaTemplate><Name>b</Name></ImageAreaTemplate></Root>)");
    Load();
    // Failed includes do not stop the load; the templates around them are still added.
    for (const char* pcName : {"main", "a", "b"})
        EXPECT_NE(kStore.FindTemplate<ImageAreaTemplate>(pcName), nullptr) << pcName;
    const std::string kLog = kFolder.Log();
    EXPECT_TRUE(Contains(kLog, "ERROR:  File 'a.xml' has already been loaded!\n"));
    EXPECT_TRUE(Contains(kLog, "ERROR:  Include directive with no path!\n"));
    EXPECT_TRUE(Contains(kLog, "was not found, defaulting to 'ui/sundrift/gone.xml'!\n"));
    EXPECT_TRUE(Contains(kLog, "ERROR:  unable to load 'ui/sundrift/gone.xml', your interface may be corrupted.\n"));
}

// Each store keeps its own record of the files it read: another store's
// load does not keep it from reading the same includes.
TEST_F(StoreFixture, StoresReadTheirIncludesEachForItself)
{
    kFolder.Write("ui/uimain.xml", R"(<Root><Include>a.xml</Include></Root>)");
    kFolder.Write("ui/skin/a.xml", R"(<Root><ImageAreaTemplate><Name>a</Name></ImageAreaTemplate></Root>)");
    UITemplateStore kOther;
    Load();
    kOther.LoadTemplateFile("uimain.xml", kFolder.Path("ui").c_str(), kFolder.Path("ui/skin").c_str(), "", 1);
    EXPECT_NE(kStore.FindTemplate<ImageAreaTemplate>("a"), nullptr);
    EXPECT_NE(kOther.FindTemplate<ImageAreaTemplate>("a"), nullptr);
}

// The store's system-face fonts open each font file once between them, and
// each gives the advances and glyph places of a font opened on its own.
TEST_F(StoreFixture, GdiFontsShareTheirFontFilesAndMeasureAsFontsAlone)
{
    // Small and large ask for the plain face at two heights, bold for the bold one: three fonts
    // but two files.
    kFolder.Write("ui/uimain.xml", R"(<Root>
      <GdiFont><Name>small</Name><Face>DejaVu Sans</Face><Height>10</Height></GdiFont>
      <GdiFont><Name>large</Name><Face>DejaVu Sans</Face><Height>24</Height><Shadow>true</Shadow><Antialiased>true</Antialiased></GdiFont>
      <GdiFont><Name>bold</Name><Face>DejaVu Sans</Face><Height>14</Height><Bold>true</Bold></GdiFont></Root>)");
    Load();
    EXPECT_EQ(kStore.GetFaceFiles().GetOpenFiles(), 2) << "the plain and the bold file";
    struct Alone {
        const char* name;
        std::unique_ptr<GdiFont> font;
    };
    // The arguments repeat the XML above. Of the last three, the first is bold, and large sets the
    // other two for its shadow and antialiasing.
    Alone akAlone[] = {{"small", GdiFont::Create("DejaVu Sans", nullptr, 10, 0, 256, false, false, false)},
                       {"large", GdiFont::Create("DejaVu Sans", nullptr, 24, 0, 256, false, true, true)},
                       {"bold", GdiFont::Create("DejaVu Sans", nullptr, 14, 0, 256, true, false, false)}};
    const char16_t* pwText = u"Shared Wg@1";
    for (Alone& kAlone : akAlone) {
        UIFont* pkShared = kStore.FindFont(kAlone.name);
        ASSERT_NE(pkShared, nullptr) << kAlone.name;
        // Both fonts are given the same text in the same order before their glyphs are asked for,
        // so that the glyph places can be compared directly.
        pkShared->RegisterString(pwText);
        kAlone.font->RegisterString(pwText);
        EXPECT_EQ(pkShared->GetHeight(), kAlone.font->GetHeight()) << kAlone.name;
        for (const char16_t* pw = pwText; *pw; ++pw) {
            EXPECT_EQ(pkShared->GetCharWidth(*pw), kAlone.font->GetCharWidth(*pw)) << kAlone.name;
            const GlyphRect kShared = *pkShared->GetGlyphRect(*pw);
            const GlyphRect kOwn = *kAlone.font->GetGlyphRect(*pw);
            EXPECT_EQ(std::memcmp(&kShared, &kOwn, sizeof(GlyphRect)), 0) << kAlone.name;
        }
    }
}

TEST_F(StoreFixture, BrokenFilesGiveTheNotFoundWindow)
{
    // A cut-off element, plain text and a root without children are to end in the same way, with
    // the default window.
    const char* apcFiles[] = {"", "<Root><Window", "not xml at all", "<Root/>"};
    for (const char* pcFile : apcFiles) {
        // A folder per round keeps the logs apart, so a message from one file cannot satisfy the
        // check for the next.
        TemplateFolder kOwn;
        kOwn.Write("ui/uimain.xml", pcFile);
        UITemplateStore kOwnStore;
        kOwnStore.LoadTemplateFile("uimain.xml", kOwn.Path("ui").c_str(), kOwn.Path("ui").c_str(), "", 0);
        std::unique_ptr<UIWindow> spWindow = TemplateWidgetFactory(kOwnStore).CreateWindow("chat");
        ASSERT_NE(spWindow, nullptr) << pcFile;
        // CreateWindow does not return null for a name it cannot find; callers get a 100 by 100
        // window with id -1 and have to recognise it by that or by its name.
        EXPECT_STREQ(spWindow->GetDefinition().name.c_str(), "NOT FOUND");
        EXPECT_EQ(spWindow->GetWindowId(), -1);
        EXPECT_EQ(spWindow->GetSize(), (UISize{100, 100}));
        EXPECT_TRUE(Contains(kOwn.Log(), "ERROR:  unable to find window template 'chat'!  Returning a default window.\n"));
    }
}

TEST_F(StoreFixture, DefaultFontFollowsTheTextSize)
{
    kFolder.Write("ui/uimain.xml", "<Root/>");
    Load(5);
    EXPECT_EQ(kStore.GetDefaultFont(), nullptr);
    EXPECT_EQ(kStore.FindFont("resize_font"), nullptr);
    EXPECT_EQ(kStore.FindTexture("none"), nullptr);
    // The name none is exempt from the error message just in small letters; None is looked up and
    // reported, although template names ignore case.
    EXPECT_EQ(kStore.FindTexture("None"), nullptr);
    const std::string kLog = kFolder.Log();
    EXPECT_FALSE(Contains(kLog, "unable to find texture 'none'"));
    EXPECT_TRUE(Contains(kLog, "ERROR:  unable to find texture 'None'!\n"));
}

TEST_F(StoreFixture, WindowTemplateValues)
{
    kFolder.Write("ui/uimain.xml", R"(<Root><WindowTemplate>
      <Name>first</Name><Name>test</Name><WindowId>Chat</WindowId><Width>300</Width><Height>200</Height>
      <CloseButton>true</CloseButton><MinWidth>50</MinWidth>
      <ButtonDef><Controlid>ButtonClose</Controlid><Position><X>5</X></Position>
        <Alignment><OffsetRight/><GrowHeight/></Alignment>
        <Label>0123456789012345678901234567890123456789</Label><Onclickevent>ToggleMap</Onclickevent></ButtonDef>
      <LabelDef><Controlid>1200</Controlid><Data>0123456789012345678901234567890123456789</Data>
        <Alignment>OffsetRight</Alignment><Color><R>255</R></Color></LabelDef>
      <ListBoxDef><Controlid>Bogus</Controlid></ListBoxDef>
      <IconDef><Templatename>i</Templatename></IconDef>
      <HorizontalResizeButtonDef/>
      <RenderAreaDef/>
      <TabsDef><Alignment><OffsetRight/></Alignment>
        <Tab><Id>0</Id><Name>zero</Name></Tab><Tab><Id>1</Id><Name></Name></Tab><Tab><Id>2</Id><Name>two</Name></Tab>
        <TabControl><TabId>2</TabId><ControlId>1010</ControlId></TabControl></TabsDef>
      <Unknown/>
    </WindowTemplate></Root>)");
    Load();
    const WindowDef* pkDef = kStore.FindWindowTemplate("TEST");
    ASSERT_NE(pkDef, nullptr);
    // Of two Name elements the later one counts, and the lookup ignores case.
    EXPECT_STREQ(pkDef->name.c_str(), "test");
    // Names may stand for numbers: Chat is window 11, and further down ButtonClose is control 101
    // and ToggleMap event 222.
    EXPECT_EQ(pkDef->windowId, 11);
    EXPECT_TRUE(pkDef->closeButton);
    // Seven known control elements in document order; Unknown adds nothing, so the indexes below
    // follow the XML.
    ASSERT_EQ(pkDef->controls.size(), 7u);
    const ControlDef& kButton = *pkDef->controls[0];
    EXPECT_EQ(kButton.kind, CONTROL_DEF_BUTTON);
    EXPECT_EQ(kButton.controlId, 101);
    EXPECT_EQ(kButton.position, (UIPoint{5, 0}));
    EXPECT_EQ(kButton.alignment, 0x2008u);
    // A label is cut to 31 characters, while the data of the label control below keeps its 40.
    EXPECT_EQ(std::string(kButton.label.c_str()).size(), 31u);
    EXPECT_EQ(kButton.clickEvent, 222);
    EXPECT_EQ(kButton.labelAlignment, -1);
    const ControlDef& kLabel = *pkDef->controls[1];
    EXPECT_EQ(kLabel.controlId, 1200);
    EXPECT_EQ(kLabel.data.size(), 40u);
    // The flag is written as text here, not as a child element, and so is not picked up.
    EXPECT_EQ(kLabel.alignment, 0u);
    EXPECT_FLOAT_EQ(kLabel.color.r, 1.0f);
    EXPECT_EQ(kLabel.tooltipId, 0);
    EXPECT_EQ(pkDef->controls[2]->controlId, -1);
    // A tooltip id left out reads 0 for the label above; the list box takes it from a constant of
    // its own.
    EXPECT_EQ(pkDef->controls[2]->tooltipId, kListBoxDefaultTooltip);
    EXPECT_EQ(pkDef->controls[3]->hideLabel, 1);
    EXPECT_EQ(pkDef->controls[4]->width, 64);
    EXPECT_EQ(pkDef->controls[5]->textureResolution, (UIPoint{256, 256}));
    const ControlDef& kTabs = *pkDef->controls[6];
    // Tabs ignore the alignment element that the button honours.
    EXPECT_EQ(kTabs.alignment, 0u);
    // Tab ids count from 1 in the XML and from 0 here. Id 0 and the tab without a name are
    // dropped, which leaves Id 2 under key 1; TabId 2 is shifted the same way.
    ASSERT_EQ(kTabs.tabNames.size(), 1u);
    EXPECT_EQ(kTabs.tabNames.at(1), "two");
    ASSERT_EQ(kTabs.tabControls.size(), 1u);
    EXPECT_EQ(kTabs.tabControls.begin()->first, 1);
    EXPECT_EQ(kTabs.tabControls.begin()->second, 1010);
}

TEST_F(StoreFixture, TemplateWindowBuildsItsControlsAndPostsTheirEvents)
{
    RecordingHost kHost;
    kHost.store.AddText("title_text")->text = "bound";
    UIEventQueue kQueue;
    SetUIEventQueue(&kQueue);
    // The template plain has no texture, missing is not defined and the combo box names no
    // template, so one control is built without an image and two are not built.
    kFolder.Write("ui/uimain.xml", R"(<Root>
      <ButtonTemplate><Name>window_close</Name><Size><X>16</X><Y>16</Y></Size></ButtonTemplate>
      <ButtonTemplate><Name>plain</Name><Size><X>60</X><Y>20</Y></Size></ButtonTemplate>
      <WindowTemplate><Name>test</Name><WindowId>Chat</WindowId><Width>300</Width><Height>200</Height>
        <CloseButton>true</CloseButton><CloseButtonOffset><X>4</X><Y>2</Y></CloseButtonOffset>
        <TitleWidth>300</TitleWidth><TitleHeight>18</TitleHeight><ResizeableWidth>4</ResizeableWidth>
        <ButtonDef><Templatename>plain</Templatename><Controlid>1000</Controlid>
          <Position><X>10</X><Y>30</Y></Position><Onclickevent>Sprint</Onclickevent></ButtonDef>
        <ButtonDef><Templatename>missing</Templatename><Controlid>1001</Controlid></ButtonDef>
        <InvisibleButtonDef><Controlid>1002</Controlid><Position><X>100</X><Y>100</Y></Position>
          <Width>20</Width><Height>20</Height><Onclickevent>Afk</Onclickevent></InvisibleButtonDef>
        <LabelDef><Controlid>1003</Controlid><Adapter>title_text</Adapter><ToolTipID>77</ToolTipID></LabelDef>
        <ComboBoxDef><Controlid>1004</Controlid></ComboBoxDef>
      </WindowTemplate></Root>)");
    Load();
    std::unique_ptr<UIWindow> spWindow = TemplateWidgetFactory(kStore).CreateWindow("test");
    ASSERT_NE(spWindow, nullptr);
    spWindow->SetVisible(true);
    // Button, invisible button, label, two resize handles, close button.
    EXPECT_EQ(spWindow->GetChildren().size(), 6u);
    Button* pkButton = ControlCast::AsButton(spWindow->FindControlById(1000));
    ASSERT_NE(pkButton, nullptr);
    EXPECT_EQ(pkButton->GetImage(), nullptr);
    EXPECT_EQ(pkButton->GetWindow(), spWindow.get());
    EXPECT_EQ(ControlCast::AsButton(spWindow->FindControlById(1002)), nullptr);
    EXPECT_EQ(ControlCast::AsButton(nullptr), nullptr);
    Label* pkLabel = ControlCast::AsLabel(spWindow->FindControlById(1003));
    ASSERT_NE(pkLabel, nullptr);
    EXPECT_EQ(pkLabel->GetTooltipId(), 77);
    kHost.store.FindText("title_text")->changed = true;
    spWindow->UpdateFlash();
    EXPECT_EQ(pkLabel->GetNarrowText(), "bound");
    UIControl* pkClose = spWindow->FindControlById(UI_CONTROL_BUTTON_CLOSE);
    ASSERT_NE(pkClose, nullptr);
    // Window width 300, less the button's 16 and the offset of 4, gives 280; the offset's 2 is the
    // y.
    EXPECT_EQ(pkClose->GetPosition(), (UIPoint{300 - 16 - 4, 2}));
    // Height comes before width: the title's 18 and 300 stand in the places of bottom and right.
    EXPECT_EQ(spWindow->GetDragRect(), (UIRect{0, 0, 18, 300}));

    spWindow->SetPosition({100, 50});
    // The window is at (100, 50) and the button at (10, 30) within it, so (115, 85) is 5 pixels
    // inside. The next press hits the invisible button, which starts at (200, 150).
    EXPECT_TRUE(spWindow->OnLeftButtonDown({115, 85}));
    spWindow->OnButtonUp({115, 85});
    EXPECT_TRUE(spWindow->OnLeftButtonDown({205, 155}));
    UIEvent kEvent;
    // Events come out in the order of the clicks. The second was posted by the press alone, since
    // no release had been sent for it.
    kQueue.PopFront(kEvent);
    EXPECT_EQ(kEvent.windowId, 11);
    EXPECT_EQ(kEvent.controlId, 1000);
    EXPECT_EQ(kEvent.eventId, 102);
    kQueue.PopFront(kEvent);
    EXPECT_EQ(kEvent.controlId, 1002);
    EXPECT_EQ(kEvent.eventId, 107);
    // The close button is hit before the title area.
    EXPECT_TRUE(spWindow->OnLeftButtonDown({100 + 285, 55}));
    EXPECT_FALSE(spWindow->IsVisible());

    const std::string kLog = kFolder.Log();
    EXPECT_TRUE(Contains(kLog, "ERROR:  unable to find button template 'missing'!\n"
                               "ERROR:  couldn't construct button 'missing' for window 11!\n"));
    EXPECT_TRUE(Contains(kLog, "ERROR:  couldn't construct combobox for window 11!\n"));
    SetUIEventQueue(nullptr);
}

}  // namespace
