#include "WorkAside.h"

#include "SharedConstants.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// A key the user gave while input was held, and where it went.
struct HeldKey
{
    QPointer<QObject> receiver;
    std::shared_ptr<QEvent> event;
};

// Whether \a receiver would have taken a shortcut now: Qt hands shortcuts to
// enabled actions and shortcuts only.
bool takesShortcut(const QObject *receiver)
{
    if (const auto *action = qobject_cast<const QAction *>(receiver))
        return action->isEnabled();
    if (const auto *shortcut = qobject_cast<const QShortcut *>(receiver))
        return shortcut->isEnabled();
    return true;
}

// Gives the held keys, in order, once the event loop runs again. A hold
// installed by then keeps them once more; while a modal box is up (a
// question the work led to), they wait for it to close: they were meant for
// the window, and a box blocks the window's keys.
void giveLater(const QList<HeldKey> &keys, int afterMs = 0)
{
    QTimer::singleShot(afterMs, qApp, [keys] {
        if (QApplication::activeModalWidget()) {
            giveLater(keys, 50);
            return;
        }
        for (const HeldKey &key : keys) {
            if (!key.receiver)
                continue;
            if (key.event->type() == QEvent::Shortcut && !takesShortcut(key.receiver))
                continue;
            QCoreApplication::sendEvent(key.receiver, key.event.get());
        }
    });
}

// Holds the user's input to every window while it is installed. Clicks,
// wheel turns, drops and closings are dropped, as a modal dialog drops them:
// where they pointed may have changed. Keys (shortcuts such as Ctrl+S, and
// typing) are kept and given after the hold, in order, as a busy program
// takes the keys typed ahead: a Save pressed meanwhile is not lost.
class InputHold : public QObject
{
public:
    InputHold() { qApp->installEventFilter(this); }
    ~InputHold() override
    {
        qApp->removeEventFilter(this);
        if (!held.isEmpty())
            giveLater(held);
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Shortcut: {
            const auto *shortcut = static_cast<const QShortcutEvent *>(event);
            held.append({receiver, std::make_shared<QShortcutEvent>(shortcut->key(), shortcut->shortcutId(),
                                                                    shortcut->isAmbiguous())});
            return true;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto *key = static_cast<const QKeyEvent *>(event);
            held.append({receiver, std::make_shared<QKeyEvent>(key->type(), key->key(), key->modifiers(),
                                                               key->nativeScanCode(), key->nativeVirtualKey(),
                                                               key->nativeModifiers(), key->text(),
                                                               key->isAutoRepeat(), key->count())});
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        // Asked before a key becomes a shortcut; the shortcut itself is kept.
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::DragEnter:
        case QEvent::Drop:
        case QEvent::Close:
            return true;
        default:
            return false;
        }
    }

private:
    QList<HeldKey> held;
};

// The notice: the text and a busy bar.
QDialog *makeNotice(QWidget *window, const QString &what)
{
    // It only tells: the hold keeps the input out meanwhile. Not modal and
    // never active, so the keys given meanwhile stay the window's (its
    // shortcuts included) and are taken after the work.
    auto *notice = new QDialog(window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                           | Qt::WindowDoesNotAcceptFocus);
    notice->setWindowTitle(NameProgram);
    notice->setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QVBoxLayout(notice);
    auto *text = new QLabel(what, notice);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *bar = new QProgressBar(notice);
    bar->setRange(0, 0);
    layout->addWidget(bar);
    return notice;
}

} // namespace

void WorkAside::letWindowsPaint()
{
    if (!qApp || QThread::currentThread() != qApp->thread())
        return;
    const InputHold hold;
    QCoreApplication::processEvents();
}

void WorkAside::run(QWidget *window, const QString &what, const std::function<void()> &work)
{
    if (!qApp || QThread::currentThread() != qApp->thread()) {
        work();
        return;
    }
    const InputHold hold;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<QThread> helper(QThread::create(work));
    QEventLoop loop;
    QObject::connect(helper.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    std::unique_ptr<QDialog> notice;
    QTimer later;
    later.setSingleShot(true);
    QObject::connect(&later, &QTimer::timeout, [&] {
        notice.reset(makeNotice(window, what));
        notice->show();
    });
    helper->start();
    later.start(NoticeAfterMs);
    if (!helper->isFinished())
        loop.exec();
    helper->wait();
    later.stop();
    QApplication::restoreOverrideCursor();
}

std::function<void(const QString &, const std::function<void()> &)> WorkAside::readingIn(QWidget *window)
{
    const QPointer<QWidget> shown(window);
    return [shown](const QString &file, const std::function<void()> &work) {
        run(shown, QStringLiteral("Reading ") + file, work);
    };
}
