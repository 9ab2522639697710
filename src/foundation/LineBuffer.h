#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

/// Text written straight into memory that is not cleared first: large
/// buffers filled once would otherwise be written twice. The owner makes
/// sure each write fits, asking for room first when it cannot know.
class LineBuffer
{
public:
    explicit LineBuffer(size_t capacity = 0)
        : bytes(new char[std::max<size_t>(capacity, 1)])
        , capacity(std::max<size_t>(capacity, 1))
    {
    }

    char *line() { return bytes.get() + used; }
    void advance(size_t length) { used += length; }
    size_t room() const { return capacity - used; }
    /// Room for \a count more bytes, keeping what is held.
    void ensureRoom(size_t count)
    {
        if (room() >= count)
            return;
        const size_t larger = std::max(used + count, capacity * 2);
        std::unique_ptr<char[]> moved(new char[larger]);
        std::memcpy(moved.get(), bytes.get(), used);
        bytes = std::move(moved);
        capacity = larger;
    }
    void append(std::string_view text)
    {
        std::memcpy(line(), text.data(), text.size());
        used += text.size();
    }
    std::string_view text() const { return std::string_view(bytes.get(), used); }
    void clear() { used = 0; }

private:
    std::unique_ptr<char[]> bytes;
    size_t capacity;
    size_t used = 0;
};
