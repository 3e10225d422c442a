#pragma once

#include <algorithm>
#include <chrono>
#include <optional>

#include <benchmark/benchmark.h>

namespace velmora {

using Milliseconds = std::chrono::duration<double, std::milli>;

/// Keeps the input on which a job takes longest.
template <class Input>
class Slowest {
public:
    explicit Slowest(void (*job)(const Input&)) : job_(job) {}

    void consider(const Input& input) {
        // A new record must hold in every run, or it was the machine that was busy.
        Milliseconds quickest = Milliseconds::max();
        for (int run = 0; run < 5 && quickest > time_; ++run) quickest = std::min(quickest, timed(input));
        if (quickest <= time_) return;
        time_ = quickest;
        input_ = input;
    }

    Milliseconds time() const { return time_; }

    void addBenchmark(const char* name, benchmark::TimeUnit unit = benchmark::kMillisecond) const {
        const auto repeat = [this](benchmark::State& state) {
            for (auto _ : state) job_(input_.value());
        };
        benchmark::RegisterBenchmark(name, repeat)->Unit(unit);
    }

private:
    Milliseconds timed(const Input& input) const {
        const auto start = std::chrono::steady_clock::now();
        job_(input);
        return std::chrono::steady_clock::now() - start;
    }

    void (*job_)(const Input&);
    std::optional<Input> input_;
    Milliseconds time_{};
};

}  // namespace velmora
