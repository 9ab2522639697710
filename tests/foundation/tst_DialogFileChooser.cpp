// The file-chooser seam: the dialogs a user answers, and the refusal while no
// chooser is installed.

#include "DialogFileChooser.h"
#include "FileChooser.h"
#include "FileChooserRecorder.h"
#include "GoldenFile.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Acts on the next file dialog the way a user would, from a timer that also
// runs inside the dialog's own event loop, and notes what the dialog showed.
class DialogUser : public QObject
{
public:
    explicit DialogUser(std::function<void(QFileDialog *)> act)
        : m_act(std::move(act))
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogUser::poll);
        m_timer.start(20);
    }

    bool seen = false;
    QString title;
    QString directory;
    QStringList filters;

private:
    void poll()
    {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || seen || !dialog->isVisible())
            return;
        seen = true;
        title = dialog->windowTitle();
        directory = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        m_act(dialog);
    }

    std::function<void(QFileDialog *)> m_act;
    QTimer m_timer;
};

// Types \a name into the dialog's file-name box and presses Return.
void typeName(QFileDialog *dialog, const QString &name)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class tst_DialogFileChooser : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fileIsPickedThroughTheFilter();
    void cancelGivesNothing_data();
    void cancelGivesNothing();
    void folderIsPicked();
    void folderKeepsTheLinkTheUserChose();
    void withoutChooserEveryRequestIsACancel();
    void recorderAnswersInOrder();

private:
    QTemporaryDir dir;
    DialogFileChooser dialogs;
};

void tst_DialogFileChooser::init()
{
    QVERIFY(dir.isValid());
    QVERIFY(GoldenFile::write(dir.filePath("reef.stl"), "solid reef\nendsolid reef\n"));
    QVERIFY(GoldenFile::write(dir.filePath("notes.txt"), "x\n"));
    QVERIFY(QDir(dir.path()).mkpath("case"));
    FileChooser::install(&dialogs);
}

void tst_DialogFileChooser::cleanup()
{
    FileChooser::install(nullptr);
}

// The dialog opens where it was asked, lists through the filter, and returns
// the whole path of what the user typed.
void tst_DialogFileChooser::fileIsPickedThroughTheFilter()
{
    DialogUser user([](QFileDialog *dialog) { typeName(dialog, "reef.stl"); });
    const QString picked = FileChooser::current().existingFile("Add new .stl file", dir.path(), "STL (*.stl)");
    QVERIFY(user.seen);
    QCOMPARE(user.title, QStringLiteral("Add new .stl file"));
    QCOMPARE(user.directory, dir.path());
    QCOMPARE(user.filters, QStringList({"STL (*.stl)"}));
    QCOMPARE(picked, dir.filePath("reef.stl"));
}

void tst_DialogFileChooser::cancelGivesNothing_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("file") << false;
    QTest::newRow("folder") << true;
}

void tst_DialogFileChooser::cancelGivesNothing()
{
    QFETCH(bool, folder);
    DialogUser user([](QFileDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    const QString picked = folder ? FileChooser::current().existingFolder("Select OpenFoam directory", dir.path())
                                  : FileChooser::current().existingFile("Add new .dat file", dir.path(), "*.dat");
    QVERIFY(user.seen);
    QVERIFY(picked.isEmpty());
}

void tst_DialogFileChooser::folderIsPicked()
{
    DialogUser user([](QFileDialog *dialog) { typeName(dialog, "case"); });
    const QString picked = FileChooser::current().existingFolder("Select OpenFoam directory", dir.path());
    QVERIFY(user.seen);
    QCOMPARE(user.title, QStringLiteral("Select OpenFoam directory"));
    QCOMPARE(QDir(picked).absolutePath(), dir.filePath("case"));
}

// An installation is often reached through a link (/opt/openfoam ->
// /opt/openfoam-v1912): the folder kept must be the one the user chose.
void tst_DialogFileChooser::folderKeepsTheLinkTheUserChose()
{
    QVERIFY(QFile::link(dir.filePath("case"), dir.filePath("link")));
    QFileDialog::Options options;
    DialogUser user([&options](QFileDialog *dialog) {
        options = dialog->options();
        typeName(dialog, "link");
    });
    const QString picked = FileChooser::current().existingFolder("Select OpenFoam directory", dir.path());
    QVERIFY(user.seen);
    QVERIFY(options.testFlag(QFileDialog::ShowDirsOnly));
    QVERIFY(options.testFlag(QFileDialog::DontResolveSymlinks));
    QCOMPARE(picked, dir.filePath("link"));
}

// No dialog can appear, so nothing blocks: a warning and a cancel.
void tst_DialogFileChooser::withoutChooserEveryRequestIsACancel()
{
    FileChooser::install(nullptr);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no file chooser is installed"));
    QVERIFY(FileChooser::current().existingFile("Add new .stl file", dir.path(), "*.stl").isEmpty());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no file chooser is installed"));
    QVERIFY(FileChooser::current().existingFolder("Select OpenFoam directory", dir.path()).isEmpty());
}

// The tests' stand-in: answers in the order queued, a cancel included, and a
// cancel once the queue is empty; it is the chooser only while it lives.
void tst_DialogFileChooser::recorderAnswersInOrder()
{
    {
        FileChooserRecorder recorder;
        recorder.answer("/a/wave.dat");
        recorder.cancel();
        QCOMPARE(FileChooser::current().existingFile("Add new .dat file", "/a", "*.dat"), QStringLiteral("/a/wave.dat"));
        QCOMPARE(FileChooser::current().existingFolder("Select OpenFoam directory", "/b"), QString());
        QCOMPARE(FileChooser::current().existingFile("third", "/c", QString()), QString());
        QCOMPARE(recorder.requests.size(), 3);
        QCOMPARE(recorder.requests.at(0).filter, QStringLiteral("*.dat"));
        QCOMPARE(recorder.requests.at(1).kind, QStringLiteral("folder"));
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no file chooser is installed"));
    QVERIFY(FileChooser::current().existingFile("after", dir.path(), QString()).isEmpty());
}

QTEST_MAIN(tst_DialogFileChooser)
#include "tst_DialogFileChooser.moc"
