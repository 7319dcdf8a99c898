/*
 * Collects adapter and windowed sizes in one process-wide list, one entry per size, and answers
 * lookups by index. Additions go to the end, so the list has to be sorted after the last one and
 * before a size is fitted. Sorting moves entries, so an index taken earlier may then name another
 * mode.
 */
#include "client/diagnostics/display_modes.h"

#include <algorithm>

namespace {

// 0 stands for a format outside these five and makes AddAdapterModes drop the mode.
int DepthFlag(D3DFORMAT format) {
    switch (format) {
        case D3DFMT_R5G6B5:
        case D3DFMT_X1R5G5B5:
        case D3DFMT_A1R5G5B5: return kModeDepth16;
        case D3DFMT_X8R8G8B8:
        case D3DFMT_A8R8G8B8: return kModeDepth32;
        default: return 0;
    }
}

}  // namespace

std::vector<DisplayModeEntry>& DisplayModes() {
    static std::vector<DisplayModeEntry> modes;
    return modes;
}

int GetDisplayModeCount() { return static_cast<int>(DisplayModes().size()); }

int FindDisplayMode(int width, int height) {
    const auto& modes = DisplayModes();
    for (std::size_t i = 0; i < modes.size(); ++i)
        if (modes[i].width == width && modes[i].height == height) return static_cast<int>(i);
    return -1;
}

void AddAdapterModes(const std::vector<D3DDISPLAYMODE>& adapterModes) {
    for (const D3DDISPLAYMODE& mode : adapterModes) {
        int flag = DepthFlag(mode.Format);
        auto width = static_cast<int>(mode.Width);
        auto height = static_cast<int>(mode.Height);
        if (flag == 0 || width < 800 || height < 600) continue;
        // A size reported again, for another depth or refresh rate, only adds its bit: 1024 by 768
        // in 16 and in 32 bits gives one entry with flags 1 | 2 = 3.
        int index = FindDisplayMode(width, height);
        if (index >= 0)
            DisplayModes()[static_cast<std::size_t>(index)].depthFlags |= flag;
        else
            DisplayModes().push_back(DisplayModeEntry{width, height, flag});
    }
}

// Takes height before width, unlike FindDisplayMode.
void AddWindowedMode(int height, int width) {
    if (width < 800 || height < 600 || FindDisplayMode(width, height) >= 0) return;
    DisplayModes().push_back(DisplayModeEntry{width, height, kModeDepth32});
}

void SortDisplayModes() {
    std::stable_sort(DisplayModes().begin(), DisplayModes().end(),
                     [](const DisplayModeEntry& a, const DisplayModeEntry& b) {
                         return a.width != b.width ? a.width < b.width : a.height < b.height;
                     });
}

int FitDisplayMode(int width, int height, DisplayModeEntry* mode) {
    int index = -1;
    DisplayModeEntry chosen{800, 600, kModeDepth32};
    const auto& modes = DisplayModes();
    for (std::size_t i = 0; i < modes.size(); ++i) {
        if (modes[i].width == width && modes[i].height == height) {
            index = static_cast<int>(i);
            chosen = modes[i];
            break;
        }
        // Later fits overwrite earlier ones, so the result depends on the sorted order: with
        // 800x600, 1024x768 and 1280x1024 listed, a request for 1100x800 ends on 1024x768.
        if (modes[i].width <= width && modes[i].height <= height) {
            index = static_cast<int>(i);
            chosen = modes[i];
        }
    }
    if (mode != nullptr) *mode = chosen;
    return index;
}
