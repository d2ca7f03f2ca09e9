// Measuring helpers shared by the benchmarks: best-of-N timing, peak memory, child programs, the
// load average, a file's bytes and the `cat` baseline.
#pragma once

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lumiframe::bench {

// The best of several runs: the machine is shared, so the fastest run is the least disturbed.
inline constexpr int kRepeats = 5;

// Peak resident memory of this process so far, in KiB.
inline long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <typename F>
double BestSeconds(F run, int repeats = kRepeats) {
  double best = 1e9;
  for (int i = 0; i < repeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

// One run of a child program, measured from outside so the benchmark's own memory never counts.
struct ChildRun {
  bool ok = false;  // started and exited with 0
  double seconds = 0;
  double cpuSeconds = 0;  // user and system time of all its threads: what a busy machine can't hide
  long peakRssKb = 0;
};

inline double Seconds(const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; }

// Starts argv[0] (looked up on PATH when it has no slash) with this process's environment and
// output; 0 when it cannot start.
inline pid_t StartChild(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ) != 0) return 0;
  return child;
}

// Waits for a started child (or a forked one) and adds its figures to `run`: ok while every child
// exited with 0, processor times summed, the highest peak memory. The wall time is the caller's.
inline void WaitChild(pid_t child, ChildRun& run) {
  int status = 0;
  rusage usage{};
  const bool waited = child > 0 && wait4(child, &status, 0, &usage) == child;
  run.ok = run.ok && waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.cpuSeconds += Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  run.peakRssKb = std::max(run.peakRssKb, usage.ru_maxrss);
}

// Runs the programs at once and waits for them all.
inline ChildRun RunChildren(const std::vector<std::vector<std::string>>& argvs) {
  ChildRun run{.ok = true};
  const auto start = std::chrono::steady_clock::now();
  std::vector<pid_t> children;
  for (const auto& argv : argvs) children.push_back(StartChild(argv));
  for (const pid_t child : children) WaitChild(child, run);
  run.seconds = SecondsSince(start);
  return run;
}

inline ChildRun RunChild(const std::vector<std::string>& argv) { return RunChildren({argv}); }

// Runs work in a forked child, measured like a program: its memory and libraries' state start
// from this process's and never come back into it.
template <typename F>
ChildRun RunForked(F work) {
  ChildRun run{.ok = true};
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) _exit(work() ? 0 : 1);
  WaitChild(child, run);
  run.seconds = SecondsSince(start);
  return run;
}

// The machine's load average over the last one and five minutes, printed beside the figures.
inline std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five;
  in >> one >> five;
  return one + " (1 min), " + five + " (5 min)";
}

// The whole file; empty when it cannot be read.
inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies the files into `out` with cat(1): the baseline the writers are measured against.
inline void Cat(const std::vector<std::filesystem::path>& files, const std::filesystem::path& out) {
  std::string command = "cat";
  for (const auto& p : files) command += " '" + p.string() + "'";
  command += " > '" + out.string() + "'";
  if (std::system(command.c_str()) != 0) std::exit(1);
}

}  // namespace lumiframe::bench
