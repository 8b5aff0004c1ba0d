// The figures that matter at a million elements, each printed beside its goal. The inputs are written to a
// temporary folder first; the floor is expat reading the same two files with empty handlers.
//
//     build/release/bin/bench-comparison [--quick]
//
// `--quick` runs the small sizes only.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <expat.h>

#include "DictionaryFiles.h"
#include "Processes.h"
#include "comparison/RK0Comparison.h"
#include "foundation/TextConversion.h"
#include "metapackage/MetaPackageCompTestModel.h"
#include "model/CompTestModel.h"

namespace {

namespace fs = std::filesystem;

fs::path folder() {
  static const fs::path path = [] {
    fs::path made = fs::temp_directory_path() / "dict-comparison-bench";
    fs::create_directories(made);
    return made;
  }();
  return path;
}

std::u16string u16(const fs::path& path) { return fl::i18n::to_ustring(path.string()); }

/// Raise it whenever the generated files change shape, so that files of an earlier shape are not read.
constexpr int fileShape = 1;

/// Writes the file at `path` unless it is there. A file appears under its name only once it is whole, so a
/// run that is stopped while writing leaves no short file behind for the next one to read.
template <class Write>
fs::path ensureWritten(const std::string& name, Write&& write) {
  const fs::path path = folder() / ("v" + std::to_string(fileShape) + "-" + name);
  if (!fs::exists(path)) {
    fs::path partial = path;
    partial += ".partial";
    write(partial);
    fs::rename(partial, path);
  }
  return path;
}

/// The two files of a bulk pair, written on first use.
std::pair<fs::path, fs::path> bulkPair(std::size_t blocks, bool shuffled) {
  const std::string stem = "bulk-" + std::to_string(blocks);
  return {ensureWritten(stem + "-left.xml",
                        [&](const fs::path& path) {
                          bench::writeBulk(path, {blocks, false, false});
                        }),
          ensureWritten(stem + (shuffled ? "-right-shuffled.xml" : "-right.xml"), [&](const fs::path& path) {
            bench::writeBulk(path, {blocks, true, shuffled});
          })};
}

std::pair<fs::path, fs::path> crowdPair(bench::Crowd crowd, std::size_t members) {
  const std::string stem = "crowd-" + std::to_string(static_cast<int>(crowd)) + "-" + std::to_string(members);
  return {ensureWritten(stem + "-left.xml",
                        [&](const fs::path& path) { bench::writeCrowd(path, crowd, members, false); }),
          ensureWritten(stem + "-right.xml",
                        [&](const fs::path& path) { bench::writeCrowd(path, crowd, members, true); })};
}

/// The peak resident size since the last call, in bytes.
std::size_t peakSinceLastCall() {
  std::ifstream status("/proc/self/status");
  std::size_t peak = 0;
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) peak = std::stoul(line.substr(6)) * 1024;
  }
  std::ofstream("/proc/self/clear_refs") << "5";
  return peak;
}

std::map<std::string, double>& peakBytesPerElement() {
  static std::map<std::string, double> figures;
  return figures;
}

void parseWithEmptyHandlers(const fs::path& path) {
  XML_Parser parser = XML_ParserCreateNS(nullptr, ' ');
  std::ifstream in(path, std::ios::binary);
  std::vector<char> buffer(1 << 16);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto got = static_cast<int>(in.gcount());
    if (XML_Parse(parser, buffer.data(), got, got == 0 || !in) == XML_STATUS_ERROR) break;
  }
  XML_ParserFree(parser);
}

void Floor(benchmark::State& state) {
  const auto [left, right] = bulkPair(static_cast<std::size_t>(state.range(0)), false);
  for (auto _ : state) {
    parseWithEmptyHandlers(left);
    parseWithEmptyHandlers(right);
  }
}

void FileComparison(benchmark::State& state) {
  const auto blocks = static_cast<std::size_t>(state.range(0));
  const bool shuffled = state.range(1) != 0;
  const auto [left, right] = bulkPair(blocks, shuffled);
  peakSinceLastCall();
  for (auto _ : state) {
    rk0Comparison::RK0Comparison engine(false, false);
    engine.runRK0FileComparison(u16(left), u16(right));
    benchmark::DoNotOptimize(engine.getComparisonObj());
  }
  const double elements = 2.0 * static_cast<double>(bench::elementsOf({blocks, false, false}));
  state.counters["elements"] = elements;
  peakBytesPerElement()[std::to_string(blocks) + "/" + std::to_string(state.range(1))] =
      static_cast<double>(peakSinceLastCall()) / elements;
}

/// The two files of the bulk pair, as arguments.
std::vector<std::string> bulkArguments(std::size_t blocks, bool shuffled) {
  const auto [left, right] = bulkPair(blocks, shuffled);
  return {left.string(), right.string()};
}

double bothSides(std::size_t blocks) { return 2.0 * static_cast<double>(bench::elementsOf({blocks})); }

/// A whole bench-floor process on the bulk pair.
void FloorProcess(benchmark::State& state) {
  const auto blocks = static_cast<std::size_t>(state.range(0));
  bench::timeProcess(state, "floor-process/" + std::to_string(blocks),
                     bench::besideThisProgram("bench-floor"), bulkArguments(blocks, false), 0,
                     bothSides(blocks));
}

/// A whole compare-models process on the bulk pair. The files differ, so its status 1 is success here.
void ProcessComparison(benchmark::State& state) {
  const auto blocks = static_cast<std::size_t>(state.range(0));
  const bool shuffled = state.range(1) != 0;
  bench::timeProcess(state, "process/" + std::to_string(blocks) + "/" + std::to_string(state.range(1)),
                     bench::besideThisProgram("compare-models"), bulkArguments(blocks, shuffled), 1,
                     bothSides(blocks));
}

void CrowdComparison(benchmark::State& state) {
  const auto crowd = static_cast<bench::Crowd>(state.range(0));
  const auto [left, right] = crowdPair(crowd, static_cast<std::size_t>(state.range(1)));
  for (auto _ : state) {
    rk0Comparison::RK0Comparison engine(false, false);
    engine.runRK0FileComparison(u16(left), u16(right));
  }
}

void CreateInto(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    const rk::zero::Model model = rk::zero::Model::create();
    const compTestModel::System system = compTestModel::System::create(model);
    for (std::size_t i = 0; i < count; ++i) {
      std::string name = "p";
      name += std::to_string(i);
      compTestModel::Parameter::Builder builder;
      builder.setOrAdd(compTestModel::pattern::metaPropertyAt(compTestModel::MetaPosition::ServiceName),
                       rk::zero::Value::createValue(rk::zero::meta::StandardTypes::stdString(), name));
      system->createIntoParameter(builder);
    }
  }
}

/// A Function with `count` Arguments, in a model of its own, which comes with it.
std::pair<rk::zero::Model, compTestModel::Function> functionWithArguments(std::size_t count) {
  const rk::zero::Model model = rk::zero::Model::create();
  const compTestModel::Function function = compTestModel::Function::create(model);
  for (std::size_t i = 0; i < count; ++i) {
    compTestModel::Signal::Builder builder;
    function->createIntoArgument(builder);
  }
  return {model, function};
}

/// Times `work` on what `make` makes, untimed, for each run; what was made goes untimed too.
template <class Make, class Work>
void timeOnly(benchmark::State& state, Make&& make, Work&& work) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto made = make();
      state.ResumeTiming();
      work(made);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}

/// The Function's Arguments die with it.
void DestroyOwner(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  timeOnly(
      state, [&] { return functionWithArguments(count); }, [](auto& made) { made.second->destroy(); });
}

/// The Arguments leave one by one, each from the back of those that remain.
void EraseFromTheBack(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  timeOnly(
      state, [&] { return functionWithArguments(count); },
      [](auto& made) {
        auto& arguments = made.second->getArgument();
        while (arguments.size() > 0) arguments.erase(arguments.end() - 1);
      });
}

/// An Interface whose Parameter set keeps as many proxies that cannot resolve as it takes Parameters, one at
/// a time, each change followed by a read through the typed getter.
void ReadPastProxies(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const auto make = [&] {
    const rk::zero::Model model = rk::zero::Model::create();
    const compTestModel::Interface interface = compTestModel::Interface::create(model);
    // Filed without the getter, which would try the proxies filed so far at each one.
    auto& set = interface->getParameter();
    for (std::size_t i = 0; i < count; ++i) {
      rk::zero::ProxyId id;
      std::string name = "p";
      name += std::to_string(i);
      id.first = fl::i18n::to_ustring(name);
      id.model = u"elsewhere";
      set.insert(
          compTestModel::AbstractParameter(model->getProxy(id, compTestModel::Parameter::metaClass())));
    }
    std::vector<compTestModel::AbstractParameter> parameters;
    for (std::size_t i = 0; i < count; ++i) parameters.emplace_back(compTestModel::Parameter::create(model));
    return std::tuple(model, interface, parameters);
  };
  timeOnly(state, make, [](auto& made) {
    const compTestModel::Interface& interface = std::get<1>(made);
    for (const compTestModel::AbstractParameter& parameter : std::get<2>(made)) {
      interface->getParameter().insert(parameter);
      benchmark::DoNotOptimize(interface->getParameter().size());
    }
  });
}

constexpr std::int64_t small = 100'000 / bench::elementsPerBlock;
constexpr std::int64_t large = 1'000'000 / bench::elementsPerBlock;
constexpr int repetitions = 3;

/// Collects the real time of each run by name.
class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

/// Prints one figure beside its goals; answers whether it reaches the one that it must. A figure whose runs
/// were left out (by a filter, or `--quick`) is shown as such and fails nothing.
bool row(const std::string& what, double measured, double must, double aim, const char* unit = "x") {
  if (!std::isfinite(measured) || measured <= 0) {
    std::printf("%-62s %11s\n", what.c_str(), "not run");
    return true;
  }
  const bool reached = measured <= must;
  std::printf("%-62s %10.2f%s  must %6.2f%s  aim %6.2f%s  %s\n", what.c_str(), measured, unit, must, unit,
              aim, unit, reached ? "ok" : "MISSED");
  return reached;
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = false;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::string(argv[i]) == "--quick") {
      quick = true;
    } else {
      args.push_back(argv[i]);
    }
  }
  compTestModel::MetaPackageCompTestModel::getInstance();

  std::vector<std::int64_t> sizes{small};
  if (!quick) sizes.push_back(large);
  // Each figure is the median of a few runs: a single run on a shared machine varies by a third.
  const auto measured = [](benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
  };
  for (const std::int64_t blocks : sizes) {
    measured(benchmark::RegisterBenchmark("floor", Floor)->Arg(blocks));
    // Unmeasured: the first comparison of a size grows the heap, which the runs after it find grown, so
    // without it the first of the measured runs would pay for all.
    benchmark::RegisterBenchmark("warm-up", FileComparison)
        ->Args({blocks, 0})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    measured(benchmark::RegisterBenchmark("compare", FileComparison)->Args({blocks, 0})->Args({blocks, 1}));
    // The same pair as a user meets it: each run a process of its own, started cold.
    measured(benchmark::RegisterBenchmark("floor-process", FloorProcess)->Arg(blocks));
    measured(
        benchmark::RegisterBenchmark("process", ProcessComparison)->Args({blocks, 0})->Args({blocks, 1}));
  }
  constexpr std::int64_t fewMembers = 10'000;
  constexpr std::int64_t manyMembers = 100'000;
  for (const std::int64_t crowd : {0, 1, 2, 3}) {
    measured(benchmark::RegisterBenchmark("crowd", CrowdComparison)
                 ->Args({crowd, fewMembers})
                 ->Args({crowd, manyMembers}));
  }
  measured(benchmark::RegisterBenchmark("createInto", CreateInto)->Arg(fewMembers)->Arg(manyMembers));
  measured(benchmark::RegisterBenchmark("destroyOwner", DestroyOwner)->Arg(fewMembers)->Arg(manyMembers));
  measured(
      benchmark::RegisterBenchmark("eraseFromTheBack", EraseFromTheBack)->Arg(fewMembers)->Arg(manyMembers));
  measured(
      benchmark::RegisterBenchmark("readPastProxies", ReadPastProxies)->Arg(fewMembers)->Arg(manyMembers));

  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);

  const auto& t = collector.times;
  // The median's name: the run's, its iterations and repetitions, and the aggregate.
  const auto at = [&](const std::string& name) {
    const auto found = t.find(name + "/iterations:1/repeats:" + std::to_string(repetitions) + "_median");
    return found == t.end() ? 0.0 : found->second;
  };
  std::printf("\n%-62s %11s  %11s  %10s\n", "figure", "measured", "goal", "aim");
  bool reached = true;
  for (const std::int64_t blocks : sizes) {
    const std::string b = std::to_string(blocks);
    const double floor = at("floor/" + b + "");
    const double plain = at("compare/" + b + "/0");
    const double shuffled = at("compare/" + b + "/1");
    const std::string elements = std::to_string(bench::elementsOf({static_cast<std::size_t>(blocks)}));
    reached &=
        row("file comparison, " + elements + " elements a side, against the floor", plain / floor, 6, 3);
    reached &= row("  the same, right side shuffled, against unshuffled", shuffled / plain, 1.25, 1);
    reached &= row("  peak memory a element, both sides", peakBytesPerElement()[b + "/0"], 500, 300, "B");
    const double floorProcess = at("floor-process/" + b);
    const double process = at("process/" + b + "/0");
    reached &= row("compare-models process, " + elements + " a side, against the floor's",
                   process / floorProcess, 3, 2);
    reached &= row("  the same, right side shuffled, against unshuffled", at("process/" + b + "/1") / process,
                   1.1, 1);
    reached &= row("  peak memory a element, both sides",
                   bench::medianPeakBytesPerElement("process/" + b + "/0"), 350, 280, "B");
  }
  if (!quick) {
    const double perSmall = at("compare/" + std::to_string(small) + "/0") / small;
    const double perLarge = at("compare/" + std::to_string(large) + "/0") / large;
    reached &= row("time a element at 1,000,000 against 100,000", perLarge / perSmall, 1.5, 1);
  }
  const char* crowds[] = {"one map", "one set", "one sequence", "one identifier"};
  for (int crowd = 0; crowd < 4; ++crowd) {
    const std::string c = std::to_string(crowd);
    reached &= row(std::string("100,000 members against 10,000, ") + crowds[crowd],
                   at("crowd/" + c + "/100000") / at("crowd/" + c + "/10000"), 20, 10);
  }
  reached &= row("100,000 createInto calls against 10,000", at("createInto/100000") / at("createInto/10000"),
                 20, 10);
  reached &= row("destroying the owner of 100,000 members against 10,000",
                 at("destroyOwner/100000") / at("destroyOwner/10000"), 12, 10);
  reached &= row("100,000 members erased from the back against 10,000",
                 at("eraseFromTheBack/100000") / at("eraseFromTheBack/10000"), 12, 10);
  reached &= row("100,000 changes and reads past as many proxies against 10,000",
                 at("readPastProxies/100000") / at("readPastProxies/10000"), 12, 10);
  // A figure that misses its goal fails the run, so that a script that runs the bench sees it.
  return reached ? 0 : 1;
}
