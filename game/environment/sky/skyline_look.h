#pragma once

// The colour the skyline band fades to (0..1 each) and how far it has faded
// (0..1), refreshed by the sky every frame.
struct SkylineLook {
    float colour[3] = {0.0f, 0.0f, 0.0f};
    float fade = 0.0f;
};

SkylineLook& SkyGetSkylineLook();
