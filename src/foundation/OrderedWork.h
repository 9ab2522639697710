#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <future>
#include <thread>
#include <utility>

/// Pieces of work that run on short-lived helper threads, a few at a time,
/// and whose results the calling thread takes back in the order they were
/// given, so that output assembled from them is the same as a serial run's.
/// The jobs must share nothing writable with each other or with the caller.
/// Destruction waits for every job still running.
template <typename Result>
class OrderedWork
{
public:
    /// Jobs allowed to run at once: one per processor, at least one.
    static int defaultWindow() { return int(std::max(1u, std::thread::hardware_concurrency())); }

    explicit OrderedWork(int window = defaultWindow())
        : window(std::max(1, window))
    {
    }

    /// True when another job may be started without waiting.
    bool hasRoom() const { return int(running.size()) < window; }
    bool isEmpty() const { return running.empty(); }

    /// Starts \a job, a callable returning a Result; when the window is full,
    /// the oldest result must be taken first.
    template <typename Job>
    void start(Job &&job)
    {
        running.push_back(std::async(std::launch::async, std::forward<Job>(job)));
    }

    /// Waits for the oldest job still held and returns its result.
    Result takeOldest()
    {
        Result result = running.front().get();
        running.pop_front();
        return result;
    }

private:
    int window;
    std::deque<std::future<Result>> running;
};

/// The results of produce(0) to produce(count - 1), computed on helper
/// threads a few at a time and taken back in order of the index.
template <typename Result>
class OrderedPieces
{
public:
    OrderedPieces(int count, std::function<Result(int)> produce)
        : count(count)
        , produce(std::move(produce))
    {
    }

    /// Starts pieces until the window is full, so they run while this thread
    /// does other work; takeNext() does it too.
    void startMore()
    {
        for (; started < count && work.hasRoom(); ++started)
            work.start([this, index = started]() { return produce(index); });
    }

    bool hasNext() const { return taken < count; }

    Result takeNext()
    {
        startMore();
        ++taken;
        Result result = work.takeOldest();
        startMore();
        return result;
    }

private:
    int count;
    std::function<Result(int)> produce;
    OrderedWork<Result> work;
    int started = 0;
    int taken = 0;
};
