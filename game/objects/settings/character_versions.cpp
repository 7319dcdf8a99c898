#include "game/objects/settings/character_versions.h"

int GetCharacterVersion(int, int) {
    // provisional: the full version reads the 21 by 2 table and the horse entry that the start-up fills from user.dat [character_version]
    return 1;
}
