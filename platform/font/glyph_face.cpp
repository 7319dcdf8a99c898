/*
 * Opens faces by family name through fontconfig and FreeType, then measures or draws single
 * characters. Opening maps family and weight to a file, reuses that file's FT_Face if it is
 * already open, and gives each GlyphFace an FT_Size of its own on it. Widths and Render both go
 * through Load, which asks the shared glyph cache before it activates the size and calls FreeType.
 * Library, faces and cache belong to GlyphFaceFiles, which must therefore outlive the GlyphFace
 * objects opened from it.
 */
#include "platform/font/glyph_face.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "platform/font/face_glyph_cache.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

namespace {

// The fallback files, used when no family is given, none matches, or the matched file cannot be
// opened.
constexpr const char* kDefaultRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDefaultBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// FreeType measures in 64ths of a pixel; adding 32 rounds to the nearest pixel, so 95 gives 1 and
// 96 gives 2.
int Pixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

// Loads the character with the flags into the glyph: its widths and, for a
// rendered load, its coverage with a monochrome bitmap's pixels as 0 or 255.
bool LoadGlyph(FT_Face face, char32_t ch, FT_Int32 flags, CachedGlyph& glyph)
{
    if (FT_Load_Char(face, ch, flags) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    const int advance = Pixels(slot->advance.x);
    if (!(flags & FT_LOAD_RENDER)) {
        glyph.a = Pixels(slot->metrics.horiBearingX);
        glyph.b = Pixels(slot->metrics.width);
        // The three widths add up to the advance: advance 10 with a 1 and b 7 leaves c 2. It turns
        // negative when the glyph reaches past its advance.
        glyph.c = advance - glyph.a - glyph.b;
        return true;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.columns = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.a = glyph.left;
    glyph.b = glyph.columns;
    glyph.c = advance - glyph.left - glyph.columns;
    // Copied out because the next load on this face overwrites the slot's bitmap. The copy has no
    // row padding, so its row stride is simply the column count.
    glyph.coverage.resize(static_cast<std::size_t>(bitmap.width) * bitmap.rows);
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    std::uint8_t* target = glyph.coverage.data();
    for (int row = 0; row < glyph.rows; ++row) {
        const unsigned char* source = bitmap.buffer + row * bitmap.pitch;
        // Monochrome rows pack eight pixels to a byte, leftmost in the top bit: column 10 is bit 5
        // of byte 1.
        for (int column = 0; column < glyph.columns; ++column)
            *target++ = mono ? ((source[column >> 3] >> (7 - (column & 7))) & 1 ? 255 : 0) : source[column];
    }
    return true;
}

}  // namespace

// One size of a shared FreeType face: made active before each use, so faces
// of one file at several sizes do not disturb one another.
struct GlyphFace::Sized {
    // Borrowed from Files, which closes it; only the size is owned here.
    FT_Face face = nullptr;
    FT_Size size = nullptr;

    ~Sized()
    {
        // Still null when opening failed before FT_New_Size.
        if (size)
            FT_Done_Size(size);
    }

    FT_Face Activate() const
    {
        FT_Activate_Size(size);
        return face;
    }
};

struct GlyphFaceFiles::Files {
    // The most families whose files are remembered; past it they are all
    // forgotten and looked up again.
    static constexpr std::size_t kMaxFamilies = 256;

    FT_Library library = nullptr;
    std::map<std::string, FT_Face> faces;
    std::map<std::pair<std::string, bool>, std::string> familyFiles;
    // Shared by the GlyphFace objects opened here. Its keys hold face pointers, which stay
    // unambiguous because faces are closed only in the destructor.
    FaceGlyphCache glyphs;

    // GlyphFace::FileForFamily, asked once for each family and weight.
    const std::string& FileForFamily(const char* faceName, bool bold)
    {
        std::pair<std::string, bool> family(faceName ? faceName : "", bold);
        const auto found = familyFiles.find(family);
        if (found != familyFiles.end())
            return found->second;
        // Clearing ends references returned earlier, so a caller has to copy the path, as Open
        // does.
        if (familyFiles.size() >= kMaxFamilies)
            familyFiles.clear();
        return familyFiles.emplace(std::move(family), GlyphFace::FileForFamily(faceName, bold)).first->second;
    }

    ~Files()
    {
        // Faces close before the library, since FT_Done_FreeType would release them itself.
        // FT_Done_Face also frees a face's sizes, so each Sized must already be gone.
        for (const auto& [file, face] : faces)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }

    // The file's face, opened on the first call; none when it cannot be.
    FT_Face Face(const std::string& file)
    {
        const auto found = faces.find(file);
        if (found != faces.end())
            return found->second;
        FT_Face face = nullptr;
        // Takes the first face in the file. A failure is not remembered, so the next call tries
        // again.
        if (FT_New_Face(library, file.c_str(), 0, &face) != 0)
            return nullptr;
        faces.emplace(file, face);
        return face;
    }
};

std::string GlyphFace::FileForFamily(const char* faceName, bool bold)
{
    const char* fallback = bold ? kDefaultBold : kDefaultRegular;
    if (!faceName || !*faceName || !FcInit())
        return fallback;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(faceName));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // FcFontMatch expects both substitutions to have been applied to the pattern beforehand.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file = fallback;
    FcChar8* family = nullptr;
    FcChar8* path = nullptr;
    // Only a match of the family asked for counts; fontconfig's own
    // substitute for an unknown family gives way to the default face.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(faceName)) == 0 &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    // The family and path strings belong to the match, so the path has to be copied into file
    // before this.
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

GlyphFaceFiles::GlyphFaceFiles() : files_(std::make_unique<Files>())
{
    // A null library marks the failed start: Open then returns null and the destructor skips the
    // release.
    if (FT_Init_FreeType(&files_->library) != 0)
        files_->library = nullptr;
}

GlyphFaceFiles::~GlyphFaceFiles() = default;

int GlyphFaceFiles::GetOpenFiles() const { return static_cast<int>(files_->faces.size()); }

std::unique_ptr<GlyphFace> GlyphFaceFiles::Open(const char* faceName, int pixelHeight, bool bold, bool antialiased)
{
    if (!files_->library)
        return nullptr;
    std::unique_ptr<GlyphFace> glyphFace(new GlyphFace);
    glyphFace->file_ = files_->FileForFamily(faceName, bold);
    FT_Face face = files_->Face(glyphFace->file_);
    // file_ is changed along with the face, so it names the file really in use.
    if (!face) {
        glyphFace->file_ = bold ? kDefaultBold : kDefaultRegular;
        face = files_->Face(glyphFace->file_);
        if (!face)
            return nullptr;
    }
    GlyphFace::Sized& sized = *glyphFace->sized_;
    sized.face = face;
    if (FT_New_Size(face, &sized.size) != 0)
        return nullptr;
    // FT_Set_Pixel_Sizes below acts on the face's active size; without this step it would resize
    // another GlyphFace that shares the face.
    sized.Activate();
    glyphFace->cache_ = &files_->glyphs;
    // Zero and negative heights become 1, as the unsigned cast below would turn -5 into a huge
    // size. Load puts this same height in its cache keys.
    glyphFace->pixelHeight_ = std::max(pixelHeight, 1);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(glyphFace->pixelHeight_));
    glyphFace->antialiased_ = antialiased;
    glyphFace->ascent_ = Pixels(face->size->metrics.ascender);
    // FreeType gives the descender as negative below the baseline; the sign is turned so that -192
    // units become a descent of 3.
    glyphFace->descent_ = -Pixels(face->size->metrics.descender);
    glyphFace->maxWidth_ = Pixels(face->size->metrics.max_advance);
    return glyphFace;
}

std::unique_ptr<GlyphFace> GlyphFace::Open(const char* faceName, int pixelHeight, bool bold, bool antialiased,
                                           GlyphFaceFiles* sharedFiles)
{
    if (sharedFiles)
        return sharedFiles->Open(faceName, pixelHeight, bold, antialiased);
    auto files = std::make_unique<GlyphFaceFiles>();
    std::unique_ptr<GlyphFace> glyphFace = files->Open(faceName, pixelHeight, bold, antialiased);
    // With no shared files, the face keeps its private set alive for as long as it lives.
    if (glyphFace)
        glyphFace->ownFiles_ = std::move(files);
    return glyphFace;
}

GlyphFace::GlyphFace() : sized_(std::make_unique<Sized>()) {}

GlyphFace::~GlyphFace() = default;

// Returns an entry inside the cache, the caller's scratch, or null when FreeType cannot load the
// character. A cache entry lasts only until a later Store replaces or clears it, so callers use
// the result at once.
const CachedGlyph* GlyphFace::Load(char32_t ch, int loadFlags, CachedGlyph& scratch) const
{
    const FaceGlyphCache::Key key{sized_->face, pixelHeight_, loadFlags, ch};
    if (const CachedGlyph* held = cache_->Find(key))
        return held;
    if (!LoadGlyph(sized_->Activate(), ch, loadFlags, scratch))
        return nullptr;
    // The cache gets a copy and scratch is returned, because Store may decline a glyph over its
    // limit.
    cache_->Store(key, scratch);
    return &scratch;
}

// Measured from the glyph's metrics without rendering, so the split can differ from Render's,
// which follows the bitmap box. All zero when the load fails.
GlyphFace::AbcWidths GlyphFace::Widths(char32_t ch) const
{
    CachedGlyph scratch;
    const CachedGlyph* glyph = Load(ch, FT_LOAD_DEFAULT, scratch);
    return glyph ? AbcWidths{glyph->a, glyph->b, glyph->c} : AbcWidths{};
}

// Draws into a buffer of one coverage byte per pixel, with x as the pen position and y as the top
// of the line. Monochrome and antialiased loads differ in their flags, so they are cached apart.
GlyphFace::AbcWidths GlyphFace::Render(char32_t ch, std::uint8_t* buffer, int width, int height, int pitch, int x,
                                       int y) const
{
    CachedGlyph scratch;
    const CachedGlyph* glyph =
        Load(ch, FT_LOAD_RENDER | (antialiased_ ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO), scratch);
    if (!glyph)
        return {};
    const int left = x + glyph->left;
    // The baseline lies ascent_ below y, and the glyph's top is measured up from it: y 10, ascent
    // 12 and top 9 start at row 13.
    const int top = y + ascent_ - glyph->top;
    // The glyph's rows and columns that land inside the buffer, found once.
    const int firstRow = static_cast<int>(std::clamp<long long>(-static_cast<long long>(top), 0, glyph->rows));
    // Using firstRow as the lower bound makes the range empty when the glyph lies wholly outside.
    // With height 20, top 15 and 9 rows, rows 0 to 4 are drawn.
    const int endRow =
        static_cast<int>(std::clamp<long long>(static_cast<long long>(height) - top, firstRow, glyph->rows));
    const int firstColumn = static_cast<int>(std::clamp<long long>(-static_cast<long long>(left), 0, glyph->columns));
    const int endColumn =
        static_cast<int>(std::clamp<long long>(static_cast<long long>(width) - left, firstColumn, glyph->columns));
    for (int row = firstRow; row < endRow; ++row) {
        const std::uint8_t* source = glyph->coverage.data() + static_cast<std::ptrdiff_t>(row) * glyph->columns;
        std::uint8_t* target = buffer + static_cast<std::ptrdiff_t>(top + row) * pitch;
        // Keeping the larger value lets overlapping glyphs join without one erasing the other.
        for (int column = firstColumn; column < endColumn; ++column)
            target[left + column] = std::max(target[left + column], source[column]);
    }
    // Clipping does not change the widths, so a caller can advance the pen past a glyph that was
    // partly or wholly cut off.
    return AbcWidths{glyph->a, glyph->b, glyph->c};
}
