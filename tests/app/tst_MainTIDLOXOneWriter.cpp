// One project, two writers, by clicks: a second window on a project that a
// window holds is offered read only, and then writes nothing.
#include "FileBlockMeshDict.h"
#include "GoldenFile.h"
#include "MainTIDLOXTestAccess.h"
#include "PanelFixture.h"
#include "ProjectLock.h"
#include "ProjectTestKit.h"
#include "SharedConstants.h"

#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QStatusBar>
#include <QtTest>

#include <memory>

using Access = MainTIDLOXTestAccess;

class tst_MainTIDLOXOneWriter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void secondWindowIsOfferedReadOnly_data();
    void secondWindowIsOfferedReadOnly();

private:
    std::unique_ptr<MainTIDLOX> makeWindow()
    {
        return Access::makeWindow(dir->filePath(QStringLiteral("recentProject.dat")), projectFile);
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
    // As New Project and its preferences page make it, for the user of both windows.
    ProcessProject made(folder, nullptr, ProgramConsent(dir->filePath(QStringLiteral("confirmedPrograms.dat"))));
    QCOMPARE(made.createProject(), 1);
    QCOMPARE(made.loadPathOpenFoam(PanelFixture::testOpenFoam(), true), 0);
    QCOMPARE(made.blockMeshDict->save(), 0);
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
    const QString holder = ProjectLock(folder).holder();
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
        const QString refused = QStringLiteral("ERROR!! ") + UserMsg.readOnlyNothingWritten;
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

QTEST_MAIN(tst_MainTIDLOXOneWriter)
#include "tst_MainTIDLOXOneWriter.moc"
