#pragma once

// A flume run once by clicks with Debian's real OpenFOAM, then run again
// after the user changed something: what the runs leave in the folder, in
// the log and in the questions the window asked (the suites of runs that
// follow runs share it).

#include "FailedStepsKit.h"
#include "ProjectTestKit.h"
#include "TimeFolders.h"

#include <QRegularExpression>

namespace RunAgainKit {

struct Flume : FailedStepsKit::Flume
{
    /// Numerical Simulation > Parameters: startFrom, endTime and
    /// writeInterval typed, Save.
    bool parameters(const QString &startFrom, const QString &endTime, const QString &writeInterval = QStringLiteral("0.01"))
    {
        if (!Access::clickRow(*window, QStringLiteral("btnParameters"))
            || !user->pickCombo(QStringLiteral("startFrom"), startFrom)
            || !typeRows({{"endTime", endTime}, {"writeInterval", writeInterval}}))
            return false;
        QTest::mouseClick(ui->btnSave, Qt::LeftButton);
        return true;
    }
    /// Run clicked on the Simulation page, answering the question it may
    /// ask with \a answer (-1 Cancel); true when the run ended with "End".
    bool run(int answer = -1)
    {
        if (!Access::clickRow(*window, QStringLiteral("btnSimulation")))
            return false;
        logBefore = GoldenFile::read(path(QStringLiteral("TIDlox.log"))).size();
        asked = messages().offered.size();
        messages().choiceAnswers = {answer};
        const int boxes = messages().boxes.size();
        if (!step(ui->btnExecRun))
            return false;
        const QStringList shown = messages().texts().mid(boxes);
        return !shown.isEmpty() && shown.last() == QStringLiteral("OK!! tiDlox End");
    }
    /// The question the last run() asked, its text and choices; empty when none.
    QString question()
    {
        if (messages().offered.size() == asked)
            return QString();
        QStringList questions;
        for (const MessageRecorder::Box &box : messages().boxes) {
            if (box.icon == MessageSink::Question)
                questions.append(box.text);
        }
        return questions.value(questions.size() - 1);
    }
    QStringList choices()
    {
        return messages().offered.size() == asked ? QStringList() : messages().offered.last();
    }
    /// What the last run() appended to the log.
    QString runLog() const { return GoldenFile::read(path(QStringLiteral("TIDlox.log"))).mid(logBefore); }
    /// The first time step the last run() made; negative when it made none.
    double firstTime() const
    {
        static const QRegularExpression time(QStringLiteral("\\nTime = ([-+0-9.e]+)\\n"));
        const QRegularExpressionMatch match = time.match(runLog());
        return match.hasMatch() ? match.captured(1).toDouble() : -1;
    }
    /// The time folders of \a root (the case by default), by name.
    QStringList times(const QString &root = QString()) const
    {
        QStringList names;
        for (const TimeFolder &time : listTimeFolders(path(root)))
            names.append(time.name);
        return names;
    }

    int logBefore = 0;
    int asked = 0;
};

} // namespace RunAgainKit
