#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/object/object_ref.h"

class NiPixelData;
class NiSourceTexture;
class NiTexture;

// Small interface textures copied side by side into one large texture, so
// that sets of screen quads over different textures can share a draw: a
// texture change costs the renderer far more than the quads. Each texture
// keeps a border of one texel copied from its opposite edges, so that
// coordinates within it, filtered or not, read what the texture wrapping
// around would give. A texture met for the first time, or whose pixels
// changed, is copied in at the next frame, all such at once; the renderer
// then takes only the rectangle they changed. Those changing too often are
// left out. The texels are kept in the layout the renderer keeps them in,
// so that it takes them without converting.
class ScreenQuadAtlas {
public:
    // Texels across and down the atlas.
    static constexpr uint32_t kSize = 1024;
    // Textures wider or taller than this stay out.
    static constexpr uint32_t kMaxSide = 256;
    // Copies allowed a texture within kChangeWindow frames before it is
    // left out for good.
    static constexpr uint32_t kMaxChanges = 8;
    static constexpr uint32_t kChangeWindow = 600;

    // Where a texture lies: its coordinates (u, v) read the atlas at
    // (u * scaleU + offsetU, v * scaleV + offsetV).
    struct Placement {
        float scaleU = 1.0f;
        float scaleV = 1.0f;
        float offsetU = 0.0f;
        float offsetV = 0.0f;
    };

    ScreenQuadAtlas();
    ~ScreenQuadAtlas();
    ScreenQuadAtlas(const ScreenQuadAtlas&) = delete;
    ScreenQuadAtlas& operator=(const ScreenQuadAtlas&) = delete;

    // Where pkTexture lies; null while it is not copied in (until the next
    // frame after its first call or a change of its pixels) and when it
    // stays out: not a source texture with pixels of 8-bit channels that
    // can be read, drawn from other pixels than those, too large, without
    // room, or changing too often.
    const Placement* Find(NiTexture* pkTexture);
    // The texture holding the copies; null until a texture was copied in.
    NiTexture* GetTexture() const;
    // A new frame: forgets textures that nothing else holds; when one went
    // and another found no room, lays out the rest anew; copies in what
    // waits to be.
    void BeginFrame();

private:
    enum class State : uint8_t { Unplaced, Waiting, Placed, NoRoom, Out };
    struct Member {
        ObjectRef<NiTexture> texture;
        NiSourceTexture* source = nullptr;
        // The image file's pixels, for a texture that keeps none.
        ObjectRef<NiPixelData> filePixels;
        bool fileRead = false;
        // The kept pixels and palette as last copied.
        const void* copiedPixels = nullptr;
        uint32_t pixelRevision = 0;
        const void* copiedPalette = nullptr;
        uint32_t paletteRevision = 0;
        // The texture's size and the atlas texel of its border's top left.
        uint32_t width = 0;
        uint32_t height = 0;
        uint32_t x = 0;
        uint32_t y = 0;
        uint32_t firstChangeFrame = 0;
        uint32_t changes = 0;
        State state = State::Unplaced;
        Placement placement;
    };
    // A row of the atlas that textures fill from the left.
    struct Shelf {
        uint32_t y = 0;
        uint32_t height = 0;
        uint32_t used = 0;
    };

    Member& Lookup(NiTexture* pkTexture);
    // The pixels the member is copied from, null when it has none to read.
    const NiPixelData* PixelsOf(Member& kMember);
    bool Changed(const Member& kMember) const;
    // Gives the member a place, where it waits to be copied in.
    void Place(Member& kMember);
    // Counts a change of the member's pixels: it waits to be copied in
    // again, or is left out.
    void NoteChange(Member& kMember);
    bool Reserve(uint32_t uiWidth, uint32_t uiHeight, uint32_t& uiX, uint32_t& uiY);
    // Copies in the members waiting.
    void CopyWaiting();
    // Copies the pixels, of the member's size, into its place with their
    // border; false when they cannot be had in the atlas' layout.
    bool CopyIn(Member& kMember, const NiPixelData& kPixels);
    // Makes the atlas texture, its texels in the layout the renderer keeps
    // it in when that is one of four bytes a texel.
    bool MakeTexture();

    std::unordered_map<const NiTexture*, Member> m_kMembers;
    // The last texture looked up, sparing most lookups in the map.
    const NiTexture* m_pkLast = nullptr;
    Member* m_pkLastMember = nullptr;
    std::vector<Shelf> m_kShelves;
    ObjectRef<NiPixelData> m_spPixels;
    ObjectRef<NiSourceTexture> m_spTexture;
    uint32_t m_uiFrame = 0;
    // A member went since the layout was made, and one found no room.
    bool m_bHoles = false;
    bool m_bWantsRoom = false;
};
