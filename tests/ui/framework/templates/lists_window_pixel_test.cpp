/*
 * Draws two windows of the demo interface on a headless renderer and checks the pixels read back.
 * The suite runs the content pipeline once; each test then opens the renderer, installs the image
 * converter and loads the templates, in that order. A test feeds the recording host's store,
 * creates a window, calls UpdateFlash so that the controls take the data, and calls DrawWindow for
 * an RGB frame. Colours are sampled at points worked out from the layout, so a change to the
 * demo's layout or colours means changing the numbers here.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../core/recording_host.h"
#include "../support/template_folder.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_image_loader.h"
#include "engine/render/image/ni_pixel_data.h"
#include "game/play/input/text_input_line.h"
#include "game/render/screenshot/screenshot.h"
#include "tests/support/headless_renderer.h"
#include "tests/support/python_runner.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/factory/ui_window.h"
#include "ui/framework/data/chat_line_buffer.h"
#include "ui/framework/draw/ui_overlay.h"
#include "ui/framework/factory/control_factory.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/text/ui_font.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/invisible_button.h"
#include "ui/framework/widgets/lists/list_box.h"
#include "ui/framework/widgets/text/text_area.h"
#include "util/text_table/list_model.h"

namespace {

// Also the row length used to index a frame's pixels, so the renderer must be opened at this size.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Twenty rows of names in one column.
class NameList : public ListModel {
public:
    NameList() : ListModel(1, false)
    {
        for (int i = 0; i < 20; ++i)
            names.push_back("Name " + std::to_string(i));
        // GetCell checks rows against this count, so it must agree with the size of names.
        rowCount_ = static_cast<int>(names.size());
    }
    void Clear() override {}
    bool GetCell(ListCellData& kCell, int iRow, int iColumn) override
    {
        if (iRow < 0 || iRow >= rowCount_)
            return false;
        // Points into names, which must keep its strings unchanged while a cell is in use.
        kCell.text = names[iRow].c_str();
        kCell.row = iRow;
        kCell.column = iColumn;
        kCell.highlighted = iRow == 1;
        return true;
    }
    bool RowsChanged() override { return false; }
    int GetColumnWidth(int) override { return 110; }
    bool GetHeaderText(ListCellData&, int) override { return false; }
    bool HeadersChanged() override { return false; }
    void SetCell(const ListCellData&) override {}
    void SetHeader(const ListCellData&) override {}
    void SelectRow(int) override {}
    void SortByColumn(int) override {}
    void SetColumnWidth(int, int) override {}
    void ClearChanged() override {}

    std::vector<std::string> names;
};

// The demo installation's "lists" window drawn on the headless OpenGL
// device; the colours expected are those the content pipeline was given.
struct ListsWindowPixels : ::testing::Test {
    static void SetUpTestSuite()
    {
        s_pkFolder = new TemplateFolder;
        const CommandOutput kBuilt =
            CaptureCommand(std::string("cd ") + GAME_SOURCE_DIR + " && /usr/bin/python3 tools/content --out " +
                           s_pkFolder->Path("install") + " tools/content/areas/interface.toml");
        // Remembered here, not asserted; SetUp then fails each test of a build that went wrong.
        s_bBuilt = kBuilt.Succeeded();
    }
    static void TearDownTestSuite()
    {
        delete s_pkFolder;
        s_pkFolder = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_bBuilt);
        // A machine without a context skips the test; a context without a renderer fails it.
        if (!m_kHeadless.Open(kWidth, kHeight))
            GTEST_SKIP() << "no headless OpenGL context: " << m_kHeadless.Error();
        m_spRenderer = m_kHeadless.Renderer();
        ASSERT_TRUE(m_spRenderer) << NiDX9Renderer::GetLastError();
        // Kept as a member as well, because DrawWindow uses it to convert the frame.
        m_spConverter = new NiImageConverter;
        NiImageLoader::SetCurrent(m_spConverter);
        m_spStore = std::make_unique<UITemplateStore>();
        const std::string kUi = s_pkFolder->Path("install/ui");
        m_spStore->LoadTemplateFile("uimain.xml", kUi.c_str(), (kUi + "/sundrift").c_str(), (kUi + "/").c_str(), 1);
    }
    void TearDown() override
    {
        // Releases in the reverse order of SetUp: the window before the store whose templates it
        // was built from, both before the renderer, and the renderer reference before the headless
        // context closes. This also runs after a skipped SetUp, where the pointers are still null.
        m_spWindow.reset();
        m_spStore.reset();
        NiImageLoader::SetCurrent(nullptr);
        m_spRenderer = nullptr;
        m_kHeadless.Close();
        // Empties the shader framework's record pools now rather than at
        // exit, where their order of destruction is not defined.
        NiDX9Renderer::LibraryShutdown();
    }

    // The frame as 24-bit pixels, top row first.
    ObjectRef<NiPixelData> DrawWindow()
    {
        ObjectRef<NiCamera> spCamera = new NiCamera;
        spCamera->SetRenderer(m_spRenderer);
        // The deleter hands the overlay to UIOverlay::Destroy, and being declared after the camera
        // it goes first.
        std::unique_ptr<UIOverlay, void (*)(UIOverlay*)> spOverlay(UIOverlay::Create(spCamera), UIOverlay::Destroy);
        // Black is far below the limit in BrightPixels, so pixels that nothing drew on do not
        // count as text.
        m_spRenderer->SetBackgroundColor(0.0f, 0.0f, 0.0f);
        m_spRenderer->ClearBuffer(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
        spOverlay->BeginDraw();
        m_spWindow->Draw(spOverlay.get());
        spOverlay->EndDraw();
        // With GAME_UI_SNAPSHOT set to a file path, the drawn frame is also saved there. The user
        // folders are pointed at the suite's scratch folder first, since sshot000.jpg is looked
        // for in it.
        if (const char* pcSnapshot = std::getenv("GAME_UI_SNAPSHOT")) {
            SetUserFolders(s_pkFolder->Path().c_str(), s_pkFolder->Path().c_str());
            if (SaveScreenshot(m_spRenderer))
                std::filesystem::copy_file(s_pkFolder->Path("sshot000.jpg"), pcSnapshot,
                                           std::filesystem::copy_options::overwrite_existing);
        }
        ObjectRef<NiPixelData> spFrame = m_spRenderer->ReadPixels(nullptr);
        // A failed read gives a null frame, which callers must test before using it.
        return spFrame ? m_spConverter->ConvertPixelData(*spFrame, NiPixelLayout::RGB24, nullptr, false) : nullptr;
    }

    // Three bytes per pixel, rows without padding: (10, 2) is at (2 * 320 + 10) * 3 = 1950. The
    // coordinates are not checked.
    static const uint8_t* At(NiPixelData& kFrame, int x, int y) { return kFrame.GetPixels() + (y * kWidth + x) * 3; }
    static int BrightPixels(NiPixelData& kFrame, int iLeft, int iTop, int iRight, int iBottom)
    {
        int iCount = 0;
        // Right and bottom are exclusive. Blue is not looked at, so the yellowish (255, 230, 120)
        // counts as bright just like white, while the frame colour (40, 50, 70) does not.
        for (int y = iTop; y < iBottom; ++y)
            for (int x = iLeft; x < iRight; ++x)
                iCount += At(kFrame, x, y)[0] > 180 && At(kFrame, x, y)[1] > 180;
        return iCount;
    }
    static void ExpectColor(NiPixelData& kFrame, int x, int y, int r, int g, int b)
    {
        const uint8_t* puc = At(kFrame, x, y);
        // A channel may be off by 3, which leaves room for rounding in drawing and conversion.
        EXPECT_NEAR(puc[0], r, 3) << x << "," << y;
        EXPECT_NEAR(puc[1], g, 3) << x << "," << y;
        EXPECT_NEAR(puc[2], b, 3) << x << "," << y;
    }

    static inline TemplateFolder* s_pkFolder = nullptr;
    static inline bool s_bBuilt = false;
    HeadlessRenderer m_kHeadless;
    ObjectRef<NiDX9Renderer> m_spRenderer;
    ObjectRef<NiImageConverter> m_spConverter;
    std::unique_ptr<UITemplateStore> m_spStore;
    std::unique_ptr<UIWindow> m_spWindow;
};

TEST_F(ListsWindowPixels, ListEditAndChatDrawOverTheirFrames)
{
    RecordingHost kHost;
    kHost.store.AddList("demo_list", std::make_unique<NameList>());
    DataStoreText* pkText = kHost.store.AddText("demo_text");
    ChatLineBuffer* pkChat = kHost.store.AddChatBuffer("chat");
    m_spWindow = TemplateWidgetFactory(*m_spStore).CreateWindow("lists");
    ASSERT_NE(m_spWindow, nullptr);
    ListBox* pkList = ControlCast::AsListBox(m_spWindow->FindControlById(2001));
    ASSERT_NE(pkList, nullptr);
    ASSERT_NE(ControlCast::AsEditBox(m_spWindow->FindControlById(2002)), nullptr);
    m_spWindow->SetPosition({0, 0});
    m_spWindow->SetVisible(true);
    // Typed into the text-entry line, with the input method's composition
    // still open at its end.
    TextInputLine kLine(200);
    for (const char ch : std::string("Typed text wraps at the blanks of the "))
        kLine.InsertChar(ch);
    kLine.SetComposition("edit box");
    pkText->text = kLine.Text() + kLine.FormatClauses();
    pkText->changed = true;
    for (int i = 0; i < 12; ++i)
        pkChat->AddLine(("Chat line " + std::to_string(i)).c_str(), ChatLineBuffer::kDisplayTime, 0);
    m_spWindow->UpdateFlash();
    // Rows of the 9-pixel font fit the 92 pixels inside the frame's offsets.
    const int iRowStep = m_spStore->FindFont("arial9")->GetHeight() + 2;
    // Partly visible rows do not count: a step of 12 or 13 gives 7, the number the scroll bar
    // check below assumes.
    EXPECT_EQ(pkList->GetVisibleRows(), 92 / iRowStep);
    // Row 1 is the one NameList marks as highlighted; its label's y tells where to look for the
    // indicator.
    const UIPoint kSelected = pkList->GetCellLabel(1, 0)->GetPosition();

    ObjectRef<NiPixelData> spFrame = DrawWindow();
    ASSERT_TRUE(spFrame);
    // The frames of the list and the edit box, away from their texts.
    ExpectColor(*spFrame, 8 + 120, 8 + 100 - 6, 40, 50, 70);
    // Two points near the left and right of the edit box, measured from x = 166.
    ExpectColor(*spFrame, 166 + 2, 50, 40, 50, 70);
    ExpectColor(*spFrame, 166 + 140, 100, 40, 50, 70);
    // Twenty rows in seven: the scroll bar shows, its up arrow on top.
    ExpectColor(*spFrame, 8 + 150 - 8, 8 + 8, 120, 40, 30);
    // The second row is selected: the indicator behind its text.
    ExpectColor(*spFrame, 8 + 100, 8 + kSelected.y + iRowStep / 2, 90, 70, 40);
    // Text in all three controls; nothing outside the window.
    EXPECT_GT(BrightPixels(*spFrame, 10, 10, 140, 100), 50);
    EXPECT_GT(BrightPixels(*spFrame, 168, 10, 310, 100), 50);
    EXPECT_GT(BrightPixels(*spFrame, 10, 118, 290, 230), 50);
}

// Pixels of a colour: bright text of the normal colour (230, 230, 230) or of
// the active colour (255, 230, 120) of the demo's text area template.
int CountColor(NiPixelData& kFrame, int iLeft, int iTop, int iRight, int iBottom, bool bActive)
{
    int iCount = 0;
    for (int y = iTop; y < iBottom; ++y)
        for (int x = iLeft; x < iRight; ++x) {
            const uint8_t* puc = kFrame.GetPixels() + (y * kWidth + x) * 3;
            const bool bBright = puc[0] > 200 && puc[1] > 200;
            // Blue tells the two colours apart: 230 is over 200 and normal, 120 is under 160 and
            // active. Values from 160 to 200 count for neither.
            iCount += bBright && (bActive ? puc[2] < 160 : puc[2] > 200);
        }
    return iCount;
}

TEST_F(ListsWindowPixels, TextAreaDrawsLinksInTheActiveColourAndScrollsLongTexts)
{
    RecordingHost kHost;
    DataStoreText* pkText = kHost.store.AddText("interact_text");
    m_spWindow = TemplateWidgetFactory(*m_spStore).CreateWindow("interact");
    ASSERT_NE(m_spWindow, nullptr);
    TextArea* pkArea = ControlCast::AsTextArea(m_spWindow->FindControlById(1000));
    ASSERT_NE(pkArea, nullptr);
    m_spWindow->SetPosition({0, 0});
    m_spWindow->SetVisible(true);
    pkText->text = "Plain words [linked words]";
    pkText->changed = true;
    m_spWindow->UpdateFlash();
    ASSERT_EQ(pkArea->GetRows()[0]->GetLinkButtons().size(), 1u);
    const InvisibleButton& kLink = *pkArea->GetRows()[0]->GetLinkButtons()[0];
    // The first row sits at the text offset (4, 4) inside the area at (8, 8).
    const int iLinkLeft = 8 + 4 + kLink.GetPosition().x;
    const int iLinkRight = iLinkLeft + kLink.GetWidth();
    const int iRowTop = 8 + 4;
    const int iRowBottom = iRowTop + m_spStore->FindFont("arial11")->GetHeight();

    ObjectRef<NiPixelData> spFrame = DrawWindow();
    ASSERT_TRUE(spFrame);
    // Link and plain text are counted in both colours, so a link drawn in the normal colour, or
    // plain text in the active one, fails even where enough pixels are bright.
    EXPECT_GT(CountColor(*spFrame, iLinkLeft, iRowTop, iLinkRight, iRowBottom, true), 20);
    EXPECT_EQ(CountColor(*spFrame, iLinkLeft, iRowTop, iLinkRight, iRowBottom, false), 0);
    EXPECT_GT(CountColor(*spFrame, 8 + 4, iRowTop, iLinkLeft, iRowBottom, false), 20);
    EXPECT_EQ(CountColor(*spFrame, 8 + 4, iRowTop, iLinkLeft, iRowBottom, true), 0);
    // The frame below the text; no scroll bar for one line.
    ExpectColor(*spFrame, 8 + 100, 8 + 144 - 6, 40, 50, 70);
    // The same point is sampled again below: frame colour here with one line, arrow colour with
    // thirty.
    ExpectColor(*spFrame, 8 + 224 - 8, 8 + 8, 40, 50, 70);

    std::string kLong;
    // Thirty lines are more than the area can show at once, which brings up the scroll bar.
    for (int i = 0; i < 30; ++i)
        kLong += "line " + std::to_string(i) + "\n";
    pkText->text = kLong;
    m_spWindow->UpdateFlash();
    spFrame = DrawWindow();
    ASSERT_TRUE(spFrame);
    // Now the scroll bar's up arrow shows at the area's right edge.
    ExpectColor(*spFrame, 8 + 224 - 8, 8 + 8, 120, 40, 30);
}

}  // namespace
