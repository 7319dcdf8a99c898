#include "ui/pregame/screens/model_race.h"

int GetModelRaceIndex(int) {
    // provisional: the full version finds the race row whose figure template names match the model's
    return 0;
}

int GetModelGender(int) {
    // provisional: the full version tells which gender's table holds the model's figure template
    return -1;
}
