/*
 * Starts a program as a child, waits for it and records its peak memory beside the benchmark's own
 * timing. timeProcess goes through run for each iteration and files the peak by figure name in a
 * map shared across the process; medianPeakBytesPerElement reads that map, so it has to be called
 * after the benchmarks have run.
 */
#include "Processes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {
namespace {

namespace fs = std::filesystem;

/// `ru_maxrss` counts kibibytes.
constexpr std::size_t RUSAGE_UNIT = 1024;

std::map<std::string, std::vector<double>>& peaks() {
  static std::map<std::string, std::vector<double>> figures;
  return figures;
}

struct Ended {
  int status = 0;
  std::size_t peakBytes = 0;
};

/// Runs `program` with its standard output on /dev/null and waits for it.
Ended run(const fs::path& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers refer into words, so words must be complete before this loop and outlive the
  // spawn.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  // Returns the error number itself instead of setting errno. The program's path is used as given,
  // with no search of PATH.
  const int error = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + program.string() + ": " + std::strerror(error));

  Ended ended;
  rusage usage{};
  // wait4 reports the usage of this one child, so an earlier, larger run does not raise the
  // figure. A wait interrupted by a signal is taken up again.
  while (wait4(child, &ended.status, 0, &usage) < 0) {
    if (errno != EINTR) throw std::runtime_error("cannot wait for " + program.string());
  }
  ended.peakBytes = static_cast<std::size_t>(usage.ru_maxrss) * RUSAGE_UNIT;
  return ended;
}

}  // namespace

fs::path besideThisProgram(const std::string& name) {
  return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

void timeProcess(benchmark::State& state, const std::string& figure, const fs::path& program,
                 const std::vector<std::string>& arguments, int highestSuccess, double elements) {
  for (auto _ : state) {
    Ended ended;
    try {
      ended = run(program, arguments);
    } catch (const std::runtime_error& error) {
      state.SkipWithError(error.what());
      return;
    }
    // The exit status has meaning only after a normal exit, hence the order of the tests. With
    // highestSuccess 1, status 1 passes and 2 stops the benchmark before a peak is kept.
    if (!WIFEXITED(ended.status) || WEXITSTATUS(ended.status) > highestSuccess) {
      state.SkipWithError((program.filename().string() + " failed").c_str());
      return;
    }
    peaks()[figure].push_back(static_cast<double>(ended.peakBytes) / elements);
  }
}

double medianPeakBytesPerElement(const std::string& figure) {
  const auto found = peaks().find(figure);
  if (found == peaks().end() || found->second.empty()) return 0;
  // Copied because nth_element reorders its input. Of three values it picks index 1, the middle
  // one; of four, index 2, the upper of the middle two.
  std::vector<double> values = found->second;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace bench
