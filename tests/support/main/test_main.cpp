#include <QApplication>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gmock/gmock.h>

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

/// Qt paints large areas on the threads of its global pool, and the application's end stops them. A stopped thread
/// may still be on its way out when the process ends, though. Qt's library drops its per-thread bookkeeping before
/// the leak check runs, and a thread that gets there after that keeps its share of it for good: the check then
/// reports that share as lost, now and then, on a busy machine. So the tests end only once those threads are gone,
/// or after a minute.
void awaitPooledThreadsGone() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (pooledThreads() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleMock(&argc, argv);
    int result = 0;
    {
        const QApplication application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    awaitPooledThreadsGone();
    return result;
}
