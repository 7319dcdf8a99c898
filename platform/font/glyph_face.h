#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct CachedGlyph;
class FaceGlyphCache;
class GlyphFaceFiles;

// A TrueType face opened by family name and pixel height that renders single
// characters into 8-bit coverage cells, with the metrics text layout needs.
// fontconfig finds the family's file; a family that is not installed gives
// DejaVu Sans. Each character is loaded once for all the faces of one file
// and size that share the face's files, and kept in their glyph cache.
class GlyphFace {
public:
    // Widths of a character: left bearing, black box and right bearing; the
    // advance is their sum.
    struct AbcWidths {
        int a = 0;
        int b = 0;
        int c = 0;
    };

    // None when no face at all can be opened. The face opens its file through
    // the given files, which must outlive it, or without them on its own,
    // closing it with itself.
    static std::unique_ptr<GlyphFace> Open(const char* faceName, int pixelHeight, bool bold, bool antialiased,
                                           GlyphFaceFiles* files = nullptr);
    ~GlyphFace();
    GlyphFace(const GlyphFace&) = delete;
    GlyphFace& operator=(const GlyphFace&) = delete;

    // Ascent plus descent, in pixels.
    int Height() const { return ascent_ + descent_; }
    int Ascent() const { return ascent_; }
    // The widest advance of the face at this size.
    int MaxCharWidth() const { return maxWidth_; }
    // The file the face was loaded from.
    const std::string& File() const { return file_; }

    AbcWidths Widths(char32_t ch) const;
    // Renders the character with its cell's top-left corner at (x, y) (the
    // baseline at y + Ascent) into an 8-bit coverage buffer, keeping the
    // larger coverage where pixels meet; clipped to the buffer.
    AbcWidths Render(char32_t ch, std::uint8_t* buffer, int width, int height, int pitch, int x, int y) const;

    // The font file fontconfig gives for a family, or the default face's.
    static std::string FileForFamily(const char* faceName, bool bold);

private:
    friend class GlyphFaceFiles;
    struct Sized;
    GlyphFace();

    // The character loaded with the load flags: the one in the cache, or the
    // one loaded into the scratch glyph and stored there too; none when it
    // cannot be loaded.
    const CachedGlyph* Load(char32_t ch, int loadFlags, CachedGlyph& scratch) const;

    // The files of a face opened on its own; none for a face of a shared set.
    std::unique_ptr<GlyphFaceFiles> ownFiles_;
    std::unique_ptr<Sized> sized_;
    FaceGlyphCache* cache_ = nullptr;
    std::string file_;
    int pixelHeight_ = 1;
    bool antialiased_ = true;
    int ascent_ = 0;
    int descent_ = 0;
    int maxWidth_ = 0;
};

// The font files of a set of glyph faces: each family's file is looked up
// once, and each file is opened once and shared by every face opened through
// the set, each face at its own size. The set must outlive the faces opened
// through it.
class GlyphFaceFiles {
public:
    GlyphFaceFiles();
    ~GlyphFaceFiles();
    GlyphFaceFiles(const GlyphFaceFiles&) = delete;
    GlyphFaceFiles& operator=(const GlyphFaceFiles&) = delete;

    // As GlyphFace::Open, on the set's copy of the file.
    std::unique_ptr<GlyphFace> Open(const char* faceName, int pixelHeight, bool bold, bool antialiased);
    // The number of files the set holds open.
    int GetOpenFiles() const;

private:
    struct Files;
    std::unique_ptr<Files> files_;
};
