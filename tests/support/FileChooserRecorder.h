#pragma once

#include "FileChooser.h"

#include <QList>
#include <QStringList>

/// Stands in for the user at every file and folder dialog while it is alive:
/// records each request and answers from a queue filled in advance. An empty
/// answer is the user's cancel; a request met by an empty queue is answered
/// as a cancel too (the recorded request shows it was asked).
class FileChooserRecorder : public FileChooser
{
public:
    struct Request {
        QString kind; ///< "file" or "folder"
        QString caption;
        QString folder;
        QString filter;
    };

    FileChooserRecorder() { FileChooser::install(this); }
    ~FileChooserRecorder() override { FileChooser::install(nullptr); }

    /// Queues \a path as the answer to the next request; cancel() queues a cancel.
    void answer(const QString &path) { answers.append(path); }
    void cancel() { answers.append(QString()); }

    QString existingFile(const QString &caption, const QString &folder, const QString &filter) override
    {
        requests.append({QStringLiteral("file"), caption, folder, filter});
        return next();
    }

    QString existingFolder(const QString &caption, const QString &folder) override
    {
        requests.append({QStringLiteral("folder"), caption, folder, QString()});
        return next();
    }

    QList<Request> requests;
    QStringList answers;

private:
    QString next() { return answers.isEmpty() ? QString() : answers.takeFirst(); }
};
