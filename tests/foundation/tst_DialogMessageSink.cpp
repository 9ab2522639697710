/*
 * Drives DialogMessageSink through its real modal boxes and answers them from a timer. Each test
 * creates its answerer before calling show, askSave or choose, because those calls block in the
 * box's own event loop and only the timer's slot runs while the box is open. The answerer records
 * the text, the buttons and the thread, then clicks a standard button, clicks a button by its
 * text, or types a key. The tests check how buttons and keys map to answers, that a worker's
 * informative box reaches the GUI thread while a worker's question is refused, and that a box is
 * parented to the main window and fits the screen.
 */
#include "DialogMessageSink.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Answers the next message box the way a user would, from a timer that also
// runs inside the box's own event loop, and notes what it saw.
class BoxAnswerer : public QObject
{
public:
    /// With no button to click, \a key is typed (Return takes the default).
    explicit BoxAnswerer(QMessageBox::StandardButton click, Qt::Key key = Qt::Key_Return)
        : m_click(click)
        , m_key(key)
    {
        connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::answer);
        // The timer starts at construction and polls every 10 ms, so the answerer must exist
        // before the sink's blocking call.
        m_timer.start(10);
    }

    /// Clicks the button whose text is \a clickText.
    explicit BoxAnswerer(const QString &clickText)
        : BoxAnswerer(QMessageBox::NoButton)
    {
        // The delegated constructor sets NoButton, but answer checks m_clickText first, so
        // clicking by text takes priority.
        m_clickText = clickText;
    }

    bool seen = false;
    QString text;
    QMessageBox::StandardButtons buttons;
    /// Every button's text, in the box's order.
    QStringList buttonTexts;
    bool onGuiThread = false;

private:
    void answer()
    {
        // activeModalWidget is null until the box is shown, so early ticks simply return.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || seen)
            return;
        // Set before any click, so the ticks that follow leave any later box alone.
        seen = true;
        text = box->text();
        // True only when the box belongs to the application's thread and this slot also runs
        // there.
        onGuiThread = box->thread() == qApp->thread() && QThread::currentThread() == qApp->thread();
        buttons = box->standardButtons();
        for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
            buttonTexts.append(button->text());
        if (!m_clickText.isEmpty()) {
            // If no button's text matches, nothing is clicked.
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == m_clickText)
                    button->click();
            }
        } else if (m_click == QMessageBox::NoButton) {
            QTest::keyClick(box, m_key);
        } else {
            box->button(m_click)->click();
        }
    }

    QMessageBox::StandardButton m_click;
    Qt::Key m_key;
    QString m_clickText;
    QTimer m_timer;
};

} // namespace

class tst_DialogMessageSink : public QObject
{
    Q_OBJECT

private slots:
    void questionOnGuiThread_data();
    void questionOnGuiThread();
    void saveQuestionOnGuiThread_data();
    void saveQuestionOnGuiThread();
    void choiceQuestionOnGuiThread_data();
    void choiceQuestionOnGuiThread();
    void boxFromWorkerIsShownOnGuiThread();
    void questionFromWorkerIsRefused();
    void boxOpensAboveTheWindowAndFitsTheScreen_data();
    void boxOpensAboveTheWindowAndFitsTheScreen();
};

void tst_DialogMessageSink::questionOnGuiThread_data()
{
    QTest::addColumn<int>("click");
    QTest::addColumn<bool>("answer");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("No") << int(QMessageBox::No) << false;
    // NoButton makes the answerer type Return, so false here shows that No is the default.
    QTest::newRow("Return takes the default, No") << int(QMessageBox::NoButton) << false;
}

void tst_DialogMessageSink::questionOnGuiThread()
{
    QFETCH(int, click);
    QFETCH(bool, answer);
    BoxAnswerer answerer(static_cast<QMessageBox::StandardButton>(click));
    DialogMessageSink sink;
    QCOMPARE(sink.show(QStringLiteral("TIDLOX"), QStringLiteral("Are you sure?"), MessageSink::Question), answer);
    QVERIFY(answerer.seen);
    QCOMPARE(answerer.text, QStringLiteral("Are you sure?"));
}

void tst_DialogMessageSink::saveQuestionOnGuiThread_data()
{
    QTest::addColumn<int>("click");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer");
    QTest::newRow("Save") << int(QMessageBox::Save) << 0 << int(MessageSink::Save);
    QTest::newRow("Discard") << int(QMessageBox::Discard) << 0 << int(MessageSink::Discard);
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << 0 << int(MessageSink::Cancel);
    // Key 0 in the rows above is never used, because a button is clicked instead.
    QTest::newRow("Return takes the default, Save") << int(QMessageBox::NoButton) << int(Qt::Key_Return)
                                                    << int(MessageSink::Save);
    QTest::newRow("Escape cancels") << int(QMessageBox::NoButton) << int(Qt::Key_Escape) << int(MessageSink::Cancel);
}

void tst_DialogMessageSink::saveQuestionOnGuiThread()
{
    QFETCH(int, click);
    QFETCH(int, key);
    QFETCH(int, answer);
    BoxAnswerer answerer(static_cast<QMessageBox::StandardButton>(click), static_cast<Qt::Key>(key));
    DialogMessageSink sink;
    QCOMPARE(int(sink.askSave(QStringLiteral("TIDLOX"), QStringLiteral("Save them?"))), answer);
    QVERIFY(answerer.seen);
    QCOMPARE(answerer.text, QStringLiteral("Save them?"));
    // The box must offer exactly these three standard buttons, no more.
    QCOMPARE(answerer.buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
}

void tst_DialogMessageSink::choiceQuestionOnGuiThread_data()
{
    QTest::addColumn<QString>("click"); // a button's text; empty: a key
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("defaultChoice"); // the asker's default; -1: Cancel
    QTest::addColumn<int>("answer");
    QTest::newRow("first choice") << "Run from 0 s" << 0 << 0 << 0;
    QTest::newRow("second choice") << "Carry omega into 6 s" << 0 << 0 << 1;
    QTest::newRow("Cancel") << "Cancel" << 0 << 0 << -1;
    QTest::newRow("Return takes the first choice") << QString() << int(Qt::Key_Return) << 0 << 0;
    QTest::newRow("Return takes the second choice, the default") << QString() << int(Qt::Key_Return) << 1 << 1;
    // A question whose choices remove results keeps them on Enter.
    QTest::newRow("Return cancels when Cancel is the default") << QString() << int(Qt::Key_Return) << -1 << -1;
    QTest::newRow("Escape cancels") << QString() << int(Qt::Key_Escape) << 0 << -1;
}

// The asker's own choices, one button each in their order, then Cancel.
void tst_DialogMessageSink::choiceQuestionOnGuiThread()
{
    QFETCH(QString, click);
    QFETCH(int, key);
    QFETCH(int, defaultChoice);
    QFETCH(int, answer);
    // BoxAnswerer is a QObject and cannot be copied, so the two constructors are chosen behind a
    // unique_ptr instead of by value.
    std::unique_ptr<BoxAnswerer> answerer = click.isEmpty()
        ? std::make_unique<BoxAnswerer>(QMessageBox::NoButton, static_cast<Qt::Key>(key))
        : std::make_unique<BoxAnswerer>(click);
    DialogMessageSink sink;
    QCOMPARE(sink.choose(QStringLiteral("TIDLOX"), QStringLiteral("Where from?"),
                         {QStringLiteral("Run from 0 s"), QStringLiteral("Carry omega into 6 s")}, defaultChoice),
             answer);
    QVERIFY(answerer->seen);
    QCOMPARE(answerer->text, QStringLiteral("Where from?"));
    // buttonTexts holds every button child, so this also rules out extra buttons and requires
    // Cancel to come last.
    QCOMPARE(answerer->buttonTexts, (QStringList{"Run from 0 s", "Carry omega into 6 s", "Cancel"}));
}

// A worker must never build a widget: the box is handed to the GUI thread
// and the worker goes on at once.
void tst_DialogMessageSink::boxFromWorkerIsShownOnGuiThread()
{
    BoxAnswerer answerer(QMessageBox::Ok);
    DialogMessageSink sink;
    bool result = true;
    // The lambda captures by reference, which is sound only because the worker is waited on before
    // sink and result go out of scope.
    std::unique_ptr<QThread> worker(QThread::create([&sink, &result] {
        result = sink.show(QStringLiteral("TIDLOX"), QStringLiteral("ERROR!! from the worker"), MessageSink::Critical);
    }));
    worker->start();
    // Nothing can answer until the main thread runs its event loop, so the wait ends in time only
    // if the worker's show does not wait for the box.
    QVERIFY(worker->wait(10000));
    QVERIFY(!result);
    // QTRY_VERIFY spins the event loop, letting the posted box appear and be answered on the GUI
    // thread.
    QTRY_VERIFY(answerer.seen);
    QCOMPARE(answerer.text, QStringLiteral("ERROR!! from the worker"));
    QVERIFY(answerer.onGuiThread);
}

void tst_DialogMessageSink::questionFromWorkerIsRefused()
{
    BoxAnswerer answerer(QMessageBox::Yes);
    DialogMessageSink sink;
    bool result = true;
    // The expectation must be set before the call; the critical message must mention the refusal,
    // the worker thread and the question's text.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("refused.*worker thread.*Delete\\?")));
    std::unique_ptr<QThread> worker(QThread::create([&sink, &result] {
        result = sink.show(QStringLiteral("TIDLOX"), QStringLiteral("Delete?"), MessageSink::Question);
    }));
    worker->start();
    QVERIFY(worker->wait(10000));
    QVERIFY(!result);
    // Any box posted by the worker would be delivered here and seen by the answerer.
    QCoreApplication::processEvents(); // nothing was posted, so nothing is shown
    QVERIFY(!answerer.seen);

    // Nor is the question whether to save: nothing is saved or dropped unasked.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("refused.*Save them\\?")));
    // choice starts at Save, so Cancel can only have come from askSave.
    MessageSink::SaveChoice choice = MessageSink::Save;
    std::unique_ptr<QThread> second(QThread::create([&sink, &choice] {
        choice = sink.askSave(QStringLiteral("TIDLOX"), QStringLiteral("Save them?"));
    }));
    second->start();
    QVERIFY(second->wait(10000));
    QCOMPARE(choice, MessageSink::Cancel);
    QCoreApplication::processEvents();
    QVERIFY(!answerer.seen);
}

void tst_DialogMessageSink::boxOpensAboveTheWindowAndFitsTheScreen_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("kind");
    // A short text is expected in a QMessageBox; the other two rows expect a dialog whose
    // QPlainTextEdit is named messageText.
    QTest::newRow("a short failure") << 3 << 60 << "message box";
    // A solver's report: its stack and its warnings, the lines as it wrote them.
    QTest::newRow("a long report") << 120 << 90 << "scrolling box";
    QTest::newRow("lines wider than the screen") << 4 << 400 << "wrapping box";
}

// The box is a window of the main window's (it stays above it), and a long
// text scrolls inside a box that fits a 1366 x 768 screen, OK button included.
void tst_DialogMessageSink::boxOpensAboveTheWindowAndFitsTheScreen()
{
    QFETCH(int, lines);
    QFETCH(int, columns);
    QFETCH(QString, kind);
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QStringList text;
    for (int line = 0; line < lines; ++line)
        text.append(QString::number(line) + QString(columns, QLatin1Char('x')).replace(7, 1, " "));

    bool seen = false;
    QString shownIn;
    QWidget *parent = nullptr;
    QRect frame;
    QString shown;
    QTimer answer;
    // The lambda captures locals by reference; the timer was declared after them, so it is
    // destroyed before them.
    connect(&answer, &QTimer::timeout, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || seen || !box->isVisible())
            return;
        seen = true;
        parent = box->parentWidget();
        frame = box->frameGeometry();
        if (auto *message = qobject_cast<QMessageBox *>(box)) {
            shown = message->text();
            shownIn = QStringLiteral("message box");
            message->button(QMessageBox::Ok)->click();
        } else if (auto *view = box->findChild<QPlainTextEdit *>(QStringLiteral("messageText"))) {
            shown = view->toPlainText();
            // A vertical scroll range above zero means the text is taller than the view; otherwise
            // the view is expected to have wrapped the long lines.
            shownIn = view->verticalScrollBar()->maximum() > 0 ? QStringLiteral("scrolling box")
                                                               : QStringLiteral("wrapping box");
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    answer.start(10);
    DialogMessageSink sink;
    // show blocks until the timer answers, so seen can be checked at once without QTRY.
    sink.show(QStringLiteral("TIDLOX"), text.join('\n'), MessageSink::Critical);
    QVERIFY(seen);
    QCOMPARE(shown, text.join('\n'));
    // The main window as parent keeps the box above it.
    QCOMPARE(parent, &window);
    // frameGeometry includes the title bar, and the failure message prints the measured size.
    QVERIFY2(frame.width() <= 1366 && frame.height() <= 768, qPrintable(QString("%1 x %2").arg(frame.width()).arg(frame.height())));
    QCOMPARE(shownIn, kind);
}

QTEST_MAIN(tst_DialogMessageSink)
#include "tst_DialogMessageSink.moc"
