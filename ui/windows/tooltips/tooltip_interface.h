#pragma once

// Hands the tooltip popup, its texts and its hooks to the interface manager.
void ConnectTooltips();
