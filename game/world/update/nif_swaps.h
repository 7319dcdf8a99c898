#pragma once

// After the service chose another NIF swap table, every region NIF that was
// loaded under a swap is placed again: its placements released in every
// cell and placed anew, so that the template loads under the current table;
// then the proximity step runs. Clears the swap table's changed flag.
void ApplyNifSwaps();
