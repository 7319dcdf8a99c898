#pragma once

// The zone the player is in, as the sound system reads it.

struct CurrentZoneFlags {
    bool housing = false;
    bool marchfall = false;
    bool tutorial = false;
};

// The housing, marchfall and tutorial flags of the loaded region.
CurrentZoneFlags CurrentZoneRecord();
