/*
 * Picks the pixel layout an image should have on a given platform and converts the image to it.
 * ConvertForPlatform asks ChooseLayout, which dispatches on the platform number to one chooser
 * each for platforms 1 to 3, weighing the preferences, the image's own layout and the default
 * layout. The choosers return pointers to static layouts or to the caller's default, so nothing
 * they return is to be freed.
 */
#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_pixel_data.h"

namespace {

using L = NiPixelLayout;
using P = NiTexturePrefs;

// The 16-bit layouts other platforms take.
const L& Rgb565() { static const L s_kLayout(0xF800, 0x07E0, 0x001F, 0, 16); return s_kLayout; }
// The layouts are function statics, so the pointers the choosers return to them stay valid after
// the call.
const L& Argb1555() { static const L s_kLayout(0x7C00, 0x03E0, 0x001F, 0x8000, 16); return s_kLayout; }
// Argb1555 with the first and third masks exchanged: channel 0 sits in the lowest five bits.
const L& Abgr1555() { static const L s_kLayout(0x001F, 0x03E0, 0x7C00, 0x8000, 16); return s_kLayout; }
const L& Argb4444() { static const L s_kLayout(0x0F00, 0x00F0, 0x000F, 0xF000, 16); return s_kLayout; }
// Alpha has three bits here; the top bit, 0x8000, belongs to no channel.
const L& Argb3444() { static const L s_kLayout(0x0F00, 0x00F0, 0x000F, 0x7000, 16); return s_kLayout; }
// Channel 2 occupies the lowest byte, so a pixel stored little-endian begins with blue, unlike
// RGBA32.
const L& Argb8888() { static const L s_kLayout(0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, 32); return s_kLayout; }

// Tells from the layout alone, without looking at pixels, whether alpha must be kept.
// Block-compressed images count as having alpha, since even DXT1 can hold transparent pixels.
bool NeedsAlpha(const L& kLayout)
{
    if (kLayout.GetKind() == L::LAYOUT_PALALPHA || kLayout.IsCompressed())
        return true;
    // A plain palettized layout gets no alpha, whatever its channel bits say.
    return !kLayout.IsPalettized() && kLayout.GetBits(3) != 0;
}

const L* TrueColor1(const L& kLayout) { return NeedsAlpha(kLayout) ? &L::RGBA32 : &L::RGB24; }

// Platforms 2 and 3 keep palettized images as 8-bit indices, with alpha in
// the palette when the image needs it: for a palettized preference, and for
// the default preference with a palettized default. Null otherwise.
const L* Pal8Choice(const P& kPrefs, const L& kLayout, const L& kDefault)
{
    bool bPalettized = kPrefs.m_ePixelLayout == P::PREF_PAL8 || kPrefs.m_ePixelLayout == P::PREF_PAL4 ||
                       (kPrefs.m_ePixelLayout == P::PREF_LAYOUT_DEFAULT && kDefault.IsPalettized());
    if (!bPalettized)
        return nullptr;
    // A DXT1 source thus gets PALALPHA8, because NeedsAlpha holds for compressed layouts.
    return NeedsAlpha(kLayout) ? &L::PALALPHA8 : &L::PAL8;
}

}  // namespace

// The result may be &kDefault itself, so kDefault must outlive any use of the pointer.
const NiPixelLayout* NiImageConverter::ChooseLayout(int32_t iPlatform, const NiTexturePrefs& kPrefs,
                                                    const NiPixelLayout& kLayout, const NiPixelLayout& kDefault)
{
    switch (iPlatform) {
    case 0:
        // Platform 0 takes the default layout as it is, except that a bump map is not put into a
        // palettized or 16-bit one.
        if (kPrefs.m_ePixelLayout == P::PREF_BUMPMAP &&
            (kDefault.IsPalettized() || kDefault.GetBitsPerPixel() == 16))
            return &L::RGBA32;
        return &kDefault;
    case 1:
        return ChooseLayoutPlatform1(kPrefs, kLayout, kDefault);
    case 2:
        return ChooseLayoutPlatform2(kPrefs, kLayout, kDefault);
    case 3:
        return ChooseLayoutPlatform3(kPrefs, kLayout, kDefault);
    default:
        return &kDefault;
    }
}

// The palettized and 16-bit answers carry alpha whether or not the image has any; kLayout matters
// just for the choice between RGBA32 and RGB24.
const NiPixelLayout* NiImageConverter::ChooseLayoutPlatform1(const NiTexturePrefs& kPrefs,
                                                             const NiPixelLayout& kLayout,
                                                             const NiPixelLayout& kDefault)
{
    switch (kPrefs.m_ePixelLayout) {
    case P::PREF_PAL8:
        return &L::PALALPHA8;
    case P::PREF_HIGHCOLOR16:
        return &Abgr1555();
    case P::PREF_PAL4:
        return &L::PALALPHA4;
    case P::PREF_LAYOUT_DEFAULT:
        // With no preference, the default layout's depth decides: 4 and 8 bits give palettes, 16
        // bits give Abgr1555.
        switch (kDefault.GetBitsPerPixel()) {
        case 4: return &L::PALALPHA4;
        case 8: return &L::PALALPHA8;
        case 16: return &Abgr1555();
        default: return TrueColor1(kLayout);
        }
    // PREF_TRUECOLOR32, PREF_COMPRESSED and PREF_BUMPMAP have no case of their own and end up
    // here.
    default:
        return TrueColor1(kLayout);
    }
}

const NiPixelLayout* NiImageConverter::ChooseLayoutPlatform2(const NiTexturePrefs& kPrefs,
                                                             const NiPixelLayout& kLayout,
                                                             const NiPixelLayout& kDefault)
{
    // This must come before the switch, where a palettized default would otherwise end as Argb8888
    // and PREF_PAL8 as kDefault.
    if (const L* pkPalettized = Pal8Choice(kPrefs, kLayout, kDefault))
        return pkPalettized;
    bool bAlpha = NeedsAlpha(kLayout);
    switch (kPrefs.m_ePixelLayout) {
    case P::PREF_HIGHCOLOR16:
        if (!bAlpha)
            return &Rgb565();
        // Binary alpha fits in one bit, which leaves five for each colour; other alpha formats get
        // four bits per channel.
        return kPrefs.m_eAlphaFormat == P::ALPHA_BINARY ? &Argb1555() : &Argb4444();
    case P::PREF_TRUECOLOR32:
        return &Argb8888();
    case P::PREF_COMPRESSED:
        // DXT5 is chosen when the image may have alpha and smooth alpha is wanted; the remaining
        // cases use DXT1.
        return bAlpha && kPrefs.m_eAlphaFormat == P::ALPHA_SMOOTH ? &L::DXT5 : &L::DXT1;
    case P::PREF_BUMPMAP:
        return &L::RGBA32;
    case P::PREF_LAYOUT_DEFAULT:
        if (kDefault.IsCompressed())
            return &kDefault;
        if (kDefault.GetBitsPerPixel() == 16)
            return bAlpha ? &Argb4444() : &Rgb565();
        return &Argb8888();
    default:
        return &kDefault;
    }
}

const NiPixelLayout* NiImageConverter::ChooseLayoutPlatform3(const NiTexturePrefs& kPrefs,
                                                             const NiPixelLayout& kLayout,
                                                             const NiPixelLayout& kDefault)
{
    if (const L* pkPalettized = Pal8Choice(kPrefs, kLayout, kDefault))
        return pkPalettized;
    bool bAlpha = NeedsAlpha(kLayout);
    switch (kPrefs.m_ePixelLayout) {
    case P::PREF_HIGHCOLOR16:
        // Unlike platform 2, the alpha format preference plays no part here: images with alpha get
        // three bits of it.
        return bAlpha ? &Argb3444() : &Rgb565();
    case P::PREF_TRUECOLOR32:
    case P::PREF_BUMPMAP:
        return &L::RGBA32;
    // DXT1 is the one compressed layout chosen for this platform, even for images with alpha.
    case P::PREF_COMPRESSED:
        return &L::DXT1;
    case P::PREF_LAYOUT_DEFAULT:
        if (kDefault.GetBitsPerPixel() == 16)
            return bAlpha ? &Argb3444() : &Rgb565();
        if (kDefault.IsCompressed())
            return &L::DXT1;
        return &L::RGBA32;
    default:
        return &kDefault;
    }
}

NiPixelData* NiImageConverter::ConvertForPlatform(int32_t iPlatform, const NiTexturePrefs& kPrefs,
                                                  NiPixelData& kPixelData, const NiPixelLayout& kDefault)
{
    const NiPixelLayout* pkChosen = ChooseLayout(iPlatform, kPrefs, kPixelData.GetPixelLayout(), kDefault);
    // When the layout already fits, the argument itself is returned, not a copy. The caller must
    // compare pointers before releasing either object.
    if (pkChosen && pkChosen->Matches(kPixelData.GetPixelLayout()))
        return &kPixelData;
    if (!pkChosen || !CanConvert(kPixelData.GetPixelLayout(), *pkChosen))
        return nullptr;
    auto* pkResult = new NiPixelData(kPixelData.GetWidth(), kPixelData.GetHeight(), *pkChosen,
                                     kPixelData.GetNumMipmapLevels());
    // A failed conversion leaves a partly filled result, which is deleted so the caller sees null.
    if (!ConvertInto(*pkResult, kPixelData, -1)) {
        delete pkResult;
        return nullptr;
    }
    return pkResult;
}
