#include "base/LargePages.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25
#endif
#endif

namespace {

struct PassState {
    std::mutex lock;
    std::condition_variable done;
    bool running = false;
    bool again = false;
    LargePagesPass last;
};

// Never destroyed: a pass may still run while the program ends.
PassState& State()
{
    static PassState* const state = new PassState;
    return *state;
}

#ifdef __linux__
// The first line of a small file under /sys, or nothing.
std::string ReadSysLine(const char* path)
{
    std::string line;
    if (FILE* f = std::fopen(path, "re")) {
        char buffer[256];
        if (std::fgets(buffer, sizeof buffer, f))
            line = buffer;
        std::fclose(f);
    }
    return line;
}

LargePagesPass RunPass()
{
    LargePagesPass pass;
    // "always [madvise] never": only the bracketed word is in force.
    const std::string enabled = ReadSysLine("/sys/kernel/mm/transparent_hugepage/enabled");
    if (enabled.empty() || enabled.find("[never]") != std::string::npos)
        return pass;
    unsigned long long large = 2ull << 20;
    if (const std::string size = ReadSysLine("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size"); !size.empty())
        if (const unsigned long long n = std::strtoull(size.c_str(), nullptr, 10); n >= 4096 && (n & (n - 1)) == 0)
            large = n;

    // The heap is one range, cut in pieces where an earlier pass marked part of it.
    struct Range {
        unsigned long long from, to;
    };
    std::vector<Range> heap;
    if (FILE* maps = std::fopen("/proc/self/maps", "re")) {
        char line[512];
        while (std::fgets(line, sizeof line, maps)) {
            unsigned long long from = 0, to = 0;
            if (std::strstr(line, "[heap]") && std::sscanf(line, "%llx-%llx", &from, &to) == 2 && from < to) {
                heap.push_back({from, to});
                pass.heapBytes += (long long)(to - from);
            }
        }
        std::fclose(maps);
    }
    if (heap.empty())
        return pass;
    pass.advised = pass.collapsed = true;
    for (const Range& r : heap) {
        // Marked, the heap's pages are made large as they are touched from now on; the ones in
        // use are copied onto large pages now. The kernel may refuse either (an older kernel
        // knows no collapsing): the heap then stays as it was.
        if (madvise(reinterpret_cast<void*>(r.from), r.to - r.from, MADV_HUGEPAGE) != 0)
            pass.advised = false;
        const unsigned long long first = (r.from + large - 1) & ~(large - 1);
        const unsigned long long last = r.to & ~(large - 1);
        if (first < last) {
            pass.askedBytes += (long long)(last - first);
            if (madvise(reinterpret_cast<void*>(first), last - first, MADV_COLLAPSE) != 0)
                pass.collapsed = false;
        }
    }
    return pass;
}
#else
LargePagesPass RunPass()
{
    return {};
}
#endif

void Worker()
{
#ifdef __linux__
    // Below the screens: the copying can wait for them.
    setpriority(PRIO_PROCESS, id_t(gettid()), 10);
#endif
    PassState& state = State();
    for (;;) {
        const LargePagesPass pass = RunPass();
        std::lock_guard guard(state.lock);
        const int passes = state.last.passes + 1;
        state.last = pass;
        state.last.passes = passes;
        if (state.again) {
            state.again = false;
            continue;
        }
        state.running = false;
        state.done.notify_all();
        return;
    }
}

} // namespace

void KeepHeapOnLargePages()
{
    PassState& state = State();
    std::lock_guard guard(state.lock);
    if (state.running) {
        state.again = true;
        return;
    }
    try {
        std::thread(Worker).detach();
        state.running = true;
    } catch (const std::system_error&) {
        // No thread to spare: the heap stays on small pages, which costs time, nothing else.
    }
}

LargePagesPass WaitForLargePages()
{
    PassState& state = State();
    std::unique_lock guard(state.lock);
    state.done.wait(guard, [&] { return !state.running; });
    return state.last;
}
