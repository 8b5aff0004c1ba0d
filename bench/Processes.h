// Whole processes, timed as a user meets them: started cold, reading their files, printing, ending. The
// bench runs each program as a child of its own, one at a time, with its standard output thrown away.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

/// A program built beside the bench's own.
std::filesystem::path besideThisProgram(const std::string& name);

/// Each iteration runs `program` on `arguments` once and waits for its end; an exit status above
/// `highestSuccess`, or a signal, stops the benchmark with an error. The peak resident size of each run,
/// divided by `elements`, is kept under `figure`.
void timeProcess(benchmark::State& state, const std::string& figure, const std::filesystem::path& program,
                 const std::vector<std::string>& arguments, int highestSuccess, double elements);

/// The median of the peaks kept under `figure`, in bytes an element; 0 where none was kept.
double medianPeakBytesPerElement(const std::string& figure);

}  // namespace bench
