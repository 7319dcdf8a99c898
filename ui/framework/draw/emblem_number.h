#pragma once

// The emblem number of an emblem choice (0 to 65) for a realm (1 to 3).
// A realm below 1 counts as 1 and a choice outside 0..65 as 0.
int EmblemNumber(int iRealm, int iChoice);
