#pragma once

#include <QObject>

class QTimer;

/// A periodic ticker: emits updateTime() every period, from the moment it is
/// made. The panels use one for the log pane while a step runs and one for
/// the live charts. Its timer runs on the thread the ticker is made on (the
/// GUI thread), so the slots it drives read files there and touch widgets
/// safely.
class RealTimeData : public QObject
{
    Q_OBJECT

public:
    /// Starts ticking every \a seconds (0.1 is 100 ms, 2 is 2000 ms).
    explicit RealTimeData(double seconds, QObject *parent = nullptr);

    QTimer *clock = nullptr;

signals:
    void updateTime();

public slots:
    void updateCount();
};
