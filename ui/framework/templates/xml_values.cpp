/*
 * Reads the values of templates out of an XML tree. The scalar readers go through Content, which
 * turns a null node into an empty string, so they fall back to 0, false or empty text. The readers
 * of compound values walk the element children and skip the text and comment nodes between them.
 * Nothing is stored from one call to the next.
 */
#include "ui/framework/templates/xml_values.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "util/text/code_page.h"
#include "platform/text/code_page_convert.h"
#include "util/text/string_utils.h"

namespace xml_values {

namespace {

constexpr float kByteScale = 0.003921569f;

struct AlignmentName {
    const char* name;
    uint32_t flag;
};

constexpr AlignmentName kAlignments[] = {
    {"TopLeft", 0},     {"CenterHorizontally", 0x1}, {"CenterVertically", 0x2}, {"OffsetBottom", 0x4},
    {"OffsetRight", 0x8}, {"GrowWidth", 0x1000},     {"GrowHeight", 0x2000},
};

// The conversion fails as a whole: one character outside Latin-1 gives a negative result and so an
// empty string.
std::string Latin1(const std::string& kUtf8)
{
    // Latin-1 never takes more bytes than UTF-8, so the input length is room enough; the extra
    // byte keeps data() non-null for an empty text.
    std::vector<unsigned char> kOut(kUtf8.size() + 1);
    int iOutLength = static_cast<int>(kUtf8.size());
    int iInLength = static_cast<int>(kUtf8.size());
    if (UTF8Toisolat1(kOut.data(), &iOutLength, reinterpret_cast<const unsigned char*>(kUtf8.data()), &iInLength) < 0)
        iOutLength = 0;
    return std::string(reinterpret_cast<const char*>(kOut.data()), static_cast<size_t>(iOutLength));
}

}  // namespace

bool NameIs(const xmlNode* pkNode, const char* pcName)
{
    return pkNode && pkNode->name && xmlStrcasecmp(pkNode->name, reinterpret_cast<const xmlChar*>(pcName)) == 0;
}

std::string Content(const xmlNode* pkNode)
{
    xmlChar* pcContent = pkNode ? xmlNodeGetContent(pkNode) : nullptr;
    if (!pcContent)
        return {};
    std::string kText(reinterpret_cast<const char*>(pcContent));
    // The content is a copy allocated by libxml2 and owned by the caller, so it is released once
    // kText holds its own.
    xmlFree(pcContent);
    return kText;
}

int Int(const xmlNode* pkNode)
{
    const std::string kText = Content(pkNode);
    const long lValue = std::strtol(kText.c_str(), nullptr, 10);
    return static_cast<int>(lValue);
}

bool Bool(const xmlNode* pkNode) { return StringsEqualNoCase(Content(pkNode).c_str(), "true"); }

UIPoint Point(const xmlNode* pkNode)
{
    UIPoint kPoint;
    for (const xmlNode* pkChild = pkNode ? pkNode->children : nullptr; pkChild; pkChild = pkChild->next) {
        if (pkChild->type != XML_ELEMENT_NODE)
            continue;
        if (NameIs(pkChild, "X"))
            kPoint.x = Int(pkChild);
        else if (NameIs(pkChild, "Y"))
            kPoint.y = Int(pkChild);
    }
    return kPoint;
}

TemplateColor Color(const xmlNode* pkNode, TemplateColor kColor)
{
    for (const xmlNode* pkChild = pkNode ? pkNode->children : nullptr; pkChild; pkChild = pkChild->next) {
        if (pkChild->type != XML_ELEMENT_NODE)
            continue;
        // 128 becomes about 0.502. Nothing is clamped: 510 gives about 2.
        const float fValue = static_cast<float>(Int(pkChild)) * kByteScale;
        if (NameIs(pkChild, "R"))
            kColor.r = fValue;
        else if (NameIs(pkChild, "G"))
            kColor.g = fValue;
        else if (NameIs(pkChild, "B"))
            kColor.b = fValue;
        else if (NameIs(pkChild, "A"))
            kColor.a = fValue;
    }
    return kColor;
}

uint32_t Alignment(const xmlNode* pkNode)
{
    uint32_t uiFlags = 0;
    for (const xmlNode* pkChild = pkNode ? pkNode->children : nullptr; pkChild; pkChild = pkChild->next) {
        if (pkChild->type != XML_ELEMENT_NODE)
            continue;
        // The child's presence sets the flag and its text is not read. CenterVertically beside
        // GrowWidth gives 0x1002; TopLeft matches but adds no bit.
        for (const AlignmentName& kEntry : kAlignments)
            if (NameIs(pkChild, kEntry.name))
                uiFlags |= kEntry.flag;
    }
    return uiFlags;
}

void Name(const xmlNode* pkNode, TemplateName& kName) { CopyName32(kName, Content(pkNode).c_str()); }

std::string Text(const xmlNode* pkNode)
{
    const std::string kUtf8 = Content(pkNode);
    if (!MultibyteEnabled)
        return Latin1(kUtf8);
    return Utf16ToCodePageLenient(CodePage, CodePageToUtf16Lenient(kCodePageUtf8, kUtf8));
}

}  // namespace xml_values

void CopyName32(TemplateName& kDestination, const char* pcText)
{
    // A null text leaves the name as it was. Copying a name onto itself is skipped because strncpy
    // must not get overlapping buffers.
    if (!pcText || pcText == kDestination.text)
        return;
    std::strncpy(kDestination.text, pcText, sizeof(kDestination.text));
    // strncpy writes no terminator when the text fills the buffer, so longer names are cut here.
    kDestination.text[sizeof(kDestination.text) - 1] = '\0';
}
