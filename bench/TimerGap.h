#pragma once

// How long the window did not answer: the longest gap between two ticks of
// a 20 ms timer of the GUI thread, from start() until stop().

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace BenchSupport {

/// Shows \a window at a laptop's size and lets it settle, so that nothing
/// of its own start is timed.
inline void showSettled(QWidget &window)
{
    window.resize(1366, 768);
    window.show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

class TimerGap
{
public:
    /// \a onTick runs at each tick with the milliseconds since start().
    explicit TimerGap(std::function<void(qint64)> onTick = {}) : m_onTick(std::move(onTick))
    {
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            note();
            if (m_onTick)
                m_onTick(m_last);
        });
    }

    /// Replaces what runs at each tick.
    void setOnTick(std::function<void(qint64)> onTick) { m_onTick = std::move(onTick); }

    void start()
    {
        m_clock.start();
        m_last = 0;
        m_longest = 0;
        m_longestAt = 0;
        m_tick.start(20);
    }

    qint64 elapsed() const { return m_clock.elapsed(); }
    /// When the longest gap so far ended, in ms after start().
    qint64 longestEndedAt() const { return m_longestAt; }

    /// Lets the event loop run until \a ms after start().
    void runUntil(qint64 ms) const
    {
        while (m_clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    /// The longest gap in ms, the one still open counted too.
    qint64 stop()
    {
        note();
        m_tick.stop();
        return m_longest;
    }

private:
    void note()
    {
        const qint64 now = m_clock.elapsed();
        if (now - m_last > m_longest) {
            m_longest = now - m_last;
            m_longestAt = now;
        }
        m_last = now;
    }

    std::function<void(qint64)> m_onTick;
    QElapsedTimer m_clock;
    QTimer m_tick;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_longestAt = 0;
};

} // namespace BenchSupport
