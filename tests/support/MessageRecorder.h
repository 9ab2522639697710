#pragma once

#include "MessageSink.h"

#include <QList>
#include <QStringList>

/// Stands in for the user at every message box while it is alive: records
/// each box and answers questions from a queue (No when the queue is empty).
class MessageRecorder : public MessageSink
{
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon;
    };

    MessageRecorder() { MessageSink::install(this); }
    ~MessageRecorder() override { MessageSink::install(nullptr); }

    bool show(const QString &title, const QString &text, QMessageBox::Icon icon) override
    {
        boxes.append({title, text, icon});
        if (icon != QMessageBox::Question || answers.isEmpty())
            return false;
        return answers.takeFirst();
    }

    QStringList texts() const
    {
        QStringList all;
        for (const Box &box : boxes)
            all.append(box.text);
        return all;
    }

    void clear() { boxes.clear(); }

    QList<Box> boxes;
    QList<bool> answers;
};
