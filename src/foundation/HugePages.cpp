#include "HugePages.h"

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
