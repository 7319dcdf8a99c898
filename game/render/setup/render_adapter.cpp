#include "game/render/setup/render_adapter.h"

namespace {
AdapterShaderVersions gVersions;
std::uint32_t gQuirks = 0;
}  // namespace

bool RenderTestAdapterQuirk(int bit) { return bit >= 0 && bit < 32 && ((gQuirks >> bit) & 1u) != 0; }

void SetRenderAdapterQuirks(std::uint32_t bits) { gQuirks = bits; }

const AdapterShaderVersions& RenderAdapterShaderVersions() { return gVersions; }

void SetRenderAdapterShaderVersions(const AdapterShaderVersions& versions) { gVersions = versions; }
