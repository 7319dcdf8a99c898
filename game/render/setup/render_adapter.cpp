/*
 * Keeps one copy of the adapter's shader versions, all zero until the setter runs.
 */
#include "game/render/setup/render_adapter.h"

namespace {
AdapterShaderVersions gVersions;
}  // namespace

const AdapterShaderVersions& RenderAdapterShaderVersions() { return gVersions; }

void SetRenderAdapterShaderVersions(const AdapterShaderVersions& versions) { gVersions = versions; }
