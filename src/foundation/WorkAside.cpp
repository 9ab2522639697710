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
#include <QPushButton>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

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
    /// With \a cancel, Escape sets it, and the clicks on \a open (a
    /// notice's Cancel button, once shown) go through.
    explicit InputHold(std::atomic_bool *cancel = nullptr, const QPointer<QWidget> *open = nullptr)
        : cancel(cancel)
        , open(open)
    {
        qApp->installEventFilter(this);
    }
    ~InputHold() override
    {
        qApp->removeEventFilter(this);
        if (!held.isEmpty())
            giveLater(held);
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (passes(receiver)) {
            // Closing the notice asks to cancel as its button does; it stays while the work ends.
            if (event->type() != QEvent::Close)
                return false;
            *cancel = true;
            return true;
        }
        if (cancel && event->type() == QEvent::KeyPress
            && static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            *cancel = true;
            return true;
        }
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
    // The notice, its window and what it holds (its Cancel button) take their events.
    bool passes(QObject *receiver) const
    {
        if (!open || !*open)
            return false;
        QWidget *notice = *open;
        if (receiver == notice || receiver == static_cast<QObject *>(notice->windowHandle()))
            return true;
        const auto *widget = qobject_cast<QWidget *>(receiver);
        return widget && notice->isAncestorOf(widget);
    }

    QList<HeldKey> held;
    std::atomic_bool *const cancel;
    const QPointer<QWidget> *const open;
};

// The notice: the text and a busy bar, and with \a cancel a Cancel button that sets it.
QDialog *makeNotice(QWidget *window, const QString &what, std::atomic_bool *cancel = nullptr)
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
    if (cancel) {
        auto *button = new QPushButton(QStringLiteral("Cancel"), notice);
        button->setFocusPolicy(Qt::NoFocus);
        QObject::connect(button, &QPushButton::clicked, notice, [cancel, button] {
            *cancel = true;
            button->setEnabled(false);
        });
        layout->addWidget(button, 0, Qt::AlignRight);
    }
    return notice;
}

// run() and runCancellable(): \a cancel is null for work that cannot be cancelled.
void runAside(QWidget *window, const QString &what, const std::function<void()> &work, std::atomic_bool *cancel)
{
    if (!qApp || QThread::currentThread() != qApp->thread()) {
        work();
        return;
    }
    QPointer<QWidget> shown;
    const InputHold hold(cancel, cancel ? &shown : nullptr);
    // Busy, not waiting, when there is a Cancel to click.
    QApplication::setOverrideCursor(cancel ? Qt::BusyCursor : Qt::WaitCursor);
    std::unique_ptr<QThread> helper(QThread::create(work));
    QEventLoop loop;
    QObject::connect(helper.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    std::unique_ptr<QDialog> notice;
    QTimer later;
    later.setSingleShot(true);
    QObject::connect(&later, &QTimer::timeout, [&] {
        notice.reset(makeNotice(window, what, cancel));
        // The pointer the hold looks at: its Cancel button takes clicks.
        shown = notice.get();
        notice->show();
    });
    helper->start();
    later.start(WorkAside::NoticeAfterMs);
    if (!helper->isFinished())
        loop.exec();
    helper->wait();
    later.stop();
    QApplication::restoreOverrideCursor();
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
    runAside(window, what, work, nullptr);
}

bool WorkAside::runCancellable(QWidget *window, const QString &what,
                               const std::function<void(const std::atomic_bool &)> &work)
{
    std::atomic_bool cancelled{false};
    runAside(window, what, [&work, &cancelled] { work(cancelled); }, &cancelled);
    return !cancelled;
}

std::function<void(const QString &, const std::function<void()> &)> WorkAside::readingIn(QWidget *window)
{
    const QPointer<QWidget> shown(window);
    return [shown](const QString &file, const std::function<void()> &work) {
        run(shown, QStringLiteral("Reading ") + file, work);
    };
}
