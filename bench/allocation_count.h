// Heap allocations made by this process so far: every call of operator new,
// malloc, calloc, realloc and the aligned allocators, from any code.
#pragma once

#include <cstdint>

std::uint64_t HeapAllocations();
