/*
 * Loads a DejaVu face through FreeType, then measures text and blends it into a DialogCanvas one
 * byte at a time. The constructor does all the loading, and any failure leaves the face null,
 * which IsLoaded reports and the text methods check first. Measuring and drawing both load glyphs
 * into the face's single glyph slot, so each load replaces the previous glyph.
 */
#include "platform/dialog/dialog_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

constexpr int kBoldWeight = 700;
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

} // namespace

struct DialogFont::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int ascender = 0;
    int lineHeight = 0;

    // The face goes before the library, because FT_Done_FreeType also frees the faces that belong
    // to it. The null checks cover a constructor that stopped halfway.
    ~Face()
    {
        if (face != nullptr)
            FT_Done_Face(face);
        if (library != nullptr)
            FT_Done_FreeType(library);
    }
};

std::string DialogFont::FontFileFor(const char*, int weight)
{
    // The dialog's faces are all sans-serif; DejaVu Sans stands in for each.
    return std::string(kFontFolder) + (weight >= kBoldWeight ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

DialogFont::DialogFont(const char* faceName, int height, int weight) : face_(std::make_unique<Face>())
{
    if (FT_Init_FreeType(&face_->library) != 0) {
        face_->library = nullptr;
        return;
    }
    std::string file = FontFileFor(faceName, weight);
    if (FT_New_Face(face_->library, file.c_str(), 0, &face_->face) != 0) {
        face_->face = nullptr;
        return;
    }
    // The height is the character cell's, as the system fonts count it.
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_CELL;
    // FreeType sizes are in 64ths of a pixel, so a height of 13 is passed as 832.
    request.height = static_cast<FT_Long>(height) << 6;
    if (FT_Request_Size(face_->face, &request) != 0) {
        // Without a size the face is of no use, so it is released here and the font counts as not
        // loaded; the library waits for the destructor.
        FT_Done_Face(face_->face);
        face_->face = nullptr;
        return;
    }
    face_->ascender = static_cast<int>(face_->face->size->metrics.ascender >> 6);
    face_->lineHeight = static_cast<int>(face_->face->size->metrics.height >> 6);
}

// Defined here because unique_ptr can delete a Face only where the struct is complete.
DialogFont::~DialogFont() = default;

bool DialogFont::IsLoaded() const { return face_->face != nullptr; }

int DialogFont::LineHeight() const { return face_->lineHeight; }

int DialogFont::TextWidth(const std::string& text) const
{
    if (!IsLoaded())
        return 0;
    long width = 0;
    for (unsigned char c : text) {
        // Each advance is cut to whole pixels just as DrawText does, so the sum equals the
        // distance its pen travels. A character that fails to load adds nothing in either.
        if (FT_Load_Char(face_->face, c, FT_LOAD_DEFAULT) == 0)
            width += face_->face->glyph->advance.x >> 6;
    }
    return static_cast<int>(width);
}

void DialogFont::DrawText(DialogCanvas& canvas, int x, int y, const std::string& text,
                          std::uint32_t colour) const
{
    if (!IsLoaded())
        return;
    int penX = x;
    // Glyphs hang from the baseline: with y 10 and an ascender of 12 it is 22, and a glyph with
    // bitmap_top 9 starts at row 13.
    int baseline = y + face_->ascender;
    for (unsigned char c : text) {
        if (FT_Load_Char(face_->face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
            continue;
        FT_GlyphSlot glyph = face_->face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            int left = penX + glyph->bitmap_left;
            int top = baseline - glyph->bitmap_top;
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                // Rows are pitch bytes apart, which can be more than the bitmap's width.
                const unsigned char* line = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
                for (unsigned column = 0; column < bitmap.width; ++column)
                    canvas.Blend(left + static_cast<int>(column), top + static_cast<int>(row), colour,
                                 line[column]);
            }
        }
        penX += static_cast<int>(glyph->advance.x >> 6);
        if (penX > canvas.Width())
            break;
    }
}
