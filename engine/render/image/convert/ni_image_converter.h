#pragma once

#include <cstdint>

#include "engine/render/image/ni_dxt_decoder.h"
#include "engine/render/image/ni_image_loader.h"
#include "engine/render/texture/ni_texture_prefs.h"

class NiImageReader;

// The full image loader: file readers chosen by extension, DXT
// decompression, conversions between layouts, mipmaps and bump maps.
class NiImageConverter : public NiImageLoader {
public:
    // Readers tried in this order: NIF, TGA, SGI, DDS, BMP.
    NiImageConverter();
    ~NiImageConverter() override;

    bool ReadImageFileInfo(const char* pcFileName, NiPixelLayout& kLayout, bool& bMipmapped, uint32_t& uiWidth,
                           uint32_t& uiHeight) override;
    NiPixelData* ReadImageFile(const char* pcFileName, NiPixelData* pkExisting) override;
    bool CanConvert(const NiPixelLayout& kFrom, const NiPixelLayout& kTo) override;
    NiPixelData* ConvertPixelData(const NiPixelData& kSource, const NiPixelLayout& kLayout,
                                  NiPixelData* pkExisting, bool bWantMipmaps) override;

    virtual bool CanReadFile(const char* pcFileName);
    virtual bool CanMipmap(const NiPixelLayout& kLayout);
    virtual bool IsAlphaMipmapLayout(const NiPixelLayout& kLayout);
    virtual bool IsOpaqueMipmapLayout(const NiPixelLayout& kLayout);
    virtual NiPixelData* GenerateMipmaps(const NiPixelData& kSource, NiPixelData* pkTarget);
    virtual NiPixelData* ReadLevelFiles(const char* const* ppcFileNames, uint32_t uiCount,
                                        NiPixelData* pkLevelZero);
    // One level, or every source level when the level is -1.
    virtual bool ConvertInto(NiPixelData& kDestination, const NiPixelData& kSource, int32_t iLevel);
    virtual NiPixelData* MakeBumpMap(const NiPixelData& kSource, const NiPixelLayout& kLayout);
    // Puts the reader at the front of the list; the converter owns it.
    virtual void AddReader(NiImageReader* pkReader);
    // Null when no layout suits.
    virtual const NiPixelLayout* ChooseLayout(int32_t iPlatform, const NiTexturePrefs& kPrefs,
                                              const NiPixelLayout& kLayout, const NiPixelLayout& kDefault);
    virtual NiPixelData* ConvertForPlatform(int32_t iPlatform, const NiTexturePrefs& kPrefs,
                                            NiPixelData& kPixelData, const NiPixelLayout& kDefault);
    virtual bool ScaleAlpha(NiPixelData* pkPixelData, float fAlpha);
    virtual NiPixelData* MakePlanarRGB(const NiPixelData& kPixelData, float fScale);
    virtual NiImageReader* GetReaders() const { return m_pkFirstReader; }
    virtual const NiPixelLayout* ChooseLayoutPlatform1(const NiTexturePrefs& kPrefs, const NiPixelLayout& kLayout,
                                                       const NiPixelLayout& kDefault);
    virtual const NiPixelLayout* ChooseLayoutPlatform2(const NiTexturePrefs& kPrefs, const NiPixelLayout& kLayout,
                                                       const NiPixelLayout& kDefault);
    virtual const NiPixelLayout* ChooseLayoutPlatform3(const NiTexturePrefs& kPrefs, const NiPixelLayout& kLayout,
                                                       const NiPixelLayout& kDefault);

    uint32_t GetReaderCount() const;

protected:
    NiDxtDecoder m_kDxtDecoder;

private:
    // Hands the file to each reader of its extension in turn until one does
    // not refuse it: that read's outcome, or refused when every reader
    // refuses.
    template <typename Read>
    ReadOutcome ReadWithReaders(const char* pcFileName, Read fnRead);
    bool ConvertLevel(NiPixelData& kDestination, const NiPixelData& kSource, uint32_t uiLevel);

    NiImageReader* m_pkFirstReader = nullptr;
};
