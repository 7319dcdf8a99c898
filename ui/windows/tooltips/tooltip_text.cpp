/*
 * Turns tooltip texts with "%name%" symbols into the finished wide text. Parsing runs once per
 * text: it cuts the symbols out and notes where each stood. Building then weaves the current
 * symbol values back in at those places, so a value can change between builds without parsing
 * again. Finished texts with symbols share one static buffer, so a result must be used or copied
 * before the next build.
 */
#include "ui/windows/tooltips/tooltip_text.h"

#include <algorithm>
#include <cctype>
#include <cwctype>
#include <string_view>

#include "util/text/code_page.h"

namespace {

constexpr size_t kBuildCapacity = 512;
constexpr std::u16string_view kUndefined = u"<sym undefined>";

char16_t g_awBuild[kBuildCapacity];

const std::u16string& EmptyText()
{
    static const std::u16string kEmpty;
    return kEmpty;
}

bool IsNameCharacter(char16_t ch) { return ch < 0x80 && std::isalnum(static_cast<unsigned char>(ch)); }

// Appends up to the room left, keeping one place for the terminator.
void Append(size_t& used, std::u16string_view text)
{
    // The used count never passes 511, so the subtraction cannot wrap; once the buffer is full the
    // count is 0 and further text is dropped.
    const size_t uiCount = std::min(text.size(), kBuildCapacity - 1 - used);
    std::copy_n(text.begin(), uiCount, g_awBuild + used);
    used += uiCount;
}

}  // namespace

TooltipString::TooltipString(const char* text)
{
    if (!text)
        return;
    const int iLength = static_cast<int>(std::char_traits<char>::length(text));
    std::u16string kWide(static_cast<size_t>(iLength) + 1, u'\0');
    // The buffer is cut to the converted length, and a negative result counts as 0. Even ""
    // therefore gets a buffer, and only a null text leaves the string without one.
    kWide.resize(static_cast<size_t>(std::max(0, CodePageToWide(kWide.data(), iLength + 1, text, iLength))));
    m_spText = std::make_shared<const std::u16string>(std::move(kWide));
}

TooltipString::TooltipString(std::u16string text) : m_spText(std::make_shared<const std::u16string>(std::move(text))) {}

const std::u16string& TooltipString::Text() const { return m_spText ? *m_spText : EmptyText(); }

void Tooltip_ParseSymbols(TooltipText& text)
{
    text.uses.clear();
    if (!text.text.HasBuffer())
        return;
    const std::u16string& kText = text.text.Text();
    struct Token {
        size_t start, length;
    };
    // Runs parallel to the uses: entry i of both describes the same symbol, which the cutting loop
    // below relies on.
    std::vector<Token> kTokens;
    bool bInToken = false;
    size_t uiStart = 0;
    for (size_t i = 0; i < kText.size(); ++i) {
        const char16_t ch = kText[i];
        if (!bInToken) {
            uiStart = i;
            bInToken = ch == u'%';
        } else if (ch == u'%') {
            // An empty "%%" is no symbol and stays in the text, and its second "%" does not open a
            // new one.
            if (i > uiStart + 1) {
                std::string kName;
                for (size_t k = uiStart + 1; k < i; ++k)
                    kName += static_cast<char>(std::tolower(static_cast<unsigned char>(kText[k])));
                text.uses.push_back({std::move(kName), static_cast<std::int32_t>(uiStart)});
                kTokens.push_back({uiStart, i - uiStart + 1});
            }
            bInToken = false;
        } else if (!IsNameCharacter(ch)) {
            // A space or other sign ends the attempt, so in "50% off %x%" the first "%" stays as
            // plain text and only "%x%" is cut.
            bInToken = false;
        }
    }
    if (kTokens.empty())
        return;
    std::u16string kCut;
    size_t uiFrom = 0, uiCutSoFar = 0;
    for (size_t i = 0; i < kTokens.size(); ++i) {
        kCut.append(kText, uiFrom, kTokens[i].start - uiFrom);
        // Positions move back by what was cut before them: in "Hit %a% for %b%" the symbols start
        // at 4 and 12, and after "%a%" is removed the second one belongs at 12 - 3 = 9.
        text.uses[i].position -= static_cast<std::int32_t>(uiCutSoFar);
        uiCutSoFar += kTokens[i].length;
        uiFrom = kTokens[i].start + kTokens[i].length;
    }
    kCut.append(kText, uiFrom);
    text.text = TooltipString(std::move(kCut));
}

const char16_t* BuildTooltipText(const TooltipText& text, const TooltipSymbols& symbols)
{
    if (!text.text.HasBuffer())
        return nullptr;
    const std::u16string& kText = text.text.Text();
    // This pointer leads into the text's own shared buffer, not the build buffer, so it lasts only
    // while a copy of that string lives.
    if (text.uses.empty())
        return kText.c_str();
    size_t uiUsed = 0;
    size_t uiFrom = 0;
    for (const TooltipSymbolUse& kUse : text.uses) {
        // Clamping keeps the uses in order and inside the text, so the substr calls cannot run
        // past the end or take a piece twice.
        const size_t uiAt = std::clamp<size_t>(static_cast<size_t>(std::max(0, kUse.position)), uiFrom, kText.size());
        Append(uiUsed, std::u16string_view(kText).substr(uiFrom, uiAt - uiFrom));
        const auto it = symbols.find(kUse.name);
        Append(uiUsed, it != symbols.end() ? std::u16string_view(it->second.Text()) : kUndefined);
        uiFrom = uiAt;
    }
    Append(uiUsed, std::u16string_view(kText).substr(uiFrom));
    g_awBuild[uiUsed] = u'\0';
    return g_awBuild;
}
