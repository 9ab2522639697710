#include "HugePages.h"

#include "OrderedWork.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace HugePages {

void advise(void *data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + Size - 1) / Size * Size;
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) / Size * Size;
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

namespace {

// A write that keeps the byte: a plain read first would map the shared zero
// page, and the write after it would fault a second time to replace it.
void touch(char *byte)
{
    __atomic_fetch_or(byte, char(0), __ATOMIC_RELAXED);
}

} // namespace

void prefault(void *data, std::size_t bytes)
{
    // Below a few huge pages the threads cost more than the faults they spare.
    constexpr std::size_t Least = 8 * Size;
    constexpr std::size_t Page = 4096;
    if (bytes < Least)
        return;
    char *const begin = static_cast<char *>(data);
    char *const end = begin + bytes;
    // Each helper takes whole huge pages, so that no page is faulted by two.
    const std::size_t pages = (bytes + Size - 1) / Size + 1;
    const int helpers = int(std::min<std::size_t>(std::size_t(helperThreadCount()), pages));
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(begin) / Size;
    runRanges(pages, helpers, [&](int, std::size_t from, std::size_t to) {
        char *const low = std::max(begin, reinterpret_cast<char *>((first + from) * Size));
        char *const high = std::min(end, reinterpret_cast<char *>((first + to) * Size));
        // Only the first range may start inside a page: touch its start.
        if (low < high)
            touch(low);
        const std::uintptr_t nextPage = (reinterpret_cast<std::uintptr_t>(low) / Page + 1) * Page;
        for (char *page = reinterpret_cast<char *>(nextPage); page < high; page += Page)
            touch(page);
    });
}

void *allocate(std::size_t bytes)
{
    const std::size_t rounded = (bytes + Size - 1) / Size * Size;
    void *data = std::aligned_alloc(Size, rounded == 0 ? Size : rounded);
    if (data)
        advise(data, rounded);
    return data;
}

void release(void *data)
{
    std::free(data);
}

} // namespace HugePages
