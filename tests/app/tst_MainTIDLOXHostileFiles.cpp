// Received projects holding one hostile file each, opened as a user opens
// them: an OBJ twin that crashed the window in the 3D graph's loader, or
// that was copied whole to the temporary folder; a run log that held the
// opening for ever, or took every report; a folder whose name is no UTF-8;
// a controlDict refused whole. The window opens, says what it refused, and
// nothing it could not read is shown as the file's.
#include "CommandLine.h"
#include "DataViewer.h"
#include "FileChooserRecorder.h"
#include "GoldenFile.h"
#include "HostileFiles.h"
#include "MainTIDLOXTestAccess.h"
#include "MessageRecorder.h"
#include "ObjLoaderRules.h"
#include "PanelFixture.h"
#include "ProjectTestKit.h"
#include "ReceivedCase.h"
#include "SurfaceFiles.h"

#include <QDirIterator>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtDataVisualization/Q3DScatter>
#include <QtDataVisualization/QCustom3DItem>
#include <QtTest>

#include <memory>

using Access = MainTIDLOXTestAccess;

namespace {

const QString Mangroves =
    QStringLiteral("/usr/share/doc/openfoam-examples/examples/multiphase/interFoam/laminar/waves/mangroveInteraction");

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// A project made in \a folder as New Project makes it.
bool makeProject(const QString &folder)
{
    ProcessProject project(folder);
    return project.createProject() == 1;
}

const QtDataVisualization::QCustom3DItem *surfaceItem(const MainTIDLOX &window, const QString &name)
{
    for (const QtDataVisualization::QCustom3DItem *item : Access::viewer(window)->graph()->customItems()) {
        if (item->objectName() == QStringLiteral("STLItem_") + name)
            return item;
    }
    return nullptr;
}

/// The bytes of every file below \a folder together.
qint64 bytesBelow(const QString &folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

} // namespace

class tst_MainTIDLOXHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void twinAtOpening_data();
    void twinAtOpening();
    void runLogAtOpening_data();
    void runLogAtOpening();
    void folderNameThatIsNoUtf8();
    void controlDictRefusedWholeShowsNoValues();

private:
    /// The window, opened on the project file \a file as the command line names it.
    bool open(const QString &file);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<MainTIDLOX> window;
};

void tst_MainTIDLOXHostileFiles::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    messages = std::make_unique<MessageRecorder>();
}

void tst_MainTIDLOXHostileFiles::cleanup()
{
    window.reset();
    messages.reset();
    dir->setAutoRemove(!QTest::currentTestFailed());
    dir.reset();
}

bool tst_MainTIDLOXHostileFiles::open(const QString &file)
{
    window = Access::makeWindow(dir->filePath(QStringLiteral("recentProject.dat")), file);
    return window != nullptr;
}

void tst_MainTIDLOXHostileFiles::twinAtOpening_data()
{
    QTest::addColumn<QByteArray>("twin");
    QTest::addColumn<qint64>("size"); // beyond the text, sparse (truncate)
    QTest::addColumn<bool>("recorded"); // a record that claims it, as a forged one would
    QTest::addColumn<QString>("refusal"); // the opening's note; empty: the surface is drawn from a twin of our own

    const QByteArray crash = "# Created using TIDlox\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 99999999//99999999\n";
    // Its first line alone once made it ours: SIGSEGV in the graph's loader before any window.
    QTest::newRow("a face past the last vertex, under our first line") << crash << qint64(0) << false << "";
    QTest::newRow("a face past the last vertex, recorded as ours")
        << crash << qint64(0) << true << "in <twin>, line 6 names vertex 99999999 of 3";
    // Once copied whole to the temporary folder, then std::bad_alloc.
    QTest::newRow("a sparse 2.2 GB twin under our first line") << crash << qint64(2200) * 1000 * 1000 << false << "";
    // Past the bound it is no twin of ours, whatever its record says.
    QTest::newRow("a sparse 2.2 GB twin, recorded as ours") << crash << qint64(2200) * 1000 * 1000 << true << "";
}

// The mangrove tutorial as received, its seaweed's twin replaced: the window
// opens, the graph draws a frame, the twin stays as it was, nothing large
// is copied aside, and a twin refused is named with why.
void tst_MainTIDLOXHostileFiles::twinAtOpening()
{
    QFETCH(QByteArray, twin);
    QFETCH(qint64, size);
    QFETCH(bool, recorded);
    QFETCH(QString, refusal);
    if (!QFileInfo(Mangroves).isDir())
        QSKIP("Debian's openfoam-examples is not installed: its mangrove tutorial is the received case.");
    const QString folder = dir->filePath(QStringLiteral("mangroveInteraction"));
    QVERIFY(ReceivedCase::copyTutorial(Mangroves, folder));
    QVERIFY(QDir(folder).rename(QStringLiteral("0"), QStringLiteral("0.orig")) || QFileInfo::exists(folder + "/0.orig"));
    const QString triSurface = folder + QStringLiteral("/constant/triSurface");
    const QString path = triSurface + QStringLiteral("/seaweed.obj");
    QVERIFY(GoldenFile::write(path, QString::fromLatin1(twin)));
    if (size > 0)
        QVERIFY(QFile::resize(path, size));
    if (recorded)
        QVERIFY(SurfaceFiles::recordCopy(triSurface, QStringLiteral("seaweed.obj")));
    const QByteArray before = size > 0 ? QByteArray() : bytesOf(path);

    QVERIFY(open(folder + QStringLiteral("/mangroveInteraction.foam")));
    QVERIFY2(Access::project(*window), qPrintable(messages->texts().join('\n')));
    QVERIFY(!Access::viewer(*window)->graph()->renderToImage(0, QSize(64, 64)).isNull());
    QCOMPARE(QFileInfo(path).size(), size > 0 ? size : qint64(twin.size()));
    if (size == 0)
        QCOMPARE(bytesOf(path), before);
    // The view's folder holds its copies and twins, each a few KiB.
    const QString viewerFolder = Access::viewer(*window)->preparedFolder();
    QVERIFY2(bytesBelow(viewerFolder) < (qint64(1) << 20), qPrintable(QString::number(bytesBelow(viewerFolder))));

    const auto *item = surfaceItem(*window, QStringLiteral("seaweed"));
    if (refusal.isEmpty()) {
        QCOMPARE(messages->texts(), QStringList());
        QVERIFY(item);
        const QByteArray drawn = bytesOf(item->meshFile());
        QCOMPARE(ObjLoaderRules::broken(drawn), QString());
        QVERIFY(drawn.count("\nf ") > 1);
        return;
    }
    QVERIFY2(!item, qPrintable(item ? item->meshFile() + QLatin1Char('\n') + messages->texts().join('\n') : QString()));
    const QString said = QStringLiteral("constant/triSurface/seaweed.obj is not drawn: ")
                         + QString(refusal).replace(QStringLiteral("<twin>"), path);
    QVERIFY2(messages->texts().join('\n').contains(said), qPrintable(messages->texts().join('\n')));
}

void tst_MainTIDLOXHostileFiles::runLogAtOpening_data()
{
    QTest::addColumn<int>("kind"); // in HostileFiles::kinds()
    const QList<HostileFiles::Kind> kinds = HostileFiles::kinds();
    for (int k = 0; k < kinds.size(); ++k)
        QTest::newRow(kinds.at(k).name) << k;
}

// A log made with mkfifo held the opening for ever (no window); one linked
// to /dev/zero took every report unseen. The window opens, the log pane
// names the log and why, and a report given by a click still reaches the
// pane; nothing out of the project changes.
void tst_MainTIDLOXHostileFiles::runLogAtOpening()
{
    QFETCH(int, kind);
    const HostileFiles::Kind hostile = HostileFiles::kinds().at(kind);
    const QString folder = dir->filePath(QStringLiteral("flume"));
    QVERIFY(makeProject(folder));
    const QString outside = HostileFiles::makeOutside(dir->path());
    const QString log = folder + QStringLiteral("/TIDlox.log");
    QFile::remove(log);
    QVERIFY(hostile.make(log, outside));
    const QString before = HostileFiles::contents(outside);

    QVERIFY(open(folder + QStringLiteral("/flume.foam")));
    QVERIFY2(Access::project(*window), qPrintable(messages->texts().join('\n')));
    QTextBrowser *pane = Access::form(*window)->txtBrowserLog;
    const QString head = HostileFiles::reasonFor(hostile.writeReason, log, outside).replace(folder, QStringLiteral("~"))
                         + UserMsg.reportsNotLogged + QLatin1Char('\n');
    QCOMPARE(pane->toPlainText(), head);
    QTest::mouseClick(Access::form(*window)->btnSaveAll, Qt::LeftButton);
    QCOMPARE(pane->toPlainText(), head + UserMsg.nothingToSave + QLatin1Char('\n'));
    QCOMPARE(HostileFiles::contents(outside), before);
}

// A project folder named with Latin-1 bytes, given on the command line: Qt
// reads the name as UTF-8, so no folder of that name exists for it; the box
// named nothing ("Not exist folder.").
void tst_MainTIDLOXHostileFiles::folderNameThatIsNoUtf8()
{
    const QString made = dir->filePath(QStringLiteral("cafe"));
    QVERIFY(makeProject(made));
    const QByteArray latin1 = QFile::encodeName(dir->path()) + "/caf\xe9";
    QVERIFY(::rename(QFile::encodeName(made).constData(), latin1.constData()) == 0);
    QByteArray program("tidlox");
    QByteArray argument = latin1 + "/cafe.foam";
    char *argv[] = {program.data(), argument.data(), nullptr};
    const QString file = projectFileArgument(2, argv);

    QVERIFY(open(file));
    QVERIFY(!Access::project(*window));
    const QString shown = dir->path() + QStringLiteral("/caf\uFFFD");
    QCOMPARE(messages->texts().value(0),
             QStringLiteral("ERROR!! ") + UserMsg.folderNotExist + QStringLiteral("\nThe folder ") + shown
                 + QStringLiteral(" cannot be opened: its name holds bytes that are no UTF-8 text (shown as \uFFFD), and "
                                  "this program reads the names of files and folders as UTF-8. Rename the folder (and "
                                  "any folder above it so named) with UTF-8 letters only, then open it again."));
}

// A controlDict that is a named pipe is refused whole: its Parameters page is
// read only and shows no value, where it showed this application's own
// values (startFrom latestTime, endTime 1, ...) as if they were the file's.
void tst_MainTIDLOXHostileFiles::controlDictRefusedWholeShowsNoValues()
{
    const QString folder = dir->filePath(QStringLiteral("flume"));
    QVERIFY(makeProject(folder));
    const QString controlDict = folder + QStringLiteral("/system/controlDict");
    QVERIFY(HostileFiles::makePipe(controlDict));

    QVERIFY(open(folder + QStringLiteral("/flume.foam")));
    QVERIFY2(Access::project(*window), qPrintable(messages->texts().join('\n')));
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnParameters")));
    const QTreeWidget *tree =
        Access::form(*window)->widgetInputData->findChild<QTreeWidget *>(ObjectNames.treeInput);
    QVERIFY(tree);
    // Every row read only, none with a value: a check box neither on nor off.
    QCOMPARE(PanelFixture::dumpTree(tree), QStringLiteral("startFrom |  | [(not read)] | - | disabled\n"
                                                          "  startTime | s | (not read) | - | disabled\n"
                                                          "endTime | s | (not read) | - | disabled\n"
                                                          "deltaT | s | (not read) | - | disabled\n"
                                                          "writeControl |  | [(not read)] | - | disabled\n"
                                                          "writeInterval | s | (not read) | - | disabled\n"
                                                          "writeFormat |  | [(not read)] | - | disabled\n"
                                                          "writePrecision |  | (not read) | - | disabled\n"
                                                          "writeCompression |  | [(not read)] | - | disabled\n"
                                                          "timeFormat |  | [(not read)] | - | disabled\n"
                                                          "timePrecision | s | (not read) | - | disabled\n"
                                                          "runTimeModifiable |  | [-] | - | disabled\n"
                                                          "adjustTimeStep |  | [-] | - | disabled\n"
                                                          "maxCo |  | (not read) | - | disabled\n"
                                                          "maxAlphaCo |  | (not read) | - | disabled\n"
                                                          "maxDeltaT |  | (not read) | - | disabled\n"
                                                          "residuals |  | [-] | - | disabled\n"));
    const auto *notice = Access::form(*window)->widgetInputData->findChild<QLabel *>(ObjectNames.lblReadOnly);
    QVERIFY(notice);
    QVERIFY2(notice->text().contains(controlDict + QStringLiteral(" is a named pipe, not a file")),
             qPrintable(notice->text()));
}

QTEST_MAIN(tst_MainTIDLOXHostileFiles)
#include "tst_MainTIDLOXHostileFiles.moc"
