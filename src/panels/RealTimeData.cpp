/*
 * Starts a QTimer, owned by the ticker, as soon as the ticker is constructed and relays every
 * timeout as updateTime().
 */
#include "RealTimeData.h"

#include <QTimer>

RealTimeData::RealTimeData(double seconds, QObject *parent)
    : QObject(parent)
    , clock(new QTimer(this))
{
    connect(clock, &QTimer::timeout, this, &RealTimeData::updateCount);
    clock->start(int(seconds * 1000));
}

void RealTimeData::updateCount()
{
    emit updateTime();
}
