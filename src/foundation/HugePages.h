#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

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

/// Faults [\a data, \a data + \a bytes) in on helper threads, keeping what
/// it holds: a buffer that one thread then fills front to back costs that
/// thread no faults. Worth it for tens of megabytes; smaller ranges are left
/// to fault in as they are filled.
void prefault(void *data, std::size_t bytes);

/// \a bytes (rounded up to whole huge pages) of uninitialised memory on a
/// huge-page boundary, advised as above; free it with release(). Null when
/// it cannot be had.
void *allocate(std::size_t bytes);
void release(void *data);

/// \a count items of a plain type, left uninitialised, for large work
/// arrays that are filled once: on huge pages when \a huge, else on plain
/// ones (an array that may stay mostly untouched would take whole huge pages).
template <typename T>
class Array
{
    static_assert(std::is_trivially_copyable<T>::value && std::is_trivially_destructible<T>::value,
                  "the items are never constructed or destroyed");

public:
    Array() = default;
    explicit Array(std::size_t count, bool huge = true)
        : items(count > 0 ? static_cast<T *>(huge ? allocate(count * sizeof(T)) : std::malloc(count * sizeof(T)))
                          : nullptr)
        , count(count)
    {
        if (count > 0 && !items)
            throw std::bad_alloc();
        if (huge)
            prefault(items.get(), count * sizeof(T));
    }

    T &operator[](std::size_t index) { return items[index]; }
    const T &operator[](std::size_t index) const { return items[index]; }
    std::size_t size() const { return count; }

private:
    struct Release {
        void operator()(T *data) const { release(data); } // frees plain allocations too
    };
    std::unique_ptr<T[], Release> items;
    std::size_t count = 0;
};

} // namespace HugePages
