/*
 * Loads image files through a linked list of readers and converts pixel data to a wanted layout.
 * ReadWithReaders picks readers by file extension and moves on only while they refuse the file;
 * header and image reads both go through it. ConvertPixelData chains the optional steps of
 * decompression, mipmap generation and bump map creation, each one feeding the next, and leaves
 * the final change of layout to ConvertInto. The converter owns its readers and frees them in its
 * destructor.
 */
#include "engine/render/image/convert/ni_image_converter.h"

#include <memory>

#include "engine/core/stream/ni_byte_stream.h"
#include "engine/core/stream/ni_path_parts.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/readers/ni_bmp_reader.h"
#include "engine/render/image/readers/ni_dds_reader.h"
#include "engine/render/image/readers/ni_sgi_reader.h"
#include "engine/render/image/readers/ni_tga_reader.h"

NiImageConverter::NiImageConverter()
{
    AddReader(new NiBmpReader);
    AddReader(new NiDdsReader);
    AddReader(new NiSgiReader);
    AddReader(new NiTgaReader);
    AddReader(new NiNifImageReader);
}

NiImageConverter::~NiImageConverter()
{
    for (NiImageReader* pkReader = m_pkFirstReader; pkReader;) {
        // The link is read before the delete, since it lives in the reader being freed.
        NiImageReader* pkNext = pkReader->m_pkNext;
        delete pkReader;
        pkReader = pkNext;
    }
}

void NiImageConverter::AddReader(NiImageReader* pkReader)
{
    if (!pkReader)
        return;
    // Adding at the front means the reader added last is asked first, so a new reader takes
    // precedence over the built-in ones.
    pkReader->m_pkNext = m_pkFirstReader;
    m_pkFirstReader = pkReader;
}

uint32_t NiImageConverter::GetReaderCount() const
{
    uint32_t uiCount = 0;
    for (const NiImageReader* pkReader = m_pkFirstReader; pkReader; pkReader = pkReader->m_pkNext)
        ++uiCount;
    return uiCount;
}

template <typename Read>
NiImageLoader::ReadOutcome NiImageConverter::ReadWithReaders(const char* pcFileName, Read fnRead)
{
    char acExtension[NiPathParts::kMaxPart];
    ExtensionOf(pcFileName, acExtension, sizeof(acExtension));
    for (NiImageReader* pkReader = m_pkFirstReader; pkReader; pkReader = pkReader->m_pkNext) {
        if (!pkReader->CanRead(acExtension))
            continue;
        ReadOutcome eOutcome = fnRead(*pkReader);
        // A read that was accepted but went wrong also ends the search; only a refusal lets the
        // next reader try.
        if (eOutcome != READ_REFUSED)
            return eOutcome;
    }
    return READ_REFUSED;
}

bool NiImageConverter::ReadImageFileInfo(const char* pcFileName, NiPixelLayout& kLayout, bool& bMipmapped,
                                         uint32_t& uiWidth, uint32_t& uiHeight)
{
    return ReadWithReaders(pcFileName, [&](NiImageReader& kReader) {
               return ReadHeaderWith(kReader, pcFileName, kLayout, bMipmapped, uiWidth, uiHeight);
           }) == READ_DONE;
}

NiPixelData* NiImageConverter::ReadImageFile(const char* pcFileName, NiPixelData* pkExisting)
{
    NiPixelData* pkResult = nullptr;
    ReadWithReaders(pcFileName, [&](NiImageReader& kReader) {
        // Cleared for each attempt, so nothing left by a reader that refused can be returned.
        pkResult = nullptr;
        return ReadImageWith(kReader, pcFileName, pkExisting, pkResult);
    });
    return pkResult;
}

bool NiImageConverter::CanReadFile(const char* pcFileName)
{
    char acExtension[NiPathParts::kMaxPart];
    ExtensionOf(pcFileName, acExtension, sizeof(acExtension));
    for (NiImageReader* pkReader = m_pkFirstReader; pkReader; pkReader = pkReader->m_pkNext) {
        if (pkReader->CanRead(acExtension))
            return OpenImageFile(pcFileName) != nullptr;
    }
    return false;
}

NiPixelData* NiImageConverter::ConvertPixelData(const NiPixelData& kSource, const NiPixelLayout& kLayout,
                                                NiPixelData* pkExisting, bool bWantMipmaps)
{
    int32_t iKind = kLayout.GetKind();
    bool bMipKind = iKind == NiPixelLayout::LAYOUT_RGB || iKind == NiPixelLayout::LAYOUT_RGBA ||
                    iKind == NiPixelLayout::LAYOUT_BUMP || iKind == NiPixelLayout::LAYOUT_BUMPLUMA;
    // Blocks are unpacked only when the wanted kind differs from the source's; compressed data of
    // the same kind goes on as it is.
    bool bDecode = kSource.IsCompressed() && iKind != kSource.GetPixelLayout().GetKind();
    // Existing pixel data can take the result only if their layout matches and, when mipmaps are
    // wanted, they have at least two levels.
    bool bIntoExisting = pkExisting && pkExisting->GetPixelLayout().Matches(kLayout) &&
                         (!bWantMipmaps || pkExisting->GetNumMipmapLevels() >= 2);
    // A chain is built only if the source has a single level and the wanted kind is one of the
    // four above; for other kinds the request for mipmaps is passed over.
    bool bNewChain = bWantMipmaps && kSource.GetNumMipmapLevels() < 2 && bMipKind;
    // Blocks decoded straight into the wanted layout are the result itself,
    // without a second image to copy them into.
    if (bDecode && kLayout.Matches(NiPixelLayout::RGBA32) && !bIntoExisting && !bNewChain)
        return m_kDxtDecoder.Decompress(kSource, kLayout);
    const NiPixelData* pkSource = &kSource;
    // These hold the intermediate images while pkSource points at one of them, so they must live
    // until the last conversion is done.
    ObjectRef<NiPixelData> spDecoded, spChain, spBump;
    if (bDecode) {
        spDecoded = m_kDxtDecoder.Decompress(kSource);
        pkSource = spDecoded;
    }
    if (bNewChain) {
        // Existing pixel data stay with their caller; only a new chain is
        // held here.
        NiPixelData* pkChain = GenerateMipmaps(*pkSource, pkExisting);
        if (pkChain != pkExisting)
            spChain = pkChain;
        // Without a chain the conversion carries on with the levels the source has.
        if (pkChain)
            pkSource = pkChain;
    }
    if (bIntoExisting) {
        // The chain may have been built in the existing data itself, and then nothing is left to
        // convert.
        if (pkExisting == pkSource)
            return pkExisting;
        // ConvertInto refuses on differing sizes or too few levels, for example; control then
        // falls through to a newly made result.
        if (ConvertInto(*pkExisting, *pkSource, -1))
            return pkExisting;
    }
    if (iKind == NiPixelLayout::LAYOUT_BUMP || iKind == NiPixelLayout::LAYOUT_BUMPLUMA) {
        spBump = MakeBumpMap(*pkSource, kLayout);
        if (spBump)
            pkSource = spBump;
    }
    auto* pkResult =
        new NiPixelData(pkSource->GetWidth(), pkSource->GetHeight(), kLayout, pkSource->GetNumMipmapLevels());
    if (!ConvertInto(*pkResult, *pkSource, -1)) {
        delete pkResult;
        return nullptr;
    }
    return pkResult;
}
