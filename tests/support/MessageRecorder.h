#pragma once

#include "MessageSink.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

/// Stands in for the user at every message box while it is alive: records
/// each box and answers questions from a queue (No when the queue is empty).
/// It may be called from any thread; read the records once those threads
/// have finished.
class MessageRecorder : public MessageSink
{
public:
    struct Box {
        QString title;
        QString text;
        Icon icon;
    };

    MessageRecorder() { MessageSink::install(this); }
    ~MessageRecorder() override { MessageSink::install(nullptr); }

    bool show(const QString &title, const QString &text, Icon icon) override
    {
        QMutexLocker lock(&m_mutex);
        boxes.append({title, text, icon});
        if (icon != Question || answers.isEmpty())
            return false;
        return answers.takeFirst();
    }

    /// Recorded as a Question; answered from saveAnswers (Cancel when empty).
    SaveChoice askSave(const QString &title, const QString &text) override
    {
        QMutexLocker lock(&m_mutex);
        boxes.append({title, text, Question});
        return saveAnswers.isEmpty() ? Cancel : saveAnswers.takeFirst();
    }

    /// Recorded as a Question; answered from choiceAnswers (-1, Cancel, when empty).
    int choose(const QString &title, const QString &text, const QStringList &choices, int defaultChoice = 0) override
    {
        QMutexLocker lock(&m_mutex);
        boxes.append({title, text, Question});
        offered.append(choices);
        defaults.append(defaultChoice);
        return choiceAnswers.isEmpty() ? -1 : choiceAnswers.takeFirst();
    }

    QStringList texts() const
    {
        QMutexLocker lock(&m_mutex);
        QStringList all;
        for (const Box &box : boxes)
            all.append(box.text);
        return all;
    }

    /// The texts of the boxes of one kind, in order.
    QStringList texts(Icon icon) const
    {
        QMutexLocker lock(&m_mutex);
        QStringList kind;
        for (const Box &box : boxes) {
            if (box.icon == icon)
                kind.append(box.text);
        }
        return kind;
    }

    void clear()
    {
        QMutexLocker lock(&m_mutex);
        boxes.clear();
    }

    QList<Box> boxes;
    QList<bool> answers;
    QList<SaveChoice> saveAnswers;
    QList<int> choiceAnswers;
    /// The choices of each choose(), in order.
    QList<QStringList> offered;
    /// The choice Enter would take at each choose() (-1: Cancel), in order.
    QList<int> defaults;

private:
    mutable QMutex m_mutex;
};
