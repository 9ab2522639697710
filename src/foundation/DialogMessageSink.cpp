/*
 * Puts messages and questions in front of the user, choosing per call between a QMessageBox and a
 * scrolling dialog for text too large for the screen. Each public method first checks for a
 * QApplication and the calling thread, then hands off to an exec helper that blocks in exec()
 * until the user answers; all helpers but execSaveBox() take their parent from boxParent().
 * Questions return the user's answer, while information, warning and error boxes always answer
 * false. From another thread only show() does anything: it queues the box for the GUI thread.
 */
#include "DialogMessageSink.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QThread>

namespace {

// The largest box: what fits a 1366 x 768 laptop screen with its panels.
const QSize LargestBox(1000, 640);

// A box opens above the window the user works in, never behind it.
QWidget *boxParent()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    // With no active or modal window, the first visible QMainWindow among the top-level widgets is
    // taken; if there is none, the box gets no parent.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible() && qobject_cast<QMainWindow *>(window))
            return window;
    }
    return nullptr;
}

QSize largestBoxOn(const QWidget *parent)
{
    // Uses the parent's screen when it has one, else the primary screen; with no screen at all,
    // LargestBox is used unchanged.
    const QScreen *screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    QSize room = LargestBox;
    // Keeps within 90% of the available area: on a screen whose available area is 1280 x 680 this
    // gives 1152 x 612, bounded to 1000 x 612.
    if (screen)
        room = room.boundedTo(screen->availableGeometry().size() * 0.9);
    return room;
}

// The text would make a message box taller or wider than the screen allows.
bool isLong(const QString &text, const QSize &room)
{
    const QFontMetrics metrics(QApplication::font("QMessageBoxLabel"));
    // Wraps the text at the room's width less 120 pixels in a height that is practically
    // unbounded, so the measured height is what the wrapped text really needs.
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, room.width() - 120, 100000), Qt::TextWordWrap, text);
    // For a room of 1000 x 640, a text is long once it wraps taller than 520 or is still wider
    // than 880, which happens with an unbreakable word.
    return needed.height() > room.height() - 120 || needed.width() > room.width() - 120;
}

// A long text scrolls inside a box of at most LargestBox, its words selectable.
bool execLongBox(QWidget *parent, const QString &title, const QString &text, MessageSink::Icon icon,
                 const QSize &room)
{
    QDialog box(parent, Qt::Dialog);
    box.setObjectName(QStringLiteral("longMessageBox"));
    box.setWindowTitle(title);
    auto *layout = new QGridLayout(&box);
    auto *iconLabel = new QLabel(&box);
    // Indexed by the icon's value; NoIcon skips the lookup and leaves an empty label, which still
    // takes column 0.
    const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxInformation,
                                              QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
                                              QStyle::SP_MessageBoxQuestion};
    if (icon != MessageSink::NoIcon)
        iconLabel->setPixmap(box.style()->standardIcon(pixmaps[icon]).pixmap(32, 32));
    layout->addWidget(iconLabel, 0, 0, Qt::AlignTop);
    auto *textView = new QPlainTextEdit(&box);
    textView->setObjectName(QStringLiteral("messageText"));
    textView->setReadOnly(true);
    textView->setPlainText(text);
    // A fixed font keeps column-aligned reports, such as a solver's, lined up.
    textView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(textView, 0, 1);
    auto *buttons = new QDialogButtonBox(&box);
    if (icon == MessageSink::Question) {
        buttons->setStandardButtons(QDialogButtonBox::Yes | QDialogButtonBox::No);
        // No is the default, so Enter does not answer yes by accident.
        buttons->button(QDialogButtonBox::No)->setDefault(true);
        QObject::connect(buttons->button(QDialogButtonBox::Yes), &QPushButton::clicked, &box, &QDialog::accept);
        QObject::connect(buttons->button(QDialogButtonBox::No), &QPushButton::clicked, &box, &QDialog::reject);
    } else {
        buttons->setStandardButtons(QDialogButtonBox::Ok);
        buttons->button(QDialogButtonBox::Ok)->setDefault(true);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    }
    layout->addWidget(buttons, 1, 0, 1, 2);
    box.resize(room);
    // True only when a question was answered Yes; Escape or closing rejects the dialog, and the Ok
    // of a non-question box also yields false.
    return box.exec() == QDialog::Accepted && icon == MessageSink::Question;
}

bool execBox(const QString &title, const QString &text, MessageSink::Icon icon)
{
    QWidget *parent = boxParent();
    const QSize room = largestBoxOn(parent);
    if (isLong(text, room))
        return execLongBox(parent, title, text, icon, room);
    // The cast relies on MessageSink::Icon having the same values as QMessageBox::Icon.
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), title, text, QMessageBox::NoButton, parent,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // With no buttons added, QMessageBox shows an Ok button of its own.
    if (icon != MessageSink::Question) {
        box.exec();
        return false;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

MessageSink::SaveChoice execSaveBox(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                    nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    // Escape and closing the box give Cancel; the default branch maps any other result to Cancel
    // too.
    switch (box.exec()) {
    case QMessageBox::Save: return MessageSink::Save;
    case QMessageBox::Discard: return MessageSink::Discard;
    default: return MessageSink::Cancel;
    }
}

int execChoiceBox(const QString &title, const QString &text, const QStringList &choices, int defaultChoice)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, boxParent(),
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    QList<QAbstractButton *> buttons;
    for (const QString &choice : choices)
        buttons.append(box.addButton(choice, QMessageBox::AcceptRole));
    QAbstractButton *cancel = box.addButton(QMessageBox::Cancel);
    // A negative or out-of-range default falls back to Cancel: with three choices, defaultChoice 5
    // makes Cancel the default.
    QAbstractButton *preferred = defaultChoice < 0 ? cancel : buttons.value(defaultChoice, cancel);
    box.setDefaultButton(qobject_cast<QPushButton *>(preferred));
    box.setEscapeButton(cancel);
    box.exec();
    // Returns the index of the clicked choice, for example 1 for the second of {"A", "B"}, and -1
    // for Cancel, Escape or closing, since those buttons are not in the list.
    return buttons.indexOf(box.clickedButton());
}

bool refuse(const QString &title, const QString &text, const char *reason)
{
    // Returns false so that show() can pass the refusal straight on as its answer.
    qCritical("%s: message box refused (%s): %s", qUtf8Printable(title), reason, qUtf8Printable(text));
    return false;
}

} // namespace

bool DialogMessageSink::show(const QString &title, const QString &text, Icon icon)
{
    QApplication *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application)
        return refuse(title, text, "no QApplication");
    if (QThread::currentThread() == application->thread())
        return execBox(title, text, icon);
    if (icon == Question)
        return refuse(title, text, "a question cannot be asked from a worker thread");
    // The lambda captures copies of title and text, so the box can still show them after the
    // caller's strings are gone. It runs later on the GUI thread's event loop, and its answer is
    // dropped.
    QMetaObject::invokeMethod(
        application, [title, text, icon] { execBox(title, text, icon); }, Qt::QueuedConnection);
    return false;
}

MessageSink::SaveChoice DialogMessageSink::askSave(const QString &title, const QString &text)
{
    QApplication *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application || QThread::currentThread() != application->thread()) {
        refuse(title, text, "a question is asked only on the GUI thread of a QApplication");
        return Cancel;
    }
    return execSaveBox(title, text);
}

int DialogMessageSink::choose(const QString &title, const QString &text, const QStringList &choices,
                              int defaultChoice)
{
    QApplication *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application || QThread::currentThread() != application->thread()) {
        refuse(title, text, "a question is asked only on the GUI thread of a QApplication");
        return -1;
    }
    return execChoiceBox(title, text, choices, defaultChoice);
}
