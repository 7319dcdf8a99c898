#pragma once

// The animation templates the figures share.

// Frees the animation templates.
void FreeAnimationTemplates();
