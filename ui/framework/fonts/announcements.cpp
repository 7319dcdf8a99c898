/*
 * Shows one message at a time, fading it in, holding it and fading it out, while further ones wait
 * in a queue. Show either starts a message or queues it, Update advances the fade and starts the
 * next, and Draw paints the current block and counts frames. Both fonts have a display of their
 * own, and m_pkCurrent points to the one in use.
 */
#include "ui/framework/fonts/announcements.h"

#include "engine/render/camera/ni_camera.h"
#include "engine/render/renderer/ni_renderer.h"
#include "util/text/code_page.h"
#include "ui/framework/draw/ui_overlay.h"
#include "ui/framework/text/color_text_block.h"
#include "ui/framework/text/font.h"

namespace {

constexpr int kBlockHeight = 20;
constexpr int kBlockCapacity = 256;
// Two sevenths of the screen height: 1080 gives 308.57, cut to 308.
constexpr float kHeightFraction = 0.2857143f;
constexpr float kFadeIn = 0.3f;
constexpr float kFadeInRate = 3.3333333f;
constexpr float kFadeOutStart = 2.6f;
// Brings the alpha from 1 to 0 in the 0.4 seconds between kFadeOutStart and kShowSeconds.
constexpr float kFadeOutRate = 2.4999995f;
constexpr char16_t kLetterE = u'e';
constexpr int kSpaceHeight = 5;
// Must stay above kSettleFrames, or Show could never start a message directly.
constexpr int kMaxFrames = 20;

// The font is made first because the block keeps using it through a raw pointer.
void MakeDisplay(Announcements::Display& kDisplay, const char* pcFont, int iWidth, int iHeight)
{
    kDisplay.font = std::make_unique<Font>();
    if (kDisplay.font->Load(pcFont))
        kDisplay.font->SetSpaceMetrics(kDisplay.font->GetCharWidth(kLetterE) / 2, kSpaceHeight);
    kDisplay.block = std::make_unique<ColorTextBlock>(0, iWidth, kBlockHeight, kDisplay.font.get(), kBlockCapacity,
                                                      false, UI_ALIGN_CENTER_HORIZONTALLY);
    kDisplay.block->SetScreenOrigin(UIPoint{0, static_cast<int>(static_cast<float>(iHeight) * kHeightFraction)});
}

}  // namespace

Announcements::Announcements(int iScreenWidth, int iScreenHeight) : m_pkCurrent(&m_kNormal)
{
    MakeDisplay(m_kNormal, kNormalFont, iScreenWidth, iScreenHeight);
    MakeDisplay(m_kLarge, kLargeFont, iScreenWidth, iScreenHeight);
    if (NiRenderer* pkRenderer = NiRenderer::GetRenderer()) {
        m_spCamera = new NiCamera;
        m_spCamera->SetRenderer(pkRenderer);
        m_pkOverlay = UIOverlay::Create(m_spCamera);
    }
}

Announcements::~Announcements() { UIOverlay::Destroy(m_pkOverlay); }

// At 0.15 seconds the alpha is 0.5, at 2.8 it is 0.5 again. Past 3 seconds it would turn negative,
// but Tick ends the message before asking.
float Announcements::AlphaAt(float fElapsed)
{
    if (fElapsed < kFadeIn)
        return fElapsed * kFadeInRate;
    if (fElapsed < kFadeOutStart)
        return 1.0f;
    return 1.0f - (fElapsed - kFadeOutStart) * kFadeOutRate;
}

void Announcements::Display::Tick(float fSeconds)
{
    elapsed += fSeconds;
    if (elapsed >= kShowSeconds) {
        done = true;
        return;
    }
    const float fAlpha = AlphaAt(elapsed);
    // Skips the block during the steady middle part, where the alpha stays 1.
    if (fAlpha != alpha) {
        alpha = fAlpha;
        block->SetAlpha(fAlpha);
    }
}

void Announcements::Show(bool bLarge, const char* pcText)
{
    // One unit more than the capacity leaves room for the terminator.
    std::u16string kText(kTextCapacity + 1, u'\0');
    kText.resize(static_cast<size_t>(
        CodePageToWide(kText.data(), static_cast<int>(kTextCapacity + 1), pcText ? pcText : "", -1)));
    if (kText.size() > kTextCapacity)
        kText.resize(kTextCapacity);
    // The empty queue is part of the test so that a new message cannot overtake waiting ones.
    if (m_iFrames > kSettleFrames && m_pkCurrent->done && m_kQueue.empty())
        ShowNow(kText, bLarge);
    else
        m_kQueue.emplace_back(std::move(kText), bLarge);
}

// Field and block are both set to 0 so that Tick's comparison starts from what the block really
// has.
void Announcements::ShowNow(const std::u16string& kText, bool bLarge)
{
    m_pkCurrent = bLarge ? &m_kLarge : &m_kNormal;
    m_pkCurrent->message = kText;
    m_pkCurrent->block->Clear();
    m_pkCurrent->block->SetText(kText.c_str(), NiRGBA{1.0f, 1.0f, 1.0f, 1.0f});
    m_pkCurrent->elapsed = 0.0f;
    m_pkCurrent->done = false;
    m_pkCurrent->alpha = 0.0f;
    m_pkCurrent->block->SetAlpha(0.0f);
}

void Announcements::Update(float fSeconds)
{
    if (!m_pkCurrent->done)
        m_pkCurrent->Tick(fSeconds);
    // Tested after the tick, so a message that ends now is followed by the next in the same call.
    if (m_pkCurrent->done && !m_kQueue.empty()) {
        auto kNext = std::move(m_kQueue.front());
        m_kQueue.pop_front();
        ShowNow(kNext.first, kNext.second);
    }
}

void Announcements::Draw()
{
    // Counts even without an overlay, since Show depends on the number.
    if (m_iFrames < kMaxFrames)
        ++m_iFrames;
    if (!m_pkOverlay)
        return;
    m_pkOverlay->BeginDraw();
    m_pkCurrent->block->Draw(m_pkOverlay);
    m_pkOverlay->EndDraw();
}
