#pragma once

#include <cstdint>

// How many allocations operator new has made so far in this program. A
// benchmark that includes this header is linked with the counting operator
// new; the count read before and after its timed loop gives the allocations
// made inside it.
uint64_t AllocationCount();
