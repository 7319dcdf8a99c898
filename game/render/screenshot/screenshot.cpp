/*
 * Saves the current frame as a numbered JPEG in the documents folder. SaveScreenshot looks for the
 * first unused number, reads the frame back and passes it to WriteScreenshotJpeg, which converts
 * it to 24-bit RGB and writes it; ServeScreenshotRequest adds a message on failure. The name
 * prefix is shared by all shots and changes only through SetScreenshotPrefix, which validates it.
 */
#include "game/render/screenshot/screenshot.h"

#include <cstdio>
#include <cstring>

#include "engine/core/object/object_ref.h"
#include "engine/render/image/ni_image_loader.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/renderer/ni_renderer.h"
#include "game/render/screenshot/jpeg_writer.h"
#include "game/state/notices/system_line.h"
#include "platform/file/file_system.h"
#include "util/folders/data_folders.h"
#include "util/text/bounded_text.h"

namespace {

constexpr int kLastNumber = 998;
constexpr std::size_t kPrefixLimit = 80;
constexpr int kQuality = 100;

char g_prefix[kPrefixLimit + 1] = "";

// Prefix "trip" and number 7 give "trip007.jpg". The longest prefix makes 80 + 3 + 4 = 87
// characters, which fits the 128 bytes.
void MakeName(int number, char (&name)[128]) {
    if (g_prefix[0] == '\0')
        FormatBounded(name, sizeof name, "sshot%03d.jpg", number);
    else
        FormatBounded(name, sizeof name, "%s%03d.jpg", g_prefix, number);
}

}  // namespace

const char* GetScreenshotPrefix() { return g_prefix; }

bool IsValidScreenshotPrefix(const char* text) {
    if (text == nullptr || text[0] == '\0' || std::strlen(text) > kPrefixLimit) return false;
    // A '%' is accepted, since MakeName passes the prefix as an argument and not as the format.
    return std::strpbrk(text, " *./:<>?\\|") == nullptr;
}

bool SetScreenshotPrefix(const char* text) {
    if (!IsValidScreenshotPrefix(text)) return false;
    CopyBounded(g_prefix, sizeof g_prefix, text);
    return true;
}

bool SaveScreenshot(NiRenderer* renderer) {
    if (renderer == nullptr) return false;
    for (int number = 0; number <= kLastNumber; ++number) {
        char name[128];
        MakeName(number, name);
        if (PathExists(GetFolderPath(kDocumentsFolder, name))) continue;
        // The frame is read only once a free name is known. A failure from here on ends the
        // search; later numbers are not tried.
        ObjectRef<NiPixelData> frame = renderer->ReadPixels(nullptr);
        return frame && WriteScreenshotJpeg(frame, name);
    }
    return false;
}

void ServeScreenshotRequest(NiRenderer* renderer) {
    if (!SaveScreenshot(renderer)) ShowSystemLine("%s", kScreenshotFailedText);
}

bool WriteScreenshotJpeg(const NiPixelData* source, const char* fileName) {
    if (source == nullptr || fileName == nullptr) return false;
    NiImageLoader* loader = NiImageLoader::Current();
    if (loader == nullptr) return false;
    ObjectRef<NiPixelData> target = new NiPixelData(source->GetWidth(0), source->GetHeight(0), NiPixelLayout::RGB24);
    // The returned object, not the target, is used from here on; null means the conversion failed.
    ObjectRef<NiPixelData> rgb = loader->ConvertPixelData(*source, NiPixelLayout::RGB24, target, false);
    if (!rgb) return false;
    std::FILE* file = OpenUserFile(fileName, "wb", kDocumentsFolder);
    if (file == nullptr) return false;
    const bool written = WriteRgbJpeg(file, rgb->GetPixels(), rgb->GetWidth(0), rgb->GetHeight(0), kQuality);
    // Buffered bytes may reach the disk only at the close, so a failed close counts as a failed
    // write.
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return true;
    // Removing the partial file also frees its number for the next shot.
    PathRemove(GetFolderPath(kDocumentsFolder, fileName));
    return false;
}
