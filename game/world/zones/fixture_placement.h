#pragma once

#include <cstdint>

// One fixtures.csv row of an outdoor zone, owned by the zone cell it stands in.
struct FixturePlacement {
    std::int32_t nifNumber = 0;     // grid id of the zone's nifs.csv
    std::int32_t fixtureSlot = 0;   // 0 until placed
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::int32_t cellX = 0, cellY = 0, integerZ = 0;
    std::int32_t angle = 0;         // degrees
    std::int32_t scale = 0;         // percent
    std::int32_t flipOff = 0;
    std::int32_t parentMode = 0;
    std::int32_t column10 = 0, column11 = 0;
    std::int32_t onGround = 0;
    std::int32_t column14 = 0;
    std::int32_t gameObject = 0;
    std::int32_t inCollision = 0;
    std::int32_t fixtureNumber = 0;
    std::int32_t heightGrid = 0, heightGridHandle = -1, heightGridRadius = 0;
    float axisAngle = 0.0f, axisX = 0.0f, axisY = 0.0f, axisZ = 0.0f;
};
