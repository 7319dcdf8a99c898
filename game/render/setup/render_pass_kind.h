#pragma once

// What the renderer is drawing now; game shaders choose their programs by it.
enum RenderPassKind : int {
    RENDER_PASS_INTERFACE = 0,  // a figure inside an interface window
    RENDER_PASS_SHADOW = 1,     // a dynamic shadow texture
    RENDER_PASS_WORLD = 2,
    RENDER_PASS_PREGAME = 3,    // the character screens
};
