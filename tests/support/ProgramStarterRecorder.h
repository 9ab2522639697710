#pragma once

#include "ProgramStarter.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

/// Stands in for the desktop while it is alive: records every program the
/// application starts without waiting for it (program, arguments, folder),
/// and starts it for real only when told to.
class ProgramStarterRecorder : public ProgramStarter
{
public:
    struct Start {
        QString program;
        QStringList arguments;
        QString folder;
    };

    explicit ProgramStarterRecorder(bool startForReal = false)
        : m_startForReal(startForReal)
    {
        ProgramStarter::install(this);
    }
    ~ProgramStarterRecorder() override { ProgramStarter::install(nullptr); }

    bool startDetached(const QString &program, const QStringList &arguments, const QString &folder, QString *error,
                       const EarlyExit &earlyExit) override
    {
        {
            QMutexLocker lock(&m_mutex);
            m_starts.append({program, arguments, folder});
        }
        return !m_startForReal || ProgramStarter::startForReal(program, arguments, folder, error, earlyExit);
    }

    /// "program | argument | argument" per start, in order.
    QStringList starts() const
    {
        QMutexLocker lock(&m_mutex);
        QStringList lines;
        for (const Start &start : m_starts)
            lines.append((QStringList{start.program} + start.arguments).join(QStringLiteral(" | ")));
        return lines;
    }

private:
    const bool m_startForReal;
    mutable QMutex m_mutex;
    QList<Start> m_starts;
};
