#pragma once

class NiRenderedTexture;
class NiRenderer;

// Points the renderer's target at a rendered texture, or back at the back
// buffer for null; false when the renderer refuses.
bool SetRenderTexture(NiRenderer* renderer, NiRenderedTexture* texture);
