#pragma once
// Timing a system tool over the benchmark's file, for the figures the
// program's own benchmarks are set beside.

// own
#include "platform/filesystem.h"

// third party
#include <benchmark/benchmark.h>

// standard
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

// Runs command on file (its output to /dev/null) once per iteration, timed
// by the processor time it used (user + system, from the shell's time
// keyword), which is what the process CPU time of the program's benchmarks
// measures too. Register with UseManualTime(). A tool that is missing or
// fails marks the benchmark as "<command> not available".
inline void timeReferenceTool(benchmark::State& state, const std::string& command, const std::string& file,
                              int64_t fileSize)
{
    const std::string timing = file + ".time";
    const std::string line = "bash -c 'TIMEFORMAT=\"%3U %3S\"; { time " + command + " \"" + file
        + "\" > /dev/null; } 2> \"" + timing + "\"'";
    for (auto _ : state) {
        if (std::system(line.c_str()) != 0) {
            state.SkipWithError((command + " not available").c_str());
            return;
        }
        double user = 0;
        double system = 0;
        std::ifstream in(timing);
        in >> user >> system;
        state.SetIterationTime(user + system);
    }
    platform::removeFile(timing);
    state.SetBytesProcessed(state.iterations() * fileSize);
}
