#include "support/pooled_threads.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace velmora::test {
namespace {

/// How many threads of Qt's global pool are still in the process, by the name that Qt gives them.
int pooledThreads() {
    int count = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator task("/proc/self/task", error), end; !error && task != end;
         task.increment(error)) {
        std::ifstream comm(task->path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name == "Thread (pooled)") ++count;
    }
    return count;
}

}  // namespace

PooledThreadsGuard::~PooledThreadsGuard() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (pooledThreads() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace velmora::test
