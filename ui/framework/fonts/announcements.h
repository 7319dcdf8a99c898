#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/core/object/object_ref.h"

class ColorTextBlock;
class Font;
class NiCamera;
class UIOverlay;

// Short messages across the middle of the screen, fading in and out one
// after the other, in a normal and a large font.
class Announcements {
public:
    static constexpr size_t kTextCapacity = 255;
    static constexpr float kShowSeconds = 3.0f;
    static constexpr int kSettleFrames = 10;
    static constexpr const char* kNormalFont = "ui/fonts/important_text.tga";
    static constexpr const char* kLargeFont = "ui/fonts/overhead_24.tga";

    // One display: its font, its text block and the message's fade.
    struct Display {
        std::unique_ptr<Font> font;
        std::unique_ptr<ColorTextBlock> block;
        bool done = true;
        // Above any real alpha, so the first one always applies.
        float alpha = 20.0f;
        float elapsed = 0.0f;
        std::u16string message;

        void Tick(float fSeconds);
    };

    // At zone load: both displays across the screen's width, the normal one
    // current.
    Announcements(int iScreenWidth, int iScreenHeight);
    ~Announcements();
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;

    // A narrow text in the configured code page: shown at once when nothing
    // shows and the first frames have passed, else queued.
    void Show(bool bLarge, const char* pcText);
    void Update(float fSeconds);
    void Draw();

    // The alpha of a message that has shown for the seconds.
    static float AlphaAt(float fElapsed);

    const Display& Current() const { return *m_pkCurrent; }
    bool IsLargeCurrent() const { return m_pkCurrent == &m_kLarge; }
    size_t QueueLength() const { return m_kQueue.size(); }
    int FramesDrawn() const { return m_iFrames; }

private:
    void ShowNow(const std::u16string& kText, bool bLarge);

    Display m_kNormal;
    Display m_kLarge;
    Display* m_pkCurrent;
    int m_iFrames = 0;
    std::deque<std::pair<std::u16string, bool>> m_kQueue;
    ObjectRef<NiCamera> m_spCamera;
    UIOverlay* m_pkOverlay = nullptr;
};
