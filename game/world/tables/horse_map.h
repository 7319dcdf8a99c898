#pragma once

// The horse table: for each horse kind (row) the horse's monster id
// (column 0) and its mount kind (column 1). Read with the figure catalogue
// tables, which own it.
#include "game/figures/catalogue/figure_catalogue_tables.h"
