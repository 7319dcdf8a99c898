#pragma once

#include "platform/dialog/dialog_canvas.h"

#include <memory>
#include <string>

// An antialiased font for the dialog windows. The system font names map to
// the DejaVu faces: any face with a weight of 700 or more to the bold one.
class DialogFont {
public:
    // A font of the given cell height in pixels; a font whose face cannot be
    // loaded draws nothing and measures 0.
    DialogFont(const char* faceName, int height, int weight);
    ~DialogFont();

    DialogFont(const DialogFont&) = delete;
    DialogFont& operator=(const DialogFont&) = delete;

    bool IsLoaded() const;
    // Draws text (Latin-1) with its cell's top-left corner at x, y, blending
    // over what is there (a transparent background).
    void DrawText(DialogCanvas& canvas, int x, int y, const std::string& text, std::uint32_t colour) const;
    int TextWidth(const std::string& text) const;
    int LineHeight() const;

    // The font file that stands in for a face and weight.
    static std::string FontFileFor(const char* faceName, int weight);

private:
    struct Face;
    std::unique_ptr<Face> face_;
};
