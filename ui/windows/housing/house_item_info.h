#pragma once

// What the house records read of an item's objects.csv row.

inline constexpr int kHouseItemRows = 4500;

struct HouseItemInfo {
    int model = 0;            // 0 when the row names no model
    int decorationModel = 0;  // the model hung in a house, 0 for the item's own
    int values[4] = {};       // footprint length, width, offset x, offset y
    bool flat = false;        // lies flat on the plot's height
    bool animated = false;
    bool emblem = false;  // carries an emblem when tinted
};

// The row of an item 1-4499; a default record for any other number.
HouseItemInfo GetHouseItemInfo(int item);
