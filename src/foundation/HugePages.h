#pragma once

#include <cstddef>

/// Large buffers that are filled once (an STL surface's triangles, the text
/// of its OBJ twin) cost a page fault per 4 kB on first touch, and page
/// faults are slow in virtual machines: a quarter of an import went on them.
/// Backed by 2 MB pages where the kernel offers them, such a buffer faults
/// 512 times less often.
namespace HugePages {

/// The size of a huge page.
constexpr std::size_t Size = 2 * 1024 * 1024;

/// Asks the kernel to back the whole 2 MB pages of [\a data, \a data +
/// \a bytes) with huge pages; best before they are first touched. Does
/// nothing where huge pages are not offered.
void advise(void *data, std::size_t bytes);

/// \a bytes (rounded up to whole huge pages) of uninitialised memory on a
/// huge-page boundary, advised as above; free it with release(). Null when
/// it cannot be had.
void *allocate(std::size_t bytes);
void release(void *data);

} // namespace HugePages
