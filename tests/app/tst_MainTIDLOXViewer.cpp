#include "BinaryStl.h"
#include "BoxStl.h"
#include "DataViewer.h"
#include "FileSetFieldsDict.h"
#include "FileSnappyHexMeshDict.h"
#include "GoldenFile.h"
#include "MainTIDLOX.h"
#include "MessageRecorder.h"
#include "OwnProcess.h"
#include "ProcessProject.h"
#include "StlImport.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScatter>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/QCustom3DItem>
#include <QtDataVisualization/QValue3DAxis>
#include <QtTest>

#include <memory>

using namespace QtDataVisualization;

namespace {

QString range(const QValue3DAxis *axis)
{
    return axis->title() + QLatin1Char(' ') + QString::number(double(axis->min())) + QStringLiteral("..")
           + QString::number(double(axis->max()));
}

/// The three axes by their titles, in the order X (m), Y (m), Z (m).
QString axesByTitle(const Q3DScatter *graph)
{
    return range(graph->axisX()) + QStringLiteral(", ") + range(graph->axisZ()) + QStringLiteral(", ")
           + range(graph->axisY());
}

QCustom3DItem *itemNamed(const Q3DScatter *graph, const QString &name)
{
    for (QCustom3DItem *item : graph->customItems()) {
        if (item->objectName() == name)
            return item;
    }
    return nullptr;
}

/// A rippled sheet of 2 x \a side x \a side triangles as a binary STL, raised by \a lift.
QByteArray sheetStl(int side, float lift)
{
    QByteArray bytes = BinaryStl::header("sheet", quint32(2 * side * side));
    const auto point = [side, lift](int i, int j) {
        return QVector3D(10.0f * i / side, 10.0f * j / side, lift + 0.1f * float((i * 7 + j * 3) % 5));
    };
    const QVector3D up(0, 0, 1);
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            BinaryStl::appendFacet(bytes, up, point(i, j), point(i + 1, j), point(i + 1, j + 1));
            BinaryStl::appendFacet(bytes, up, point(i, j), point(i + 1, j + 1), point(i, j + 1));
        }
    }
    return bytes;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

/// The window's side of the 3D view: placing it, its buttons, item list and sliders.
class tst_MainTIDLOX : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void viewerSitsInWidget3D();
    void slidersZoomTheAxisOfTheirLetter_data();
    void slidersZoomTheAxisOfTheirLetter();
    void buttonsAndItemListReachTheViewer();
    void replacedViewerZoomsFromTheSliders();
    void missingSurfacesNamedAndTheRestOpens();
    void surfacesReadAndPreparedOncePerChange_data();
    void surfacesReadAndPreparedOncePerChange();

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<MainTIDLOX> window;
    Q3DScatter *graph = nullptr;
};

void tst_MainTIDLOX::init()
{
    dir = std::make_unique<QTemporaryDir>();
    messages = std::make_unique<MessageRecorder>();
    window = std::make_unique<MainTIDLOX>(QString(), nullptr, dir->filePath(QStringLiteral("recentProject.dat")));
    window->resize(1600, 1000);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *project = new ProcessProject(dir->filePath(QStringLiteral("flume")), window.get());
    QCOMPARE(project->createProject(), 1);
    window->project = project;
    window->setEnabledDefaultAPP(true);
    QVERIFY(!window->initializeViewer(window->newGraph()));
    QVERIFY(window->viewer);
    graph = window->viewer->graph();
    window->findChild<QAction *>(QStringLiteral("actionDomainViewer"))->setChecked(true);
    // The item list and the sliders show while the view sits in its own window.
    window->setVisibleDockOutputViewer(true);
    window->viewer->setBlockMesh(0.0, 10.0, 0.0, 5.0, 0.0, 10.0);
}

void tst_MainTIDLOX::cleanup()
{
    window.reset();
    messages.reset();
    dir.reset();
}

void tst_MainTIDLOX::viewerSitsInWidget3D()
{
    auto *holder = window->findChild<QWidget *>(QStringLiteral("widget3D"));
    const QList<QWidget *> containers = holder->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(containers.size(), 1);
    QCOMPARE(containers.first()->focusPolicy(), Qt::StrongFocus);
    QVERIFY(graph->hasContext());
    QVERIFY(messages->boxes.isEmpty());

    // The next project's view replaces this one; the old viewer is deleted first.
    auto next = window->newGraph(); // made while the old view stands, as an opening does
    delete window->viewer;
    window->viewer = nullptr;
    QVERIFY(!window->initializeViewer(std::move(next)));
    QCOMPARE(holder->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

void tst_MainTIDLOX::slidersZoomTheAxisOfTheirLetter_data()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<QString>("expected");

    QTest::newRow("HSlider_X") << "HSlider_X" << "X (m) -10..20, Y (m) 0..10, Z (m) 0..5";
    QTest::newRow("HSlider_Y") << "HSlider_Y" << "X (m) 0..10, Y (m) -10..20, Z (m) 0..5";
    QTest::newRow("HSlider_Z") << "HSlider_Z" << "X (m) 0..10, Y (m) 0..10, Z (m) -10..15";
}

void tst_MainTIDLOX::slidersZoomTheAxisOfTheirLetter()
{
    QFETCH(QString, slider);
    QFETCH(QString, expected);

    auto *control = window->findChild<QSlider *>(slider);
    QVERIFY(control->isVisible());
    control->setFocus();
    QTest::keyClick(control, Qt::Key_PageUp); // one page: 50 to 60
    QCOMPARE(control->value(), 60);
    QCOMPARE(axesByTitle(graph), expected);

    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnViewer_AdjustSize")), Qt::LeftButton);
    QCOMPARE(axesByTitle(graph), QStringLiteral("X (m) 0..10, Y (m) 0..10, Z (m) 0..5"));
}

void tst_MainTIDLOX::buttonsAndItemListReachTheViewer()
{
    QCustom3DItem *domain = itemNamed(graph, QStringLiteral("BlockMeshItem"));
    QCustom3DItem *label = itemNamed(graph, QStringLiteral("lbl_BlockMeshItem"));
    QVERIFY(domain && label);

    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnViewer_Info")), Qt::LeftButton);
    QVERIFY(label->isVisible());
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnViewer_ViewTop")), Qt::LeftButton);
    QCOMPARE(graph->scene()->activeCamera()->cameraPreset(), Q3DCamera::CameraPresetDirectlyAbove);
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnViewer_ViewInlet")), Qt::LeftButton);
    QCOMPARE(graph->scene()->activeCamera()->cameraPreset(), Q3DCamera::CameraPresetLeftLow);

    window->setLstViewerItem(QStringLiteral("BlockMesh"));
    window->setLstViewerItem(QStringLiteral("PunProbes_0"));
    auto *list = window->findChild<QListWidget *>(QStringLiteral("lst_ViewerItems"));
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->checkState(), Qt::Checked);
    const QRect entry = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, entry.center());
    QVERIFY(!domain->isVisible());
    QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
    // A press on the tick box itself toggles once, like a press on the text.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(entry.left() + 8, entry.center().y()));
    QVERIFY(domain->isVisible());
    QCOMPARE(list->item(0)->checkState(), Qt::Checked);
    QVERIFY(label->isVisible());
}

// The sliders outlive a project: the next project's viewer zooms from where
// they stand, so one step widens each end by one (it assumed 50, and jumped).
void tst_MainTIDLOX::replacedViewerZoomsFromTheSliders()
{
    for (const char *name : {"HSlider_X", "HSlider_Y", "HSlider_Z"}) {
        auto *slider = window->findChild<QSlider *>(QLatin1String(name));
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_PageUp); // 50 to 60
    }
    QCOMPARE(axesByTitle(graph), QStringLiteral("X (m) -10..20, Y (m) -10..20, Z (m) -10..15"));

    auto next = window->newGraph(); // made while the old view stands, as an opening does
    delete window->viewer;
    window->viewer = nullptr;
    QVERIFY(!window->initializeViewer(std::move(next)));
    graph = window->viewer->graph();
    window->viewer->setBlockMesh(0.0, 10.0, 0.0, 5.0, 0.0, 10.0);
    for (const char *name : {"HSlider_X", "HSlider_Y", "HSlider_Z"}) {
        auto *slider = window->findChild<QSlider *>(QLatin1String(name));
        QCOMPARE(slider->value(), 60);
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Right); // 60 to 61
    }
    QCOMPARE(axesByTitle(graph), QStringLiteral("X (m) -1..11, Y (m) -1..11, Z (m) -1..6"));
}

// Surfaces whose files went missing since the last session: the project
// opens, the others are drawn, and one box, once the project shows, names
// each missing file, the dictionary that lists it and what to do. An import
// cut short left a temporary copy, which the opening removes.
void tst_MainTIDLOX::missingSurfacesNamedAndTheRestOpens()
{
    const QString folder = dir->filePath(QStringLiteral("reefs"));
    const QString triSurface = folder + QStringLiteral("/constant/triSurface/");
    {
        ProcessProject made(folder);
        QCOMPARE(made.createProject(), 1);
        for (const char *name : {"big", "reef", "dune"})
            QVERIFY(GoldenFile::write(triSurface + QLatin1String(name) + ".stl", boxStl(1, 0.2, 0.1, 1.5, 0.8, 0.6)));
        QVERIFY(!made.snappyHexMeshDict->new_Geometry_Import(QStringLiteral("big.stl"), made.pathTriSurface()).name.isEmpty());
        QVERIFY(!made.snappyHexMeshDict->new_Geometry_Import(QStringLiteral("reef.stl"), made.pathTriSurface()).name.isEmpty());
        QVERIFY(!made.setFieldsDict->new_SurfaceToCell(QStringLiteral("dune.stl"), made.pathTriSurface()).file.isEmpty());
    }
    for (const char *gone : {"big.stl", "big.obj", "dune.stl"})
        QVERIFY(QFile::remove(triSurface + QLatin1String(gone)));
    // A copy an import recorded, cut off with its window.
    QVERIFY(GoldenFile::write(triSurface + "hull.stl.importing", QStringLiteral("solid half")));
    QVERIFY(GoldenFile::write(triSurface + StlImport::RecordName, QStringLiteral("hull.stl.importing\n")));
    messages->clear();

    QVERIFY(!window->loadProject(folder + QStringLiteral("/reefs.foam"), QString()));
    QCOMPARE(window->project->pathGlobalProject(), folder);
    QCOMPARE(messages->texts(),
             QStringList(QStringLiteral(
                 "ERROR!! constant/triSurface/big.stl is missing with its twin big.obj: system/snappyHexMeshDict (Mesh > "
                 "Import Geometry) lists it. Copy the file back into constant/triSurface, or remove the surface's row "
                 "there and import it again.\n"
                 "constant/triSurface/dune.stl is missing (only its twin dune.obj is left): system/setFieldsDict "
                 "(Numerical Setup > Porous Medium) lists it. Copy the file back into constant/triSurface, or remove "
                 "the surface's row there and import it again.")));
    QStringList items;
    const auto *list = window->findChild<QListWidget *>(QStringLiteral("lst_ViewerItems"));
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    QCOMPARE(items.join(QLatin1Char(' ')), QStringLiteral("BlockMesh reef water dune"));
    QVERIFY(itemNamed(window->viewer->graph(), QStringLiteral("STLItem_dune")));
    QVERIFY(!itemNamed(window->viewer->graph(), QStringLiteral("STLItem_big")));
    QCOMPARE(QDir(triSurface).entryList(QDir::Files), QStringList({"dune.obj", "reef.obj", "reef.stl"}));
}

void tst_MainTIDLOX::surfacesReadAndPreparedOncePerChange_data()
{
    QTest::addColumn<QByteArray>("otherTwin"); // another program's OBJ of the twin's name (null: our twin)
    QTest::newRow("our twin") << QByteArray();
    // A received project: the view draws a twin of its own, which outlasts the window too.
    QTest::newRow("another program's OBJ of the twin's name") << QByteArray("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
}

// A surface of 300 MB took a minute at every opening: read to know that it
// reads, its twin gone through for the view. Opened again unchanged, the
// project reads neither and draws what was prepared; a changed surface is
// read again, a twin made anew prepared again.
void tst_MainTIDLOX::surfacesReadAndPreparedOncePerChange()
{
    QFETCH(QByteArray, otherTwin);
    const QString folder = dir->filePath(QStringLiteral("sheet"));
    const QString stl = folder + QStringLiteral("/constant/triSurface/sheet.stl");
    const QString twin = folder + QStringLiteral("/constant/triSurface/sheet.obj");
    {
        ProcessProject made(folder);
        QCOMPARE(made.createProject(), 1);
        QVERIFY(writeBytes(stl, sheetStl(100, 0.5f)));
        QVERIFY(!made.snappyHexMeshDict->new_Geometry_Import(QStringLiteral("sheet.stl"), made.pathTriSurface()).name.isEmpty());
    }
    if (!otherTwin.isNull()) {
        QVERIFY(QFile::remove(twin));
        QVERIFY(writeBytes(twin, otherTwin));
    }
    const qint64 stlBytes = QFileInfo(stl).size();
    // What an opening read (every file of the case and the window's own), and the mesh the view draws.
    const auto open = [&](qint64 &read) {
        const qint64 before = OwnProcess::bytesRead();
        const bool failed = window->loadProject(folder + QStringLiteral("/sheet.foam"), QString());
        read = OwnProcess::bytesRead() - before;
        const QCustom3DItem *item = failed ? nullptr : itemNamed(window->viewer->graph(), QStringLiteral("STLItem_sheet"));
        return item ? item->meshFile() : QString();
    };
    qint64 read = 0;
    const QString prepared = open(read);
    QVERIFY(QFileInfo(prepared).isFile());
    QVERIFY2(read > stlBytes, qPrintable(QString::number(read)));
    const QDateTime preparedAt = QFileInfo(prepared).lastModified();

    // Read: the copy the new graph loads to draw, and the case's small files.
    QCOMPARE(open(read), prepared);
    QVERIFY2(read < QFileInfo(prepared).size() + stlBytes / 2, qPrintable(QString::number(read)));
    QCOMPARE(QFileInfo(prepared).lastModified(), preparedAt);

    // Another surface in its place is read again; our twin is kept
    // (SurfaceTwin), the view's own follows the surface.
    QVERIFY(writeBytes(stl, sheetStl(100, 0.7f)));
    const QString changed = open(read);
    QCOMPARE(changed == prepared, otherTwin.isNull());
    QVERIFY(QFileInfo(changed).isFile());
    QVERIFY2(read > stlBytes, qPrintable(QString::number(read)));
    if (!otherTwin.isNull())
        QCOMPARE(GoldenFile::read(twin).toLatin1(), otherTwin);
    // A twin made anew is prepared anew.
    QVERIFY(QFile::remove(twin));
    const QString again = open(read);
    QVERIFY(QFileInfo(again).isFile());
    QVERIFY(again != prepared && again != changed);
    QVERIFY(messages->texts().isEmpty());
}

QTEST_MAIN(tst_MainTIDLOX)
#include "tst_MainTIDLOXViewer.moc"
