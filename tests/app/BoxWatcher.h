#pragma once

#include "DialogMessageSink.h"

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

/// The application's real message boxes, with a user who reads each one and
/// clicks OK: while alive, the dialog sink is installed and every box that
/// opens is noted (its text, where and how large it opened, over which
/// window, and what \a snapshot says of the main window at that moment).
class BoxWatcher
{
public:
    struct Seen {
        QString text;
        QRect frame;
        QWidget *parent = nullptr;
        QString state;
    };

    explicit BoxWatcher(std::function<QString()> snapshot)
        : m_snapshot(std::move(snapshot))
    {
        MessageSink::install(&m_sink);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start(20);
    }
    ~BoxWatcher() { MessageSink::install(nullptr); }

    QList<Seen> boxes;

private:
    void answer()
    {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || box->property("boxWatcherSeen").toBool())
            return;
        box->setProperty("boxWatcherSeen", true);
        Seen seen;
        seen.frame = box->frameGeometry();
        seen.parent = box->parentWidget();
        seen.state = m_snapshot ? m_snapshot() : QString();
        if (auto *message = qobject_cast<QMessageBox *>(box)) {
            seen.text = message->text();
            boxes.append(seen);
            QTest::keyClick(message, Qt::Key_Return);
        } else if (auto *view = box->findChild<QPlainTextEdit *>(QStringLiteral("messageText"))) {
            seen.text = view->toPlainText();
            boxes.append(seen);
            QTest::keyClick(box, Qt::Key_Return);
        }
    }

    DialogMessageSink m_sink;
    std::function<QString()> m_snapshot;
    QTimer m_timer;
};
