// Which pages are unsaved, by mouse and keyboard in the main window: a page
// is marked by an edit only, never by being looked at, and every road that
// would drop the open project (Exit, Ctrl+Q, the frame, New, Load, the recent
// list) names the unsaved pages and offers Save, Discard and Cancel.
#include "FileSizeLimit.h"
#include "FlumeSession.h"

#include <QAction>
#include <QPointer>
#include <QRegularExpression>

using Access = MainTIDLOXTestAccess;

namespace {

/// Larger than a new project's constant/g, smaller than its blockMeshDict.
const rlim_t FileSizeLimitBytes = 1500;

/// The gravity typed, as constant/g holds it.
const QRegularExpression Gravity(QStringLiteral("value\\s+\\(\\s*0 0 -9.7\\s*\\);"));

const QString Question = QStringLiteral("These pages have changes that are not saved:\n    BlockMesh\n    Gravity\n\n"
                                        "Save them before %1?");

/// gz on the gravity page and Xmax on the block-mesh page typed, both pages left marked.
bool editTwoPages(FlumeSession &s)
{
    return Access::clickRow(*s.window, QStringLiteral("btnGravity")) && s.user->typeValue(QStringLiteral("gz"), "-9.7")
           && Access::clickRow(*s.window, QStringLiteral("btnBlockMesh"))
           && s.user->typeValue(QStringLiteral("Mesh main/Xmax"), "12")
           && s.markedRows() == QStringList({"btnBlockMesh", "btnGravity"});
}

} // namespace

class tst_UnsavedPages : public QObject
{
    Q_OBJECT

private slots:
    void lookingAtPagesMarksNone_data();
    void lookingAtPagesMarksNone();
    void leavingNamesTheUnsavedPages_data();
    void leavingNamesTheUnsavedPages();
    void aFailedSaveKeepsTheWindow();
};

void tst_UnsavedPages::lookingAtPagesMarksNone_data()
{
    QTest::addColumn<bool>("meshed");
    // Without a mesh every dictionary is missing, and the patch, extrusion
    // and force pages only say that blockMesh must run first.
    QTest::newRow("new flume, no mesh") << false;
    QTest::newRow("new flume with a mesh") << true;
}

void tst_UnsavedPages::lookingAtPagesMarksNone()
{
    QFETCH(bool, meshed);
    FlumeSession s;
    QVERIFY(s.ready);
    if (meshed)
        QVERIFY(Access::writeBoundary(*Access::project(*s.window),
                                      {"inlet", "outlet", "front", "back", "bottom", "top"}));
    QStringList opened;
    for (const QString &row : Access::pageRows()) {
        // A second click opens a group the first found half drawn and closed.
        if (Access::clickRow(*s.window, row) || Access::clickRow(*s.window, row))
            opened.append(row);
        QVERIFY2(s.markedRows().isEmpty(), qPrintable(row + ": " + s.markedRows().join(' ')));
    }
    // A static flume without mangroves offers neither their page nor the mesh motion's.
    QStringList offered = Access::pageRows();
    offered.removeAll("btnDynamicMeshDict");
    offered.removeAll("btnMangroves");
    QCOMPARE(opened, offered);
    QVERIFY(s.ui->btnSaveAll->accessibleName() != QLatin1String("ChangeAll"));
    // Nothing to ask about: the window closes at once.
    s.messages().clear();
    s.window->close();
    QCOMPARE(s.messages().texts(MessageSink::Question), QStringList());
    QVERIFY(!s.window->isVisible());
}

void tst_UnsavedPages::leavingNamesTheUnsavedPages_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("answer"); // MessageSink::SaveChoice

    // The three answers on one road of each kind; the other roads ask the same question.
    QTest::newRow("Exit, Save") << "Exit" << int(MessageSink::Save);
    QTest::newRow("Exit, Discard") << "Exit" << int(MessageSink::Discard);
    QTest::newRow("Exit, Cancel") << "Exit" << int(MessageSink::Cancel);
    QTest::newRow("Ctrl+Q, Cancel") << "Ctrl+Q" << int(MessageSink::Cancel);
    QTest::newRow("frame, Save") << "frame" << int(MessageSink::Save);
    QTest::newRow("Load, Save") << "Load" << int(MessageSink::Save);
    QTest::newRow("Load, Discard") << "Load" << int(MessageSink::Discard);
    QTest::newRow("Load, Cancel") << "Load" << int(MessageSink::Cancel);
    QTest::newRow("New, Discard") << "New" << int(MessageSink::Discard);
    QTest::newRow("recent list, Save") << "recent" << int(MessageSink::Save);
}

// Two pages edited and not saved: the question names both, Save writes what
// was typed, Discard writes nothing, and Cancel leaves window, project and
// marks as they were.
void tst_UnsavedPages::leavingNamesTheUnsavedPages()
{
    QFETCH(QString, road);
    QFETCH(int, answer);
    FlumeSession s(true);
    QVERIFY(s.ready);
    QVERIFY(editTwoPages(s));
    const QPointer<ProcessProject> project = Access::project(*s.window);
    s.messages().clear();
    s.messages().saveAnswers = {MessageSink::SaveChoice(answer)};

    const bool closing = road == QLatin1String("Exit") || road == QLatin1String("Ctrl+Q") || road == QLatin1String("frame");
    if (road == QLatin1String("Exit")) {
        QVERIFY(Access::chooseMenuEntry(*s.window, "menuFile", "actionExit"));
    } else if (road == QLatin1String("Ctrl+Q")) {
        QVERIFY(s.pressKeys(Qt::Key_Q));
    } else if (road == QLatin1String("frame")) {
        s.window->close(); // what the frame's close button sends
    } else if (road == QLatin1String("New")) {
        Access::newProjectByClicks(*s.window, s.files, s.dir.path(), QStringLiteral("second"));
    } else if (road == QLatin1String("Load")) {
        s.files.answer(s.other);
        QVERIFY(Access::chooseMenuEntry(*s.window, "menuFile", "actionLoad"));
    } else {
        const auto entries = s.ui->actionLoadRecentProject->menu()->actions();
        const auto entry = std::find_if(entries.cbegin(), entries.cend(), [&](const QAction *action) {
            return action->toolTip() == s.other + QStringLiteral("/other.foam");
        });
        QVERIFY(entry != entries.cend());
        (*entry)->trigger();
    }

    QCOMPARE(s.messages().texts(MessageSink::Question),
             QStringList(Question.arg(closing ? "TIDLOX closes" : "another project is opened")));
    const bool goesOn = answer != MessageSink::Cancel;
    if (closing)
        QCOMPARE(s.window->isVisible(), !goesOn);
    else
        QCOMPARE(project.isNull(), goesOn);
    QCOMPARE(QFileInfo::exists(s.folder + "/constant/g"), answer == MessageSink::Save);
    QCOMPARE(QFileInfo::exists(s.folder + "/system/blockMeshDict"), answer == MessageSink::Save);
    if (answer == MessageSink::Save) {
        QVERIFY2(s.read("constant/g").contains(Gravity), qPrintable(s.read("constant/g")));
        QVERIFY(s.read("system/blockMeshDict").contains(QRegularExpression("\\(12\\s+0\\s+0\\)")));
    }
    if (answer == MessageSink::Cancel) {
        QCOMPARE(s.markedRows(), QStringList({"btnBlockMesh", "btnGravity"}));
        QVERIFY(s.ui->dockPanelOptions->isVisible());
    }
    QCOMPARE(s.messages().texts(MessageSink::Critical), QStringList());
}

// Save chosen, but blockMeshDict cannot be written (the disk takes the
// small gravity file only): the window stays, the reason and the page left
// unsaved are told, its mark stays, and the page that could be saved was.
void tst_UnsavedPages::aFailedSaveKeepsTheWindow()
{
    FlumeSession s;
    QVERIFY(s.ready);
    QVERIFY(editTwoPages(s));
    s.messages().clear();
    s.messages().saveAnswers = {MessageSink::Save};
    {
        const FileSizeLimit disk(FileSizeLimitBytes);
        QVERIFY(disk.isActive());
        QVERIFY(Access::chooseMenuEntry(*s.window, "menuFile", "actionExit"));
    }
    QVERIFY(s.window->isVisible());
    const QStringList errors = s.messages().texts(MessageSink::Critical);
    QCOMPARE(errors.size(), 2);
    QVERIFY2(errors.first().contains("The file has not been saved. " + s.folder + "/system/blockMeshDict: File too large"),
             qPrintable(errors.first()));
    QCOMPARE(errors.last(), QStringLiteral("ERROR!! These pages could not be saved, so nothing was closed:\n    BlockMesh"));
    QCOMPARE(s.markedRows(), QStringList("btnBlockMesh"));
    QVERIFY(!QFileInfo::exists(s.folder + "/system/blockMeshDict"));
    QVERIFY2(s.read("constant/g").contains(Gravity), qPrintable(s.read("constant/g")));
}

QTEST_MAIN(tst_UnsavedPages)
#include "tst_UnsavedPages.moc"
