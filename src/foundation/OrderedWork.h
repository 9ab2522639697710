#pragma once

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

/// Helper threads worth starting for work split into many pieces: one per
/// processor, at least one.
inline int helperThreadCount()
{
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

/// Runs \a job(0) to \a job(count - 1) on helper threads (the first on this
/// one) and waits for all of them.
template <typename Job>
void runEach(int count, const Job &job)
{
    std::vector<std::future<void>> helpers;
    for (int i = 1; i < count; ++i)
        helpers.push_back(std::async(std::launch::async, [&job, i] { job(i); }));
    if (count > 0)
        job(0);
    for (std::future<void> &helper : helpers)
        helper.get();
}

/// Runs \a job(range, begin, end) over \a parts equal ranges of [0, \a count),
/// side by side; \a range counts them from 0 in order.
template <typename Job>
void runRanges(size_t count, int parts, const Job &job)
{
    const auto beginOf = [count, parts](int range) { return count * size_t(range) / size_t(parts); };
    runEach(parts, [&](int range) { job(range, beginOf(range), beginOf(range + 1)); });
}

/// The results of produce(0) to produce(count - 1), computed on a few helper
/// threads that live as long as the object, and taken back in order of the
/// index, so that output assembled from them is the same as a serial run's.
/// The helpers run ahead of the taker by a few results only, so memory stays
/// bounded. produce must share nothing writable between pieces or with the
/// taker. Destruction lets the pieces being produced finish, then stops.
template <typename Result>
class OrderedPieces
{
public:
    /// \a aheadPerHelper: pieces each helper may have ready before the taker
    /// takes them, so a taker that is busy for a while does not stall them.
    OrderedPieces(int count, std::function<Result(int)> produce, int aheadPerHelper = 1)
        : count(std::max(count, 0))
        , produce(std::move(produce))
        , threads(std::max(1, std::min(helperThreadCount(), this->count)))
        , ahead(std::max(1, aheadPerHelper) * this->threads)
        , ring(size_t(ahead))
    {
    }

    ~OrderedPieces()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        roomMade.notify_all();
        for (std::thread &helper : helpers)
            helper.join();
    }

    OrderedPieces(const OrderedPieces &) = delete;
    OrderedPieces &operator=(const OrderedPieces &) = delete;

    /// Starts the helpers, so pieces are produced while this thread does
    /// other work; takeNext() does it too.
    void startMore()
    {
        if (!helpers.empty() || count == 0)
            return;
        for (int i = 0; i < threads; ++i)
            helpers.emplace_back([this] { serve(); });
    }

    bool hasNext() const { return taken < count; }

    /// Waits for the next piece in index order and returns it.
    Result takeNext()
    {
        startMore();
        std::unique_lock<std::mutex> lock(mutex);
        std::optional<Result> &slot = ring[size_t(taken % ahead)];
        pieceReady.wait(lock, [&slot] { return slot.has_value(); });
        Result result = std::move(*slot);
        slot.reset();
        ++taken;
        lock.unlock();
        roomMade.notify_one();
        return result;
    }

private:
    void serve()
    {
        for (;;) {
            int index = 0;
            {
                std::unique_lock<std::mutex> lock(mutex);
                roomMade.wait(lock, [this] { return stopping || next >= count || next < taken + ahead; });
                if (stopping || next >= count)
                    return;
                index = next++;
            }
            Result result = produce(index);
            {
                // Its slot is free: no piece ahead of the taker by a full ring is started.
                const std::lock_guard<std::mutex> lock(mutex);
                ring[size_t(index % ahead)] = std::move(result);
            }
            // Only the taker waits for pieces; waking the helpers too cost
            // a thread switch per piece each.
            pieceReady.notify_one();
        }
    }

    const int count;
    const std::function<Result(int)> produce;
    const int threads;
    const int ahead; // pieces produced but not taken, at most
    std::mutex mutex;
    std::condition_variable pieceReady; // the taker waits here
    std::condition_variable roomMade;   // helpers wait here
    std::vector<std::optional<Result>> ring; // piece i in slot i % ahead
    int next = 0;
    int taken = 0;
    bool stopping = false;
    std::vector<std::thread> helpers;
};

/// Objects given back after use, to be taken again by any thread: a large
/// buffer used once per piece of work would otherwise be fresh memory each
/// time, and fresh pages are slow to fault in.
template <typename T>
class Recycled
{
public:
    /// One given back earlier, or \a make() when there is none.
    template <typename Make>
    T take(const Make &make)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            if (!kept.empty()) {
                T object = std::move(kept.back());
                kept.pop_back();
                return object;
            }
        }
        return make();
    }

    void giveBack(T &&object)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        kept.push_back(std::move(object));
    }

private:
    std::mutex mutex;
    std::vector<T> kept;
};
