#pragma once

#include <cstdint>

// The interface manager's flat calls for the group window.

// Clears the interface manager's group member count.
void IFM_ClearGroupCount();
// Hands the group member records and a flag to the interface manager.
void IFM_SetGroupList(const std::int32_t* records, int flag);
