/*
 * Loaded cursors are kept in one process-wide table under running numbers, and a handle is such a
 * number, not an address. LoadImageA reads and parses the file, makes the display's copy if video
 * runs and stores both parts together. SetCursor, GetCursorSize and DestroyCursor look the number
 * up again, so an unknown or destroyed handle is just not found. The table also records the
 * current cursor, which DestroyCursor resets through SetCursor.
 */
#include "platform/window/cursor_image.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "platform/file/file_system.h"
#include "platform/window/cursor_file.h"
#include "platform/window/video_system.h"

namespace {

// Cursor files are a few kilobytes; anything far larger is not one.
constexpr long kLargestFile = 1 << 20;

struct SdlCursorFree {
    void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
};

struct LoadedCursor {
    CursorPicture picture;
    std::unique_ptr<SDL_Cursor, SdlCursorFree> display;
};

struct CursorTable {
    std::map<std::uintptr_t, LoadedCursor> cursors;
    // Starts at 1 so that no handle equals nullptr, and only counts up, so the number of a
    // destroyed cursor does not come back for another one.
    std::uintptr_t next = 1;
    HCURSOR current = nullptr;
};

// Never destroyed: owners that live in other static objects (the interface,
// when the program ends through exit) give their cursors back after every
// function-local static is gone.
CursorTable& Table() {
    static CursorTable* const table = new CursorTable;
    return *table;
}

bool ReadWholeFile(const char* name, std::vector<std::uint8_t>& bytes) {
    std::FILE* file = PathOpen(name, "rb");
    if (file == nullptr) return false;
    bool read = false;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        // The lower bound turns away an empty file as well as the -1 of a failed ftell; a file of
        // exactly 1048576 bytes still passes.
        if (size > 0 && size <= kLargestFile && std::fseek(file, 0, SEEK_SET) == 0) {
            bytes.resize(static_cast<std::size_t>(size));
            read = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
        }
    }
    std::fclose(file);
    return read;
}

// The display's copy of the picture; none without a display.
SDL_Cursor* MakeDisplayCursor(CursorPicture& picture) {
    if (!VideoRunning()) return nullptr;
    // The surface borrows the picture's pixels instead of copying them, so the picture must
    // outlive it. At four bytes a pixel, a row 32 pixels wide takes 128 bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.data(), picture.width, picture.height, 32,
                                                              picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, picture.hotspotX, picture.hotspotY);
    SDL_FreeSurface(surface);
    return cursor;
}

LoadedCursor* Find(HCURSOR cursor) {
    auto found = Table().cursors.find(reinterpret_cast<std::uintptr_t>(cursor));
    return found == Table().cursors.end() ? nullptr : &found->second;
}

}  // namespace

HANDLE LoadImageA(void*, const char* name, UINT type, int, int, UINT flags) {
    if (type != IMAGE_CURSOR || (flags & LR_LOADFROMFILE) == 0 || name == nullptr) return nullptr;
    std::vector<std::uint8_t> bytes;
    LoadedCursor loaded;
    if (!ReadWholeFile(name, bytes) || !ParseCursorFile(bytes.data(), bytes.size(), loaded.picture)) return nullptr;
    // A null display copy is no failure: the handle is still given out, and SetCursor shows the
    // default cursor for it.
    loaded.display.reset(MakeDisplayCursor(loaded.picture));
    CursorTable& table = Table();
    const std::uintptr_t number = table.next++;
    table.cursors.emplace(number, std::move(loaded));
    return reinterpret_cast<HANDLE>(number);
}

HCURSOR SetCursor(HCURSOR cursor) {
    CursorTable& table = Table();
    const HCURSOR previous = table.current;
    LoadedCursor* loaded = Find(cursor);
    table.current = loaded != nullptr ? cursor : nullptr;
    if (VideoRunning()) SDL_SetCursor(loaded != nullptr && loaded->display ? loaded->display.get() : SDL_GetDefaultCursor());
    return previous;
}

HCURSOR GetCursor() { return Table().current; }

bool DestroyCursor(HCURSOR cursor) {
    CursorTable& table = Table();
    auto found = table.cursors.find(reinterpret_cast<std::uintptr_t>(cursor));
    if (found == table.cursors.end()) return false;
    // Done before the erase, so that the display has left this cursor by the time its SDL copy is
    // freed. SetCursor does not change the map, so the iterator stays valid.
    if (table.current == cursor) SetCursor(nullptr);
    table.cursors.erase(found);
    return true;
}

bool GetCursorSize(HCURSOR cursor, int* width, int* height, int* hotspotX, int* hotspotY) {
    const LoadedCursor* loaded = Find(cursor);
    if (loaded == nullptr) return false;
    if (width != nullptr) *width = loaded->picture.width;
    if (height != nullptr) *height = loaded->picture.height;
    if (hotspotX != nullptr) *hotspotX = loaded->picture.hotspotX;
    if (hotspotY != nullptr) *hotspotY = loaded->picture.hotspotY;
    return true;
}
