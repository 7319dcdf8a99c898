#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../core/recording_host.h"
#include "../support/demo_interface.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_image_loader.h"
#include "game/play/input/chat_entry.h"
#include "game/play/input/text_input_line.h"
#include "platform/window/message_queue.h"
#include "platform/window/video_system.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "platform/window/window_messages.h"
#include "tests/platform/virtual_display_run.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/data/chat_line_buffer.h"
#include "ui/framework/draw/ui_overlay.h"
#include "ui/framework/factory/control_factory.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/factory/ui_window.h"
#include "ui/framework/ime/ime_support.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/text/ui_font.h"
#include "ui/framework/widgets/lists/list_box.h"
#include "ui/framework/widgets/lists/list_table.h"
#include "ui/framework/widgets/text/edit_box.h"
#include "ui/framework/widgets/tree/tree_control.h"

namespace {

constexpr const char* kChildVariable = "UI_TEMPLATE_ONSCREEN_CHILD";
constexpr const char* kHostClass = "InterfaceHostWindow";
constexpr int kWidth = 352;
constexpr int kHeight = 292;
// The template window's place in the client area, and its controls' places
// in the window as "all_controls.xml" gives them.
constexpr int kLeft = 16;
constexpr int kTop = 16;
constexpr int kInfoWindowId = 5;
constexpr int kSprintEvent = 102;
constexpr UIPoint kSprint{kLeft + 8, kTop + 8};
constexpr UIPoint kList{kLeft + 8, kTop + 36};
constexpr UIPoint kEdit{kLeft + 166, kTop + 36};
constexpr UIPoint kTree{kLeft + 166, kTop + 84};
constexpr UIPoint kChat{kLeft + 8, kTop + 144};
constexpr int kListWidth = 150;
constexpr int kListHeight = 100;
constexpr int kTreeWidth = 146;
// The list's text starts 4 pixels down; its rows are the 9-pixel font's
// height plus 2 apart; the scroll bar's 16-pixel arrows sit at its right.
constexpr int kListTextTop = 4;
constexpr int kArrow = 16;

// Colours the content pipeline gives the button sheet and the "frames"
// sheet's cells.
struct Rgb {
    int r, g, b;
};
constexpr Rgb kButtonNormal{70, 60, 45};
constexpr Rgb kButtonHighlit{95, 80, 55};
constexpr Rgb kButtonPressedHighlit{75, 62, 40};
constexpr Rgb kFrame{40, 50, 70};
constexpr Rgb kSelectedRow{90, 70, 40};
constexpr Rgb kClosedGroup{150, 140, 120};
constexpr Rgb kOpenGroup{60, 60, 60};
constexpr Rgb kArrowColor{120, 40, 30};
constexpr Rgb kBlack{0, 0, 0};

// The client area as the X server shows it, read with ImageMagick's import
// (the window sits at the top left of the virtual screen): 24-bit pixels, top
// row first; empty when it cannot be read.
struct ScreenShot {
    std::vector<unsigned char> pixels;

    static ScreenShot Take()
    {
        const std::string kCommand = "import -silent -window root -crop " + std::to_string(kWidth) + "x" +
                                     std::to_string(kHeight) + "+0+0 -depth 8 rgb:-";
        ScreenShot kShot;
        FILE* pkPipe = popen(kCommand.c_str(), "r");
        if (!pkPipe)
            return kShot;
        kShot.pixels.resize(static_cast<size_t>(kWidth) * kHeight * 3);
        const size_t uiRead = std::fread(kShot.pixels.data(), 1, kShot.pixels.size(), pkPipe);
        pclose(pkPipe);
        if (uiRead != kShot.pixels.size())
            kShot.pixels.clear();
        return kShot;
    }

    const unsigned char* At(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * kWidth + x) * 3; }

    ::testing::AssertionResult Is(UIPoint kPoint, Rgb kColor) const
    {
        const unsigned char* puc = At(kPoint.x, kPoint.y);
        if (std::abs(puc[0] - kColor.r) <= 3 && std::abs(puc[1] - kColor.g) <= 3 && std::abs(puc[2] - kColor.b) <= 3)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "(" << kPoint.x << ", " << kPoint.y << ") shows " << int(puc[0]) << ","
                                             << int(puc[1]) << "," << int(puc[2]) << " for " << kColor.r << ","
                                             << kColor.g << "," << kColor.b;
    }

    // Pixels of bright text in [left, right) x [top, bottom).
    int Ink(UIPoint kTopLeft, int iWidth, int iHeight) const
    {
        int iCount = 0;
        for (int y = kTopLeft.y; y < kTopLeft.y + iHeight; ++y)
            for (int x = kTopLeft.x; x < kTopLeft.x + iWidth; ++x)
                iCount += At(x, y)[0] > 180 && At(x, y)[1] > 180;
        return iCount;
    }
};

// The client's window procedure, reduced to what a hosted template window
// needs until the interface manager routes the mouse: client points are the
// interface's screen points; a press on the edit box gives the keyboard to
// the chat line it shows; typed characters and input-method messages take
// the client's road to that line.
LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* pkWindow = reinterpret_cast<UIWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    const UIPoint kPoint{GetXParam(lParam), GetYParam(lParam)};
    switch (message) {
    case WM_MOUSEMOVE:
        pkWindow->OnMouseMove(kPoint);
        return 0;
    case WM_LBUTTONDOWN:
        if (UIControl* pkEdit = pkWindow->FindControlById(3004); pkEdit && pkEdit->HitTest(kPoint - pkWindow->GetScreenPosition()))
            SetChatEntryMode(1);
        pkWindow->OnLeftButtonDown(kPoint);
        return 0;
    case WM_LBUTTONUP:
        pkWindow->OnButtonUp(kPoint);
        return 0;
    case WM_CHAR:
        if (ChatEntryMode() != 0)
            RouteTypedChar(static_cast<int>(wParam));
        return 0;
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_ENDCOMPOSITION:
    case WM_IME_COMPOSITION:
        if (ImeActive != 0 && HandleImeMessage(message, wParam, lParam) != 0)
            return 0;
        return DefWindowProc(hwnd, message, wParam, lParam);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// The demo installation's "all_controls" window in the client's window on
// the virtual display, drawn by the engine's renderer on the OpenGL device
// and driven by display events through the message pump.
class TemplateWindowOnScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!std::getenv(kChildVariable))
            return;
        s_pkDemo = std::make_unique<BuiltDemoInterface>();
    }
    static void TearDownTestSuite()
    {
        s_pkDemo.reset();
    }

    void SetUp() override
    {
        if (!std::getenv(kChildVariable))
            GTEST_SKIP() << "runs inside TemplateWindowOnScreen.RunsInAVirtualDisplay's virtual display";
        ASSERT_TRUE(s_pkDemo->built);
        WNDCLASS kClass;
        kClass.lpfnWndProc = HostProc;
        kClass.lpszClassName = kHostClass;
        RegisterClass(kClass);
        m_hWindow = CreateWindowEx(0, kHostClass, "interface", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr);
        ASSERT_NE(m_hWindow, nullptr);
        // The X server's own pointer waits outside the window, so that only
        // the test's events move the interface's.
        SDL_WarpMouseGlobal(kWidth + 100, kHeight + 100);
        ShowWindow(m_hWindow, SW_SHOW);
        m_uiDisplayId = SDL_GetWindowID(GetDisplayWindow(m_hWindow));

        NiDX9Renderer::LibraryStartup();
        NiDX9Renderer::CreateParams kParams;
        kParams.m_uiWidth = kWidth;
        kParams.m_uiHeight = kHeight;
        kParams.m_hDeviceWindow = m_hWindow;
        kParams.m_hFocusWindow = m_hWindow;
        kParams.m_uiFramebufferMode = NiDX9Renderer::FBMODE_LOCKABLE;
        m_spRenderer = NiDX9Renderer::Create(kParams);
        ASSERT_TRUE(m_spRenderer) << NiDX9Renderer::GetLastError();
        m_spCamera = new NiCamera;
        m_spCamera->SetRenderer(m_spRenderer);
        m_spConverter = new NiImageConverter;
        NiImageLoader::SetCurrent(m_spConverter);

        m_kHost.screenWidth = kWidth;
        m_kHost.screenHeight = kHeight;
        m_pkText = m_kHost.store.AddText("all_controls_text");
        auto spList = std::make_unique<ListTable>(1, 20, false);
        spList->SetColumnWidth(0, 110);
        for (int i = 0; i < 20; ++i)
            SetCell(*spList, i, 0, ("Name " + std::to_string(i)).c_str(), -1);
        m_pkList = static_cast<ListTable*>(m_kHost.store.AddList("all_controls_list", std::move(spList)));
        auto spOutline = std::make_unique<ListTable>(3, 8, false);
        const std::pair<const char*, int> akRows[] = {{"Quests", -1}, {"Find the smith", -2}, {"Old sword", -2},
                                                      {"Titles", -1}};
        for (int i = 0; i < 4; ++i)
            SetCell(*spOutline, i, 1, akRows[i].first, akRows[i].second);
        m_kHost.store.AddList("all_controls_tree", std::move(spOutline));
        ChatLineBuffer* pkChat = m_kHost.store.AddChatBuffer("all_controls_chat");
        for (int i = 0; i < 4; ++i)
            pkChat->AddLine(("Chat line " + std::to_string(i)).c_str(), ChatLineBuffer::kDisplayTime, 0);
        SetUIEventQueue(&m_kQueue);

        m_spStore = std::make_unique<UITemplateStore>();
        LoadDemoInterface(*m_spStore, s_pkDemo->folder);
        m_spWindow = TemplateWidgetFactory(*m_spStore).CreateWindow("all_controls");
        ASSERT_NE(m_spWindow, nullptr) << s_pkDemo->folder.Log();
        m_spWindow->SetPosition({kLeft, kTop});
        m_spWindow->SetVisible(true);
        SetWindowLongPtr(m_hWindow, GWLP_USERDATA, reinterpret_cast<std::intptr_t>(m_spWindow.get()));

        ImeActive = 1;
        SetForceIme(m_hWindow, IME_FORCE_NARROW);
        m_iRowStep = m_spStore->FindFont("arial9")->GetHeight() + 2;
        Frame();
    }

    void TearDown() override
    {
        SetChatEntryMode(0);
        ChatEntryLine().SetText("");
        if (ImeActive != 0)
            ReleaseImeContext();
        ImeActive = 0;
        if (m_hWindow)
            SetWindowLongPtr(m_hWindow, GWLP_USERDATA, 0);
        m_spWindow.reset();
        m_spStore.reset();
        SetUIEventQueue(nullptr);
        NiImageLoader::SetCurrent(nullptr);
        m_spCamera = nullptr;
        m_spRenderer = nullptr;
        NiDX9Renderer::LibraryShutdown();
        if (m_hWindow)
            DestroyWindow(m_hWindow);
        UnregisterClass(kHostClass);
        StopVideo();
    }

    static void SetCell(ListTable& kTable, int iRow, int iColumn, const char* pcText, int iValue)
    {
        ListCellData kCell;
        kCell.row = iRow;
        kCell.column = iColumn;
        kCell.text = pcText;
        kCell.value = iValue;
        kTable.SetCell(kCell);
    }

    // One frame of the client: messages pumped, the chat line (typed text
    // and the open composition) handed to the edit box's text value, the
    // window's update, the data store's change marks cleared, then the
    // interface drawn and presented.
    void Frame()
    {
        MSG kMessage;
        while (PeekMessage(&kMessage, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&kMessage);
            DispatchMessage(&kMessage);
        }
        const std::string kShown = ChatEntryLine().Text() + ChatEntryLine().FormatClauses();
        if (kShown != m_pkText->text) {
            m_pkText->text = kShown;
            m_pkText->changed = true;
        }
        m_spWindow->UpdateFlash();
        m_kHost.store.ClearChangeMarks();
        std::unique_ptr<UIOverlay, void (*)(UIOverlay*)> spOverlay(UIOverlay::Create(m_spCamera), UIOverlay::Destroy);
        m_spRenderer->SetBackgroundColor(0.0f, 0.0f, 0.0f);
        m_spRenderer->BeginFrame();
        m_spRenderer->ClearBuffer(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
        spOverlay->BeginDraw();
        m_spWindow->Draw(spOverlay.get());
        spOverlay->EndDraw();
        m_spRenderer->EndFrame();
        m_spRenderer->PresentFrame();
    }

    void Push(SDL_Event kEvent)
    {
        ASSERT_EQ(SDL_PushEvent(&kEvent), 1) << SDL_GetError();
        Frame();
    }
    void MoveTo(UIPoint kPoint)
    {
        SDL_Event kEvent{};
        kEvent.type = SDL_MOUSEMOTION;
        kEvent.motion.windowID = m_uiDisplayId;
        kEvent.motion.x = kPoint.x;
        kEvent.motion.y = kPoint.y;
        Push(kEvent);
    }
    void Button(UIPoint kPoint, bool bDown)
    {
        SDL_Event kEvent{};
        kEvent.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        kEvent.button.windowID = m_uiDisplayId;
        kEvent.button.button = SDL_BUTTON_LEFT;
        kEvent.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
        kEvent.button.clicks = 1;
        kEvent.button.x = kPoint.x;
        kEvent.button.y = kPoint.y;
        Push(kEvent);
    }
    void Click(UIPoint kPoint)
    {
        MoveTo(kPoint);
        Button(kPoint, true);
        Button(kPoint, false);
    }
    void Type(const char* pcUtf8)
    {
        SDL_Event kEvent{};
        kEvent.type = SDL_TEXTINPUT;
        kEvent.text.windowID = m_uiDisplayId;
        std::strncpy(kEvent.text.text, pcUtf8, sizeof kEvent.text.text - 1);
        Push(kEvent);
    }
    void Compose(const char* pcUtf8)
    {
        SDL_Event kEvent{};
        kEvent.type = SDL_TEXTEDITING;
        kEvent.edit.windowID = m_uiDisplayId;
        std::strncpy(kEvent.edit.text, pcUtf8, sizeof kEvent.edit.text - 1);
        kEvent.edit.start = static_cast<Sint32>(std::strlen(pcUtf8));
        Push(kEvent);
    }

    // The middle of the list's visible row, a point right of its text.
    UIPoint ListRow(int iRow) const
    {
        return {kList.x + 100, kList.y + kListTextTop + iRow * m_iRowStep + m_iRowStep / 2};
    }

    static inline std::unique_ptr<BuiltDemoInterface> s_pkDemo;
    RecordingHost m_kHost;
    UIEventQueue m_kQueue;
    HWND m_hWindow = nullptr;
    Uint32 m_uiDisplayId = 0;
    ObjectRef<NiDX9Renderer> m_spRenderer;
    ObjectRef<NiCamera> m_spCamera;
    ObjectRef<NiImageConverter> m_spConverter;
    DataStoreText* m_pkText = nullptr;
    ListTable* m_pkList = nullptr;
    std::unique_ptr<UITemplateStore> m_spStore;
    std::unique_ptr<UIWindow> m_spWindow;
    int m_iRowStep = 0;
};

TEST_F(TemplateWindowOnScreenTest, ButtonLightsUnderThePointerAndItsClickBecomesAnEvent)
{
    const UIPoint kFace{kSprint.x + 4, kSprint.y + 3};
    ScreenShot kShot = ScreenShot::Take();
    ASSERT_FALSE(kShot.pixels.empty()) << "import could not read the screen";
    EXPECT_TRUE(kShot.Is(kFace, kButtonNormal));
    EXPECT_TRUE(kShot.Is({kLeft - 4, kTop - 4}, kBlack)) << "nothing outside the window";
    EXPECT_GT(kShot.Ink({kSprint.x, kSprint.y}, 80, 20), 20) << "the button's label";

    MoveTo(kFace);
    EXPECT_TRUE(ScreenShot::Take().Is(kFace, kButtonHighlit));
    // The press posts the click event; the release lets the button up.
    Button(kFace, true);
    EXPECT_TRUE(ScreenShot::Take().Is(kFace, kButtonPressedHighlit));
    UIEvent kEvent;
    ASSERT_EQ(m_kQueue.GetCount(), 1u);
    m_kQueue.PopFront(kEvent);
    EXPECT_EQ(kEvent.windowId, kInfoWindowId);
    EXPECT_EQ(kEvent.controlId, 3001);
    EXPECT_EQ(kEvent.eventId, kSprintEvent);
    Button(kFace, false);
    EXPECT_EQ(m_kQueue.GetCount(), 0u);
    EXPECT_TRUE(ScreenShot::Take().Is(kFace, kButtonHighlit)) << "released under the pointer";
}

TEST_F(TemplateWindowOnScreenTest, ListRowIsSelectedByAClickAndScrollsWithTheArrow)
{
    ListBox* pkList = ControlCast::AsListBox(m_spWindow->FindControlById(3003));
    ASSERT_NE(pkList, nullptr);
    ScreenShot kShot = ScreenShot::Take();
    ASSERT_FALSE(kShot.pixels.empty());
    EXPECT_TRUE(kShot.Is(ListRow(2), kFrame)) << "no row selected yet";
    EXPECT_TRUE(kShot.Is({kList.x + kListWidth - kArrow / 2, kList.y + kArrow / 2}, kArrowColor))
        << "twenty rows do not fit: the scroll bar shows";
    EXPECT_GT(kShot.Ink({kList.x + 4, kList.y + 4}, 120, 90), 50);

    Click(ListRow(2));
    EXPECT_EQ(pkList->GetSelectedRow(), 2);
    EXPECT_EQ(m_pkList->GetSelectedRow(), 2);
    kShot = ScreenShot::Take();
    EXPECT_TRUE(kShot.Is(ListRow(2), kSelectedRow));
    EXPECT_TRUE(kShot.Is(ListRow(1), kFrame));

    // The down arrow at the bottom of the scroll bar moves the rows up by one.
    Click({kList.x + kListWidth - kArrow / 2, kList.y + kListHeight - kArrow / 2});
    EXPECT_EQ(pkList->GetTop(), 1);
    kShot = ScreenShot::Take();
    EXPECT_TRUE(kShot.Is(ListRow(1), kSelectedRow)) << "the selected row moved up with the rows";
    EXPECT_TRUE(kShot.Is(ListRow(2), kFrame));
}

TEST_F(TemplateWindowOnScreenTest, TreeGroupOpensAndItsItemIsSelected)
{
    TreeControl* pkTree = ControlCast::AsTreeControl(m_spWindow->FindControlById(3005));
    ASSERT_NE(pkTree, nullptr);
    // The first row's box sits at the template's offsets (4, 4).
    const UIPoint kBox{kTree.x + 4 + 6, kTree.y + 4 + 6};
    EXPECT_TRUE(ScreenShot::Take().Is(kBox, kClosedGroup));
    std::vector<const TreeEntry*> kEntries;
    pkTree->CopyEntries(kEntries);
    EXPECT_EQ(kEntries.size(), 2u) << "both groups closed";

    Click(kBox);
    pkTree->CopyEntries(kEntries);
    ASSERT_EQ(kEntries.size(), 4u);
    ScreenShot kShot = ScreenShot::Take();
    EXPECT_TRUE(kShot.Is(kBox, kOpenGroup));
    EXPECT_TRUE(kShot.Is({kTree.x + kTreeWidth - kArrow / 2, kTree.y + kArrow / 2}, kArrowColor))
        << "four entries in two rows: the scroll bar shows";

    // Rows of 16-pixel icons and the shorter 9-pixel font, 2 apart; the
    // second row holds the first item, its text after the icon.
    ASSERT_EQ(pkTree->GetRowHeight(), 18);
    Click({kTree.x + 4 + 16 + 2 + 10, kTree.y + 4 + 18 + 9});
    EXPECT_EQ(pkTree->GetSelected(), 1);
    ASSERT_NE(pkTree->GetSelectedEntry(), nullptr);
    EXPECT_STREQ(pkTree->GetSelectedEntry()->text, "Find the smith");
}

TEST_F(TemplateWindowOnScreenTest, TypedAndComposedTextShowsInTheEditBox)
{
    EditBox* pkEdit = ControlCast::AsEditBox(m_spWindow->FindControlById(3004));
    ASSERT_NE(pkEdit, nullptr);
    const UIPoint kInside{kEdit.x + 4, kEdit.y + 4};
    EXPECT_EQ(ScreenShot::Take().Ink(kInside, 138, 32), 0);
    EXPECT_GT(ScreenShot::Take().Ink({kChat.x + 4, kChat.y + 4}, 290, 100), 50) << "the chat lines";

    Type("ignored");
    EXPECT_EQ(pkEdit->GetText(), "") << "no keyboard before the box is pressed";
    Click({kEdit.x + 20, kEdit.y + 20});
    ASSERT_EQ(ChatEntryMode(), 1);
    Type("Hello ");
    EXPECT_EQ(pkEdit->GetText(), "Hello ");
    const int iTyped = ScreenShot::Take().Ink(kInside, 138, 32);
    EXPECT_GT(iTyped, 20);

    // A composition shows after the typed text until it is committed once;
    // the input method composes while chat entry has it attached, as the
    // game attaches it.
    EnableIme();
    Compose("w\xC3\xB6rld");
    EXPECT_EQ(pkEdit->GetText().rfind("Hello ", 0), 0u);
    EXPECT_NE(pkEdit->GetText().find("w\xF6rld"), std::string::npos) << pkEdit->GetText();
    const int iComposed = ScreenShot::Take().Ink(kInside, 138, 32);
    EXPECT_GT(iComposed, iTyped + 20);
    Type("w\xC3\xB6rld");
    EXPECT_EQ(pkEdit->GetText(), "Hello w\xF6rld");
    EXPECT_NEAR(ScreenShot::Take().Ink(kInside, 138, 32), iComposed, iComposed / 4);
    DisableIme();
}

}  // namespace

// Runs the tests above inside a virtual X server.
TEST(TemplateWindowOnScreen, RunsInAVirtualDisplay)
{
    if (std::getenv(kChildVariable))
        return;
    if (!HaveVirtualDisplay())
        GTEST_SKIP() << "xvfb-run is not installed";
    EXPECT_EQ(RunUnderVirtualDisplay(kChildVariable, "TemplateWindowOnScreenTest.*"), 0)
        << "the run inside the virtual X server failed";
}
