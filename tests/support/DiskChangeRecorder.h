#pragma once

#include "DiskChangeQuestion.h"

#include <QList>
#include <QStringList>

/// Stands in for the user at the question about a file changed on disk while
/// it is alive: records each question (the path, a line break and the change
/// shown) and answers from a queue (Cancel when it is empty). GUI thread.
class DiskChangeRecorder : public DiskChangeQuestion
{
public:
    DiskChangeRecorder() { DiskChangeQuestion::install(this); }
    ~DiskChangeRecorder() override { DiskChangeQuestion::install(nullptr); }

    Answer ask(const QString &path, const QString &change) override
    {
        asked.append(path + QLatin1Char('\n') + change);
        return answers.isEmpty() ? Cancel : answers.takeFirst();
    }

    QList<Answer> answers;
    QStringList asked;
};
