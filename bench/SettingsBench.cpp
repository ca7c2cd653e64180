// Reading a huge settings file: 50 MB of lines with the keys at the very end.
#include "settings/SettingsFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

void ReadHugeSettingsFile(benchmark::State& state)
{
    const auto file = std::filesystem::temp_directory_path() / "wipora-bench-huge.ini";
    {
        // Leaving this scope closes the stream, so the file is complete before the first timed
        // read; binary mode keeps each \r\n as written.
        std::ofstream out(file, std::ios::binary);
        const std::string line = "a line of a huge settings file that holds no key at all\r\n";
        // The shift binds before the comparison: the limit is 50 * 1,048,576 = 52,428,800 bytes,
        // overshot by less than one line.
        for (std::size_t written = 0; written < 50u << 20; written += line.size()) out << line;
        out << "[ACTION]\r\n1\r\n[SPEED]\r\n0\r\n[POWER]\r\n3\r\n[ROGO]\r\n0\r\n";
    }
    for (auto _ : state) benchmark::DoNotOptimize(wipora::ReadOption(file));
    // Needs the file still on disk, so it precedes the removal.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(std::filesystem::file_size(file)));
    std::filesystem::remove(file);
}
BENCHMARK(ReadHugeSettingsFile)->Unit(benchmark::kMillisecond);

} // namespace
