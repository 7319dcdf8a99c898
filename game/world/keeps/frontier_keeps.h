#pragma once

// The frontier keep data of a frontier region.

// Loads the keep tables and keep records; false when they cannot be read.
bool LoadFrontierKeeps();
