// One project, two writers, by clicks: a second window on a project that a
// window holds is offered read only, and then writes nothing; a save over a
// file another writer changed asks first, in the real question box, and
// each answer does what it says.
#include "DialogDiskChangeQuestion.h"
#include "FileBlockMeshDict.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "MainTIDLOXTestAccess.h"
#include "PanelFixture.h"
#include "ProjectLock.h"
#include "ProjectTestKit.h"
#include "SharedConstants.h"
#include "SmallDisk.h"

#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QStatusBar>
#include <QSysInfo>
#include <QtTest>

#include <memory>

using Access = MainTIDLOXTestAccess;

namespace {

/// Clicks the button \a button of the next modal message box, within 10 s,
/// from the box's own event loop; its text and details go to \a shown.
void answerNextBox(const QString &button, const std::shared_ptr<QString> &shown)
{
    auto *poll = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock, button, shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box) {
            *shown = box->text() + QLatin1Char('\n') + box->detailedText();
            for (QAbstractButton *choice : box->buttons()) {
                if (choice->text() == button) {
                    QTest::mouseClick(choice, Qt::LeftButton);
                    break;
                }
            }
        }
        if (box || clock->elapsed() > 10000) {
            poll->stop();
            poll->deleteLater();
            delete clock;
        }
    });
    poll->start(20);
}

/// Xmax of the block-mesh file replaced by \a value in each vertex that has it.
QString withXmax(const QString &text, const QString &from, const QString &value)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.trimmed().startsWith(QLatin1Char('(') + from + QLatin1Char(' ')))
            line.replace(line.indexOf(from), from.size(), value);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class tst_MainTIDLOXOneWriter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void secondWindowIsOfferedReadOnly_data();
    void secondWindowIsOfferedReadOnly();
    void saveOverAFileChangedOnDisk_data();
    void saveOverAFileChangedOnDisk();
    void lockThatProvesNothing_data();
    void lockThatProvesNothing();
    void noLockCanBeMade_data();
    void noLockCanBeMade();
    void readOnlySaysWhy_data();
    void readOnlySaysWhy();

private:
    std::unique_ptr<MainTIDLOX> makeWindow()
    {
        return Access::makeWindow(dir->filePath(QStringLiteral("recentProject.dat")), projectFile);
    }
    /// A project at \a at as New Project and its preferences page make it.
    void makeProject(const QString &at)
    {
        ProcessProject made(at, nullptr, ProgramConsent(dir->filePath(QStringLiteral("confirmedPrograms.dat"))));
        QCOMPARE(made.createProject(), 1);
        QCOMPARE(made.loadPathOpenFoam(PanelFixture::testOpenFoam(), true), 0);
        QCOMPARE(made.blockMeshDict->save(), 0);
    }

    std::unique_ptr<QTemporaryDir> dir;
    QString folder;
    QString projectFile;
};

void tst_MainTIDLOXOneWriter::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    folder = dir->filePath(QStringLiteral("flume"));
    projectFile = folder + QStringLiteral("/flume.foam");
    // For the user of both windows.
    makeProject(folder);
}

void tst_MainTIDLOXOneWriter::cleanup()
{
    dir->setAutoRemove(!QTest::currentTestFailed());
    dir.reset();
}

void tst_MainTIDLOXOneWriter::secondWindowIsOfferedReadOnly_data()
{
    QTest::addColumn<bool>("readOnly"); // the answer to the question

    QTest::newRow("opened read only") << true;
    QTest::newRow("not opened") << false;
}

void tst_MainTIDLOXOneWriter::secondWindowIsOfferedReadOnly()
{
    QFETCH(bool, readOnly);
    MessageRecorder messages;
    auto first = makeWindow();
    QVERIFY(first);
    QVERIFY(Access::project(*first) && Access::project(*first)->holdsWriting());
    QVERIFY(messages.boxes.isEmpty());

    messages.answers << readOnly;
    auto second = makeWindow();
    QVERIFY(second);
    ProjectLock look(folder);
    QCOMPARE(look.claim(), ProjectLock::Claim::HeldElsewhere);
    const QString holder = look.holder();
    QVERIFY2(holder.startsWith(QStringLiteral("process %1 (").arg(QCoreApplication::applicationPid())),
             qPrintable(holder));
    QCOMPARE(messages.texts(), QStringList(UserMsg.projectHeldElsewhere.arg(holder)));
    if (!readOnly) {
        // The second window stays on its start page.
        QVERIFY(!Access::project(*second));
        QVERIFY(second->findChild<QWidget *>(QStringLiteral("widgetOptInit"))->isVisible());
        QCOMPARE(second->windowTitle(), QStringLiteral("TIDLOX"));
        return;
    }
    ProcessProject *shown = Access::project(*second);
    QVERIFY(shown && shown->isReadOnly());
    QCOMPARE(second->windowTitle(), QStringLiteral("TIDLOX - flume (read only)"));
    auto *label = second->statusBar()->findChild<QLabel *>(QStringLiteral("lblReadOnly"));
    QVERIFY(label && label->isVisible());
    QVERIFY(label->text().startsWith(QStringLiteral("Read only")));
    QCOMPARE(label->toolTip(), holder);
    QCOMPARE(first->windowTitle(), QStringLiteral("TIDLOX"));

    // A user of the second window edits, saves, runs and cleans: nothing of
    // the project changes, and each refusal says why.
    const QStringList before = ProjectTestKit::snapshot(folder);
    {
        Ui::MainTIDLOX *ui = Access::form(*second);
        PanelFixture user(second.get(), ui);
        QVERIFY(Access::clickRow(*second, QStringLiteral("btnBlockMesh")));
        QVERIFY(user.typeValue(QStringLiteral("Mesh main/Xmax"), QStringLiteral("50")));
        user.messages.clear();
        for (QPushButton *command : {ui->btnSave, ui->btnSaveAll, ui->btnExecBlockMesh, ui->btnExecCleanCase}) {
            QVERIFY2(command->isEnabled(), qPrintable(command->objectName()));
            QTest::mouseClick(command, Qt::LeftButton);
        }
        const QString refused = QStringLiteral("ERROR!! This project is open read only in this window: this project "
                                               "is open for writing in another window. Nothing of it is saved, run "
                                               "or cleaned here. Open it again for writing once the other window "
                                               "has closed it.");
        QCOMPARE(user.messages.texts(), QStringList({refused, refused, refused, refused}));
    }
    QCOMPARE(ProjectTestKit::snapshot(folder), before);

    // The first window still writes; once it has closed, the project is
    // writable again in a new window, without a question.
    {
        PanelFixture user(first.get(), Access::form(*first));
        QVERIFY(Access::clickRow(*first, QStringLiteral("btnBlockMesh")));
        QVERIFY(user.typeValue(QStringLiteral("Mesh main/Xmax"), QStringLiteral("40")));
        QTest::mouseClick(Access::form(*first)->btnSave, Qt::LeftButton);
        QCOMPARE(user.messages.texts(MessageSink::Critical), QStringList());
    }
    QVERIFY(GoldenFile::read(folder + QStringLiteral("/system/blockMeshDict")).contains(QStringLiteral("(40 ")));
    first.reset();
    second.reset();
    // The page users' recorders are gone: this one answers again.
    MessageSink::install(&messages);
    messages.clear();
    auto third = makeWindow();
    QVERIFY(third && Access::project(*third) && !Access::project(*third)->isReadOnly());
    QCOMPARE(messages.texts(), QStringList());
}

void tst_MainTIDLOXOneWriter::saveOverAFileChangedOnDisk_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("onDisk");  // "theirs": the other writer's bytes; "ours": Xmax 50
    QTest::addColumn<QString>("shown");   // Xmax on the page afterwards
    QTest::addColumn<bool>("marked");     // the row still carries the unsaved mark

    QTest::newRow("Cancel keeps the other writer's bytes") << "Cancel" << "theirs" << "50" << true;
    QTest::newRow("Overwrite") << "Overwrite" << "ours" << "50" << false;
    QTest::newRow("Reload shows the other writer's") << "Reload" << "theirs" << "45" << true;
}

// The block-mesh page edited in a window (Xmax 50) while another writer
// saved Xmax 45: Save asks first, naming the file and showing the lines.
void tst_MainTIDLOXOneWriter::saveOverAFileChangedOnDisk()
{
    QFETCH(QString, answer);
    QFETCH(QString, onDisk);
    QFETCH(QString, shown);
    QFETCH(bool, marked);
    DialogDiskChangeQuestion dialogs;
    DiskChangeQuestion::install(&dialogs);
    const auto uninstall = qScopeGuard([] { DiskChangeQuestion::install(nullptr); });

    auto window = makeWindow();
    QVERIFY(window);
    Ui::MainTIDLOX *ui = Access::form(*window);
    PanelFixture user(window.get(), ui);
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnBlockMesh")));
    QVERIFY(user.typeValue(QStringLiteral("Mesh main/Xmax"), QStringLiteral("50")));
    QVERIFY(ui->btnBlockMesh->text().contains(QLatin1Char('*')));

    const QString path = folder + QStringLiteral("/system/blockMeshDict");
    const QString theirs = withXmax(GoldenFile::read(path), QStringLiteral("10"), QStringLiteral("45"));
    QVERIFY(theirs.contains(QStringLiteral("(45 ")));
    QVERIFY(GoldenFile::write(path, theirs));

    const auto box = std::make_shared<QString>();
    answerNextBox(answer, box);
    QTest::mouseClick(ui->btnSave, Qt::LeftButton);
    QVERIFY2(box->startsWith(path + QStringLiteral("\nchanged on disk since this window read it")), qPrintable(*box));
    QVERIFY2(box->contains(QStringLiteral("\n- ")) && box->contains(QStringLiteral("\n+ ")), qPrintable(*box));

    const QString written = GoldenFile::read(path);
    if (onDisk == QLatin1String("theirs"))
        QCOMPARE(written, theirs);
    else
        QVERIFY2(written.contains(QStringLiteral("(50 ")) && !written.contains(QStringLiteral("(45 ")),
                 qPrintable(written));
    QTRY_VERIFY2(user.dumpLine(QStringLiteral("Mesh main/Xmax")).contains(QStringLiteral("| ") + shown + " |"),
                 qPrintable(user.dumpLine(QStringLiteral("Mesh main/Xmax"))));
    QCOMPARE(Access::project(*window)->blockMeshDict->Vertices().xMax, shown.toDouble());
    QCOMPARE(ui->btnBlockMesh->text().contains(QLatin1Char('*')), marked);
    if (onDisk == QLatin1String("theirs"))
        QVERIFY2(user.messages.texts().join('\n').contains(QStringLiteral("changed on disk")),
                 qPrintable(user.messages.texts().join('\n')));
}

void tst_MainTIDLOXOneWriter::lockThatProvesNothing_data()
{
    QTest::addColumn<int>("choice"); // 0 Open read only, 1 Take over, -1 Cancel
    QTest::newRow("taken over") << 1;
    QTest::newRow("opened read only") << 0;
    QTest::newRow("not opened") << -1;
}

// The lock of a copy made with "cp -a" of a project open elsewhere names
// that window (alive) and the original folder: the window shows it as it is
// and the user chooses. Only Take over replaces it.
void tst_MainTIDLOXOneWriter::lockThatProvesNothing()
{
    QFETCH(int, choice);
    const QString lock = QDir(folder).filePath(ProjectLock::fileName());
    const QString copied = QStringLiteral("pid=%1\nprogram=tidlox\nuser=ana\nhost=%2\nfolder=/cases/original\n"
                                          "since=2024-03-05T10:15:00Z\n")
                               .arg(QCoreApplication::applicationPid())
                               .arg(QSysInfo::machineHostName());
    QVERIFY(GoldenFile::write(lock, copied));
    MessageRecorder messages;
    messages.choiceAnswers << choice;
    auto window = makeWindow();
    QVERIFY(window);
    QCOMPARE(messages.texts().size(), 1);
    const QString found = lock + QStringLiteral(" names the project folder /cases/original, not this one (a copy of "
                                                "a project open there?); it was made by process %1 (tidlox) of user "
                                                "ana on host %2, since ")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(QSysInfo::machineHostName());
    QVERIFY2(messages.texts().first().startsWith(UserMsg.projectLockDoubtful.section(QStringLiteral("%1"), 0, 0) + found),
             qPrintable(messages.texts().first()));
    QCOMPARE(messages.offered, QList<QStringList>({{QStringLiteral("Open read only"), QStringLiteral("Take over")}}));
    ProcessProject *shown = Access::project(*window);
    if (choice < 0) {
        QVERIFY(!shown);
        QCOMPARE(GoldenFile::read(lock), copied);
        return;
    }
    QVERIFY(shown);
    QCOMPARE(shown->isReadOnly(), choice == 0);
    QCOMPARE(shown->holdsWriting(), choice == 1);
    if (choice == 1)
        QVERIFY(GoldenFile::read(lock).contains(QStringLiteral("\nfolder=") + QFileInfo(folder).canonicalFilePath()));
    else
        QCOMPARE(GoldenFile::read(lock), copied);
}

void tst_MainTIDLOXOneWriter::noLockCanBeMade_data()
{
    QTest::addColumn<int>("choice"); // 0 Open read only, 1 Open for writing, -1 Cancel
    QTest::newRow("read only, as offered first") << 0;
    QTest::newRow("for writing all the same") << 1;
    QTest::newRow("not opened") << -1;
}

// The lock cannot be made (here a folder stands where its file is written
// first): the window says why and opens the project read only unless the
// user chooses otherwise.
void tst_MainTIDLOXOneWriter::noLockCanBeMade()
{
    QFETCH(int, choice);
    const QString blocker =
        QDir(folder).filePath(ProjectLock::fileName() + QStringLiteral(".%1.new").arg(QCoreApplication::applicationPid()));
    QVERIFY(QDir().mkdir(blocker));
    MessageRecorder messages;
    messages.choiceAnswers << choice;
    auto window = makeWindow();
    QVERIFY(window);
    QCOMPARE(messages.texts().size(), 1);
    const QString reason = QStringLiteral("no lock file can be made in ") + folder + QStringLiteral(": Is a directory");
    QCOMPARE(messages.texts().first(), UserMsg.projectLockUnavailable.arg(reason));
    QCOMPARE(messages.offered,
             QList<QStringList>({{QStringLiteral("Open read only"), QStringLiteral("Open for writing")}}));
    ProcessProject *shown = Access::project(*window);
    QCOMPARE(shown != nullptr, choice >= 0);
    if (shown)
        QCOMPARE(shown->isReadOnly(), choice == 0);
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath(ProjectLock::fileName())));
}

void tst_MainTIDLOXOneWriter::readOnlySaysWhy_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("why");    // after "Read only: ", <folder> and <owner> the project's
    QTest::addColumn<QString>("remedy"); // the box's last sentence, if any

    QTest::newRow("a read-only file system")
        << "read-only disk" << "you cannot write the folder <folder> (owner <owner>: Read-only file system)" << "";
    QTest::newRow("no lock can be made, read only chosen")
        << "no lock" << "you chose so, as no lock can be made for it (no lock file can be made in <folder>: Is a directory)"
        << "";
    QTest::newRow("another window writes it")
        << "held" << "this project is open for writing in another window"
        << " Open it again for writing once the other window has closed it.";
}

// A project opens read only for one of several reasons: the status bar and
// every refusal name that one (a read-only disk is no other window).
void tst_MainTIDLOXOneWriter::readOnlySaysWhy()
{
    QFETCH(QString, cause);
    QFETCH(QString, why);
    QFETCH(QString, remedy);
    SmallDisk disk(64 << 20);
    std::unique_ptr<MainTIDLOX> first;
    MessageRecorder messages;
    if (cause == QLatin1String("read-only disk")) {
        if (!disk.isMounted())
            QSKIP("no file system of its own can be mounted here");
        folder = disk.path() + QStringLiteral("/flume");
        projectFile = folder + QStringLiteral("/flume.foam");
        makeProject(folder);
        QVERIFY(disk.makeReadOnly());
    } else if (cause == QLatin1String("no lock")) {
        QVERIFY(QDir().mkdir(QDir(folder).filePath(ProjectLock::fileName()
                                                   + QStringLiteral(".%1.new").arg(QCoreApplication::applicationPid()))));
        messages.choiceAnswers << 0;
    } else {
        first = makeWindow();
        QVERIFY(first && Access::project(*first)->holdsWriting());
        messages.answers << true;
    }
    why.replace(QStringLiteral("<folder>"), folder).replace(QStringLiteral("<owner>"), QFileInfo(folder).owner());
    auto window = makeWindow();
    QVERIFY(window);
    ProcessProject *shown = Access::project(*window);
    QVERIFY2(shown && shown->isReadOnly(), qPrintable(messages.texts().join('\n')));
    const auto *label = window->statusBar()->findChild<QLabel *>(QStringLiteral("lblReadOnly"));
    QVERIFY(label && label->isVisible());
    QCOMPARE(label->text(), "Read only: " + why + ". Nothing of it is saved, run or cleaned here.");

    messages.clear();
    QTest::mouseClick(Access::form(*window)->btnSaveAll, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList("ERROR!! This project is open read only in this window: " + why
                                           + ". Nothing of it is saved, run or cleaned here." + remedy));
}

QTEST_MAIN(tst_MainTIDLOXOneWriter)
#include "tst_MainTIDLOXOneWriter.moc"
