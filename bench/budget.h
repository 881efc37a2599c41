// A benchmark's budget, in its own time unit, for the table that `make bench`
// writes (bench/results.md): reported as the counter "budget".
#pragma once

#include <benchmark/benchmark.h>

inline void SetBudget(benchmark::State& state, double budgetInTimeUnit) { state.counters["budget"] = budgetInTimeUnit; }
