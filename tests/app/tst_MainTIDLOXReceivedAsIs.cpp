// Received tutorials that OpenFOAM would not run as the window has them,
// opened by clicks: one with a small file OpenFOAM refuses, which nothing
// writes over, and one whose own script makes part of its mesh.
#include "MainTIDLOXTestAccess.h"
#include "OpenFoamCase.h"
#include "PanelFixture.h"
#include "ReceivedWindow.h"

#include <QLabel>
#include <QTreeWidget>
#include <QtTest>

using Access = MainTIDLOXTestAccess;

class tst_MainTIDLOXReceivedAsIs : public QObject, ReceivedWindow
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void refusedFileKeptAsItIs();
    void damBreakPorousBaffleNamedBeforeItsRun();
};

void tst_MainTIDLOXReceivedAsIs::init()
{
    if (!QFileInfo(Interfoam).isDir())
        QSKIP("Debian's openfoam-examples is not installed: its tutorials are what this suite opens.");
    QVERIFY(setUp());
}

void tst_MainTIDLOXReceivedAsIs::cleanup()
{
    tearDown();
}

// stokesI's transportProperties as a user received it: it includes a file
// of the case that did not come with it, and takes nu from there. OpenFOAM
// refuses it; the window names it with how to have it written again, its
// page shows it read only ("(not read)" where it takes what OpenFOAM never
// read), and neither Save, Save All nor a step writes over it.
void tst_MainTIDLOXReceivedAsIs::refusedFileKeptAsItIs()
{
    const QString folder = received(QStringLiteral("laminar/waves/stokesI"));
    QVERIFY(!folder.isEmpty());
    const QString path = folder + QStringLiteral("/constant/transportProperties");
    QVERIFY(OpenFoamCase::replaceInFile(path, "phases (water air);",
                                        "#include \"<constant>/fluidSettings\"\n\nphases (water air);"));
    QVERIFY(OpenFoamCase::replaceInFile(path, "nu              1e-06;", "nu              $waterNu;"));
    const QByteArray received = bytesOf(path);
    QVERIFY2(open(folder), qPrintable(messages->texts().join('\n')));
    QCOMPARE(Access::project(*window)->loadPathOpenFoam(PanelFixture::testOpenFoam(), true), 0);
    const QStringList opening = messages->texts();
    QCOMPARE(opening.size(), 1);
    QVERIFY2(opening.first().startsWith("ERROR!! constant/transportProperties is shown read only: OpenFOAM cannot "
                                        "read " + path + ": line 18: #include \"<constant>/fluidSettings\": ")
                 && opening.first().endsWith(". Nothing in this window writes it: mend the file, or remove it to have "
                                             "it written anew by its page or the next step that needs it."),
             qPrintable(opening.first()));
    messages->clear();

    QVERIFY(Access::clickRow(*window, QStringLiteral("btnFluidProp")));
    const auto *notice = window->findChild<QLabel *>(QStringLiteral("lblReadOnly"));
    QVERIFY(notice && notice->isVisible());
    QVERIFY(!window->findChild<QLabel *>(QStringLiteral("lblNotRead")));
    auto *tree = window->findChild<QTreeWidget *>(QStringLiteral("treeInput"));
    QVERIFY(tree);
    QStringList rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        for (int k = 0; k < tree->topLevelItem(i)->childCount(); ++k) {
            const QTreeWidgetItem *row = tree->topLevelItem(i)->child(k);
            rows.append(tree->topLevelItem(i)->text(0) + "/" + row->text(0) + " " + row->text(2)
                        + (row->flags().testFlag(Qt::ItemIsEditable) ? " editable" : " read only"));
        }
    }
    QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(rows, (QStringList{"water/nu (not read) read only", "water/rho 1000 read only",
                                "air/nu 1.48e-05 read only", "air/rho 1 read only"}));

    // Save says why it writes nothing; the page, unedited, is not marked unsaved by it.
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnSave")), Qt::LeftButton);
    QVERIFY2(!messages->texts().isEmpty() && messages->texts().constLast().startsWith("ERROR!! The file has not been saved."),
             qPrintable(messages->texts().join('\n')));
    QVERIFY2(!Access::form(*window)->btnFluidProp->text().contains('*'), qPrintable(Access::form(*window)->btnFluidProp->text()));
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnSaveAll")), Qt::LeftButton);
    QVERIFY(step(QStringLiteral("btnBlockMesh"), Access::form(*window)->btnExecBlockMesh));
    QVERIFY(step(QStringLiteral("btnGravity"), Access::form(*window)->btnExecSetFields));
    QCOMPARE(bytesOf(path), received);
}

// damBreakPorousBaffle as received: its Allrun makes the porous baffle with
// createBaffles after setFields, which the window does not run. setFields
// names the patches the fields expect and the script's line that makes
// them; Run asks first, and No runs nothing.
void tst_MainTIDLOXReceivedAsIs::damBreakPorousBaffleNamedBeforeItsRun()
{
    const QString folder = received(QStringLiteral("RAS/damBreakPorousBaffle"));
    QVERIFY(!folder.isEmpty());
    QVERIFY2(open(folder), qPrintable(messages->texts().join('\n')));
    QCOMPARE(Access::project(*window)->loadPathOpenFoam(PanelFixture::testOpenFoam(), true), 0);
    QVERIFY(step(QStringLiteral("btnBlockMesh"), Access::form(*window)->btnExecBlockMesh));
    const QString log = folder + QStringLiteral("/TIDlox.log");
    int logBefore = bytesOf(log).size();
    QVERIFY(step(QStringLiteral("btnGravity"), Access::form(*window)->btnExecSetFields));
    const QString named = "The fields name patches the mesh (constant/polyMesh) does not have: porous_half0, "
                          "porous_half1 (in ";
    const QString made = "The case's own script makes them: Allrun, line 9: runApplication createBaffles "
                         "-overwrite; this window runs no script of a case.";
    QString setFields = QString::fromUtf8(bytesOf(log).mid(logBefore));
    QVERIFY2(setFields.contains(named + "0.orig/U, ") && setFields.contains(made)
                 && setFields.contains(" setFields runs without them.\n") && setFields.contains("\nEnd\n"),
             qPrintable(setFields));

    messages->clear();
    messages->answers = {false};
    logBefore = bytesOf(log).size();
    QVERIFY(step(QStringLiteral("btnSimulation"), Access::form(*window)->btnExecRun));
    const QStringList questions = messages->texts(MessageSink::Question);
    QVERIFY2(!questions.isEmpty() && questions.last().contains(named + "0/U, ") && questions.last().contains(made)
                 && questions.last().endsWith("\n\nRun the solver without them?"),
             qPrintable(messages->texts().join('\n')));
    const QString run = QString::fromUtf8(bytesOf(log).mid(logBefore));
    QVERIFY2(run.contains("The run did not start: the mesh lacks the patches porous_half0, porous_half1, which the "
                          "fields name.\n")
                 && !run.contains("Starting time loop"),
             qPrintable(run));
    QCOMPARE(QDir(folder).entryList({QStringLiteral("0.*")}, QDir::Dirs), QStringList{"0.orig"});
}

QTEST_MAIN(tst_MainTIDLOXReceivedAsIs)
#include "tst_MainTIDLOXReceivedAsIs.moc"
