#pragma once
// Every heap allocation of the benchmark program is counted (AllocationCount.cpp replaces the
// global operator new), so a benchmark can report the allocations of what it measures.

namespace benchalloc {
long Count();
}
