#pragma once

class NiPixelData;
class NiRenderer;

// Screenshots: the frame just drawn saved as a JPEG file in the documents
// user folder under the first free name "sshot%03d.jpg", or "<prefix>%03d.jpg"
// once a prefix is set; numbers run from 000 to 998.

// True when the frame was saved; false without a renderer, when every name
// is taken, or when reading the frame back or writing the file failed.
bool SaveScreenshot(NiRenderer* renderer);
// The frame's screenshot request: saves the shot and tells the player when
// it could not be saved.
inline constexpr const char* kScreenshotFailedText = "The screenshot could not be saved.";
void ServeScreenshotRequest(NiRenderer* renderer);
// Writes the pixels as a baseline JPEG of quality 100 under the name in the
// documents folder; false on any failure, leaving no file behind.
bool WriteScreenshotJpeg(const NiPixelData* source, const char* fileName);
// A prefix of at most 80 characters without " * . / : < > ? \ |".
bool IsValidScreenshotPrefix(const char* text);
// Takes the prefix when it is valid; otherwise keeps the old one.
bool SetScreenshotPrefix(const char* text);
const char* GetScreenshotPrefix();
