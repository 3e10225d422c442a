#include "server/main/process.h"

#include <malloc.h>
#include <sys/resource.h>

namespace velmora::server {
namespace {

/// What the allocator may keep for the next burst without being asked to give it back.
constexpr std::size_t kKeptFreeBytes = 16 * 1024 * 1024;

}  // namespace

void allowManyConnections() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

void returnFreeMemory() {
    // glibc keeps what was freed inside its heaps, and gives back only what lies at the top of the main one. After a
    // burst the free pages lie everywhere, so the resident size stays at the burst's peak until it is asked.
    const struct mallinfo2 usage = mallinfo2();
    if (usage.fordblks > kKeptFreeBytes && usage.fordblks > usage.uordblks) malloc_trim(0);
}

}  // namespace velmora::server
