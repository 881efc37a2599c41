// Counts heap allocations made through operator new in the benchmark binary,
// so a benchmark can show that its steady state allocates nothing.
#pragma once

#include <cstddef>

size_t AllocationCount();
