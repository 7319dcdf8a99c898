#pragma once

// The horse table: for each horse kind (row) the horse's monster id
// (column 0) and its mount kind (column 1).

// 0 outside the table.
int GetHorseMapValue(int column, int row);
