// What the server's log costs its callers, whose loop must not wait for the log's reader: a line written while the
// reader keeps up, and while it stalls, and a stop after the reader has gone.
#include <QString>
#include <thread>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "server/log/log_writer.h"

namespace velmora {
namespace {

using server::LogWriter;

/// A line of the length of most of the server's.
const QString kLine = "ann@192.0.2.7 failed to log in as ann: wrong password " + QString(40, 'x');

struct Pipe {
    Pipe() {
        if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    }
    ~Pipe() {
        for (const int end : ends)
            if (end >= 0) close(end);
    }
    void closeReader() { close(std::exchange(ends[0], -1)); }

    int ends[2] = {-1, -1};
};

void WriteWhileTheReaderKeepsUp(benchmark::State& state) {
    Pipe pipe;
    std::thread reader([&] {
        char buffer[65536];
        while (read(pipe.ends[0], buffer, sizeof buffer) > 0) {
        }
    });
    {
        LogWriter writer(pipe.ends[1]);
        for (auto _ : state) writer.write(kLine);
        writer.stop();
        state.counters["lost"] = static_cast<double>(writer.lost());
    }
    close(std::exchange(pipe.ends[1], -1));
    reader.join();
}
BENCHMARK(WriteWhileTheReaderKeepsUp)->Unit(benchmark::kMicrosecond);

// Nobody reads: the queue fills, and from then on each line is counted and dropped.
void WriteWhileTheReaderStalls(benchmark::State& state) {
    Pipe pipe;
    LogWriter writer(pipe.ends[1]);
    for (auto _ : state) writer.write(kLine);
    state.counters["lost"] = static_cast<double>(writer.lost());
    writer.stop(std::chrono::milliseconds(0));
}
BENCHMARK(WriteWhileTheReaderStalls)->Unit(benchmark::kMicrosecond);

// The reader has gone: the stop writes what waits, which fails at once, rather than waiting for its time.
void StopWithTheReaderGone(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Pipe pipe;
        pipe.closeReader();
        LogWriter writer(pipe.ends[1]);
        for (int i = 0; i < 100; ++i) writer.write(kLine);
        state.ResumeTiming();
        writer.stop();
    }
}
BENCHMARK(StopWithTheReaderGone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
