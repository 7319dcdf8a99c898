/*
 * Shows a region's picture, its name, a random tip and a progress bar while the game loads.
 * SetLoadingDestination must run before Pregame_CreateLoadingScreen, because Build reads the
 * region and realm once and settles all texts and positions then. Each Pregame_UpdateLoadingScreen
 * call draws one frame with the given progress, until Pregame_DestroyLoadingScreen frees the
 * screen. Missing data leaves parts out rather than stopping the screen: without a region name the
 * text is "Loading...", and without a picture file the frame has no picture.
 */
#include "ui/pregame/screens/loading_screen.h"

#include <cstdio>
#include <memory>

#include "platform/runtime/crt_rand.h"
#include "ui/framework/factory/ui_window.h"
#include "ui/framework/widgets/label.h"
#include "ui/pregame/frame/pregame_stage.h"
#include "ui/pregame/frame/screen_picture.h"
#include "ui/pregame/screens/pregame_screens.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_reader.h"
#include "util/stream/archive_entry_stream.h"
#include "util/string_table.h"
#include "util/time/trace_marks.h"
#include "util/archive/archive_path.h"

namespace {

constexpr int kTutorialRegion = 27;
constexpr std::size_t kTipLength = 160;
constexpr int kTipRows = 3000;
constexpr int kTipWidth = 1024;
constexpr int kNameLabel = 1001;
constexpr int kTipLabels[2] = {1002, 1003};

int g_region = 0;
int g_realm = 0;

class LoadingWindow : public UIWindow {
public:
    LoadingWindow(const WindowDef& def, UITemplateStore& store) : UIWindow(def, store) { SetPosition({0, 0}); }
    // The text is set before the position, and an id the window template doesn't hold as a label
    // is ignored.
    void Place(int id, int x, int y, const std::string& text) {
        if (auto* label = dynamic_cast<Label*>(FindControlById(id))) {
            label->SetText(-1, text.c_str());
            label->SetPosition({x, y});
        }
    }
    int TextWidth(int id) {
        auto* label = dynamic_cast<Label*>(FindControlById(id));
        return label != nullptr ? label->GetLaidOutWidth() : 0;
    }
};

// Copies the archive entry into a string because the stream's data can't be used after this
// function returns. An empty string stands for a missing entry, and ReadLoadingRegion answers it
// with false.
std::string LoadingDatText() {
    ArchiveEntryStream stream("loading.dat", GetFolderPath(kInstallFolder, "localdata.mpk"));
    if (!stream.HasData()) return "";
    return std::string(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size()));
}

std::string RandomTip() {
    StringTable tips(kTipWidth, kTipRows);
    if (tips.Load("data/loading/tips.dat") != 0) return "";
    const int rows = tips.LoadedLineCount();
    // Tips are numbered from 1: with 12 loaded rows and a random value of 30, 30 % 12 + 1 picks
    // tip 7. The rows test avoids a division by zero on an empty table.
    const int index = rows > 0 ? CrtRand() % rows + 1 : 1;
    return tips.GetText("", static_cast<std::uint16_t>(index));
}

class LoadingScreen : public PregameScreen {
public:
    LoadingScreen() : stage({-0.25f, 0.25f, 0.1875f, -0.1875f, 1.0f, 10000.0f}) {}

    void Build() {
        PushTraceMark(43);
        stage.SetBackground(0.0f, 0.0f, 0.0f);
        LoadingRegion region;
        // ReadLoadingRegion fills the name even if the region has no screens, so the name can
        // still be shown when this whole condition is false.
        if (g_region != 0 && ReadLoadingRegion(LoadingDatText(), g_region, region) && region.screens > 0) {
            int k = CrtRand() % region.screens + 1;
            // This region's picture follows the realm number instead of chance. The range check on
            // the next line then matters, since a realm above region.screens has no picture and
            // leaves the name empty.
            if (g_region == kTutorialRegion && g_realm != 0) k = g_realm;
            if (k >= 1 && k <= region.screens && k < 100) texts.picture = region.pictures[k] + ".dds";
        }
        if (region.name.empty()) {
            texts.name = GetGameText("Loading...", 90);
        } else if (region.instance != 0) {
            char line[128];
            std::snprintf(line, sizeof line, GetGameText("%s (Instance)", 2068), region.name.c_str());
            texts.name = line;
        } else {
            texts.name = region.name;
        }
        texts.tipLineCount = SplitTip(RandomTip(), texts.tipLines);
        const int width = stage.GetScreenWidth();
        const int height = stage.GetScreenHeight();
        // Keeps the picture at a 1600 by 462 shape across the full width, centred vertically. At
        // 1024 by 768 the height is 295, the top 236, and the bar starts at 236 + 295 + 10 = 541.
        const int pictureHeight = width * 462 / 1600;
        const int pictureY = (height - pictureHeight) / 2;
        if (!texts.picture.empty() && FileOrEntryExists(texts.picture.c_str())) {
            picture = ScreenPicture::Load(texts.picture.c_str(), {pictureY, 0, pictureY + pictureHeight, width});
        }
        bar = LoadingBar("data/loadbar1.tga", "data/loadbar2.tga", width, height);
        const int barY = pictureY + pictureHeight + 10;
        // The bar image is sized for a 1024-pixel-wide screen and scaled from there; an image 512
        // wide becomes 800 on a 1600 screen.
        const int barWidth = bar.ImageWidth() * width / 1024;
        bar.Place({barY, 0, barY + height / 12, barWidth});
        if (!BuildPregameWindow(stage, "loading", "m_loadingWindow", window)) return;
        // The text goes in first at a dummy position so that its laid-out width can be measured;
        // the second call centres it. A 200-pixel name on a 1024 screen starts at 512 - 100 = 412.
        window->Place(kNameLabel, 0, 0, texts.name);
        window->Place(kNameLabel, width / 2 - window->TextWidth(kNameLabel) / 2, barY + bar.ImageHeight(), texts.name);
        for (int i = 0; i < 2; ++i) {
            // A tip line that isn't used is set to empty, so no text from the template shows
            // through.
            window->Place(kTipLabels[i], 0, 0, i < texts.tipLineCount ? texts.tipLines[i] : "");
            window->Place(kTipLabels[i], width / 2 - window->TextWidth(kTipLabels[i]) / 2, barY + 100 + 30 * i,
                          i < texts.tipLineCount ? texts.tipLines[i] : "");
        }
    }

    void Draw(int progress) {
        stage.Tick({window.get()});
        // When no frame could be begun, nothing is drawn and EndFrame is not called.
        if (!stage.BeginFrame(false)) return;
        // Drawn from back to front: picture, bar, then the labels on top.
        if (picture) picture->Draw(stage.Overlay());
        bar.Draw(stage.Overlay(), progress);
        if (window) window->Draw(stage.Overlay());
        stage.EndFrame();
    }

    LoadingScreenTexts texts;

private:
    // Members are destroyed in reverse order, so the window, bar and picture go before the stage.
    PregameStage stage;
    std::unique_ptr<ScreenPicture> picture;
    LoadingBar bar;
    std::unique_ptr<LoadingWindow> window;
};

LoadingScreen* Screen() { return LivePregameScreen<LoadingScreen>(&PregameScreens::loading); }

}  // namespace

// Returns how many lines were filled and leaves the rest untouched, so callers must check the
// count. Tips are cut to 160 characters, and from 80 characters on they are split in two.
int SplitTip(const std::string& whole, std::string (&lines)[2]) {
    const std::string tip = whole.substr(0, kTipLength);
    if (tip.empty()) return 0;
    const int count = tip.size() >= 80 ? 2 : 1;
    // The 20 extra characters let the first line run past the middle to find a space: a
    // 100-character tip may break anywhere up to 70. At 160 the sum is 100, and the limit of 80
    // applies.
    std::size_t perLine = tip.size() / static_cast<std::size_t>(count) + 20;
    if (perLine > 80) perLine = 80;
    if (count == 1) {
        lines[0] = tip;
        return 1;
    }
    std::size_t cut = tip.rfind(' ', perLine);
    // With no space to break at, or just one at the very start, the word is cut hard so the first
    // line isn't empty.
    if (cut == std::string::npos || cut == 0) cut = perLine;
    lines[0] = tip.substr(0, cut);
    lines[1] = tip.substr(cut < tip.size() && tip[cut] == ' ' ? cut + 1 : cut);
    return 2;
}

bool ReadLoadingRegion(const std::string& loadingDat, int region, LoadingRegion& out) {
    out = LoadingRegion{};
    if (loadingDat.empty()) return false;
    MemoryStream stream;
    stream.InitCopy(loadingDat.data(), static_cast<std::int32_t>(loadingDat.size()));
    IniReader reader(stream);
    char section[16];
    // The precision pads with zeros, so region 7 is looked up as "region007"; the screen keys
    // below work the same way, "screen05" for 5.
    std::snprintf(section, sizeof section, "region%-3.3d", region);
    if (!reader.FindSection(section)) return false;
    reader.GetInt("screens", &out.screens, 0);
    if (out.screens < 0) out.screens = 0;
    // Keeps k within two digits and matches the k < 100 test in Build.
    if (out.screens > 99) out.screens = 99;
    char text[80];
    for (int k = 1; k <= out.screens; ++k) {
        char key[16];
        std::snprintf(key, sizeof key, "screen%-2.2d", k);
        reader.GetString(key, text, 64, "");
        out.pictures[k] = text;
    }
    reader.GetString("name", text, sizeof text, "");
    out.name = text;
    reader.GetInt("instance", &out.instance, 0);
    return true;
}

// A screen that is already up keeps its old texts and picture.
void SetLoadingDestination(int region, int realm) {
    g_region = region;
    g_realm = realm;
}

void Pregame_CreateLoadingScreen() {
    // A second call while the screen lives does nothing, so the random picture and tip don't
    // change midway.
    if (Screen()) return;
    LoadingScreen* screen = MakeLivePregameScreen<LoadingScreen>(&PregameScreens::loading);
    if (screen != nullptr) screen->Build();
}

void Pregame_UpdateLoadingScreen(int progress) {
    if (!Screen()) return;
    Screen()->Draw(progress);
    PushTraceMark(progress + 100);
}

void Pregame_DestroyLoadingScreen() { FreeLivePregameScreen(&PregameScreens::loading); }

LoadingScreenTexts Pregame_GetLoadingScreenTexts() { return Screen() ? Screen()->texts : LoadingScreenTexts{}; }
