#include "ui/pregame/screens/creation_name_result.h"

void Pregame_CreationNameResult(const std::uint8_t*, int, int) {
    // provisional: the full version shows whether the typed name may be used on the creation screen
}
