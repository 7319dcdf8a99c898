#pragma once

// What the world's zone entry and frame ask of the client and its interface.
// The client hands its operations over at start-up; until then they do
// nothing.
struct WorldSessionHooks {
    // The name plates take the classic font (true) or the large bitmap font.
    void (*setNameFont)(bool classic) = [](bool) {};
    // Shows the player's figure again where the interface shows it, after
    // the window came back (its drawing may have been lost meanwhile).
    void (*refreshPlayerFigure)() = [] {};
    // The fonts of the overhead texts: made at zone entry, freed at zone exit.
    void (*createOverheadFonts)() = [] {};
    void (*freeOverheadFonts)() = [] {};
    // The floating overhead texts advance by the frame's seconds.
    void (*updateOverheadTexts)(float seconds) = [](float) {};
    // The overhead font's glyphs are made ready for this frame's texts.
    void (*rebuildOverheadGlyphs)() = [] {};
};

void SetWorldSessionHooks(const WorldSessionHooks& hooks);
const WorldSessionHooks& WorldSessionCalls();
