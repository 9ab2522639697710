#include "WorkAside.h"

#include "SharedConstants.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// Drops the user's input to every window while it is installed.
class InputHold : public QObject
{
public:
    InputHold() { qApp->installEventFilter(this); }
    ~InputHold() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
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
};

// The notice: the text and a busy bar.
QDialog *makeNotice(QWidget *window, const QString &what)
{
    auto *notice = new QDialog(window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    notice->setWindowTitle(NameProgram);
    notice->setWindowModality(Qt::WindowModal);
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
