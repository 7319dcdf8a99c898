#include "platform/font/glyph_face.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

namespace {

constexpr const char* kDefaultRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDefaultBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

int Pixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

}  // namespace

// One size of a shared FreeType face: made active before each use, so faces
// of one file at several sizes do not disturb one another.
struct GlyphFace::Sized {
    FT_Face face = nullptr;
    FT_Size size = nullptr;

    ~Sized()
    {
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
    FT_Library library = nullptr;
    std::map<std::string, FT_Face> faces;

    ~Files()
    {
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
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

GlyphFaceFiles::GlyphFaceFiles() : files_(std::make_unique<Files>())
{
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
    glyphFace->file_ = GlyphFace::FileForFamily(faceName, bold);
    FT_Face face = files_->Face(glyphFace->file_);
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
    sized.Activate();
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(pixelHeight, 1)));
    glyphFace->antialiased_ = antialiased;
    glyphFace->ascent_ = Pixels(face->size->metrics.ascender);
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
    if (glyphFace)
        glyphFace->ownFiles_ = std::move(files);
    return glyphFace;
}

GlyphFace::GlyphFace() : sized_(std::make_unique<Sized>()) {}

GlyphFace::~GlyphFace() = default;

GlyphFace::AbcWidths GlyphFace::Widths(char32_t ch) const
{
    FT_Face face = sized_->Activate();
    if (FT_Load_Char(face, ch, FT_LOAD_DEFAULT) != 0)
        return {};
    const int advance = Pixels(face->glyph->advance.x);
    const int a = Pixels(face->glyph->metrics.horiBearingX);
    const int b = Pixels(face->glyph->metrics.width);
    return AbcWidths{a, b, advance - a - b};
}

GlyphFace::AbcWidths GlyphFace::Render(char32_t ch, std::uint8_t* buffer, int width, int height, int pitch, int x,
                                       int y) const
{
    FT_Face face = sized_->Activate();
    const FT_Int32 flags = FT_LOAD_RENDER | (antialiased_ ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
    if (FT_Load_Char(face, ch, flags) != 0)
        return {};
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int left = x + slot->bitmap_left;
    const int top = y + ascent_ - slot->bitmap_top;
    // The bitmap's rows and columns that land inside the buffer, found once.
    const int firstRow = static_cast<int>(std::clamp<long long>(-static_cast<long long>(top), 0, bitmap.rows));
    const int endRow =
        static_cast<int>(std::clamp<long long>(static_cast<long long>(height) - top, firstRow, bitmap.rows));
    const int firstColumn = static_cast<int>(std::clamp<long long>(-static_cast<long long>(left), 0, bitmap.width));
    const int endColumn =
        static_cast<int>(std::clamp<long long>(static_cast<long long>(width) - left, firstColumn, bitmap.width));
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    for (int row = firstRow; row < endRow; ++row) {
        const unsigned char* source = bitmap.buffer + row * bitmap.pitch;
        std::uint8_t* target = buffer + static_cast<std::ptrdiff_t>(top + row) * pitch;
        if (mono) {
            for (int column = firstColumn; column < endColumn; ++column) {
                const std::uint8_t coverage = (source[column >> 3] >> (7 - (column & 7))) & 1 ? 255 : 0;
                target[left + column] = std::max(target[left + column], coverage);
            }
        } else {
            for (int column = firstColumn; column < endColumn; ++column)
                target[left + column] = std::max(target[left + column], source[column]);
        }
    }
    const int advance = Pixels(slot->advance.x);
    return AbcWidths{slot->bitmap_left, static_cast<int>(bitmap.width),
                     advance - slot->bitmap_left - static_cast<int>(bitmap.width)};
}
