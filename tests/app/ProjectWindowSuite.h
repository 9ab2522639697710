#pragma once

// The suites of projects made, opened and replaced in the main window: each
// test gets a folder, a message recorder and a file-chooser recorder of its
// own, and the window's view of the open project as text.

#include "DataViewer.h"
#include "FileChooserRecorder.h"
#include "FileControlDict.h"
#include "FileSetFieldsDict.h"
#include "FileSnappyHexMeshDict.h"
#include "FileTurbulenceProperties.h"
#include "GoldenFile.h"
#include "MainTIDLOXTestAccess.h"
#include "MessageRecorder.h"
#include "SupportFunctions.h"

#include <QCheckBox>
#include <QLayout>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <QtDataVisualization/Q3DScatter>
#include <QtDataVisualization/QCustom3DLabel>
#include <QtDataVisualization/QScatter3DSeries>
#include <QtDataVisualization/QScatterDataProxy>
#include <QtDataVisualization/QValue3DAxis>
#include <QtTest>

#include <cmath>
#include <memory>

using Access = MainTIDLOXTestAccess;

namespace {

const QString ControlDictAllAdded = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/control/controlDict_allAdded.golden");
const QStringList TreeBoxes = {"chkSnappyHexMesh", "chkTurb",         "chkPorous",    "chkMangroves", "chkFreeSurface",
                               "chkPrePunProbes",  "chkPreLineProbes", "chkPreForces", "chkPrePress"};
const QStringList ResultRows = {"widgetPerformance", "widgetResiduals", "widgetPostPunProbes", "widgetPostLineProbes"};

template <class T = QWidget>
inline T *child(const QObject &parent, const QString &name)
{
    return parent.findChild<T *>(name);
}

/// "name" of each ticked tree check box, in tree order.
inline QStringList tickedBoxes(const MainTIDLOX &window)
{
    QStringList ticked;
    for (const QString &name : TreeBoxes) {
        if (child<QCheckBox>(window, name)->isChecked())
            ticked.append(name);
    }
    return ticked;
}

inline QStringList enabledResultRows(const MainTIDLOX &window)
{
    QStringList enabled;
    for (const QString &name : ResultRows) {
        if (child(window, name)->isEnabled())
            enabled.append(name);
    }
    return enabled;
}

inline QStringList viewerItems(const MainTIDLOX &window)
{
    QStringList items;
    const auto *list = child<QListWidget>(window, QStringLiteral("lst_ViewerItems"));
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? "" : " (unticked)"));
    return items;
}

inline QString number(float value)
{
    return QString::number(double(value), 'g', 4);
}

inline QString vector(const QVector3D &v)
{
    return QStringLiteral("(%1 %2 %3)").arg(number(v.x()), number(v.y()), number(v.z()));
}

/// The 3D view's items (labels left out) with place and scaling, its points
/// and its axes, in graph order.
inline QStringList viewerScene(const MainTIDLOX &window)
{
    using namespace QtDataVisualization;
    const Q3DScatter *graph = Access::viewer(window)->graph();
    QStringList scene;
    for (const QCustom3DItem *item : graph->customItems()) {
        if (!qobject_cast<const QCustom3DLabel *>(item))
            scene.append(item->objectName() + " at " + vector(item->position()) + " scale " + vector(item->scaling()));
    }
    for (const QScatterDataItem &point : *graph->seriesList().at(0)->dataProxy()->array())
        scene.append("point " + vector(point.position()));
    for (const QValue3DAxis *axis : {graph->axisX(), graph->axisY(), graph->axisZ()})
        scene.append(axis->title() + " " + number(axis->min()) + ".." + number(axis->max()));
    return scene;
}

/// The user's home is \a folder while it lives.
class ScopedHome
{
public:
    explicit ScopedHome(const QString &folder)
        : m_old(qgetenv("HOME"))
    {
        qputenv("HOME", folder.toLocal8Bit());
    }
    ~ScopedHome() { qputenv("HOME", m_old); }
    ScopedHome(const ScopedHome &) = delete;
    ScopedHome &operator=(const ScopedHome &) = delete;

private:
    QByteArray m_old;
};

/// Every item of the 3D view by name, labels included, and its points.
inline QStringList viewerNames(const MainTIDLOX &window)
{
    using namespace QtDataVisualization;
    const Q3DScatter *graph = Access::viewer(window)->graph();
    QStringList names;
    for (const QCustom3DItem *item : graph->customItems())
        names.append(item->objectName());
    names.sort();
    for (const QScatterDataItem &point : *graph->seriesList().at(0)->dataProxy()->array())
        names.append("point " + vector(point.position()));
    return names;
}

inline QString pageName(const MainTIDLOX &window)
{
    const QLayout *page = child(window, QStringLiteral("widgetInputData"))->layout();
    return page ? page->objectName() : QString();
}

} // namespace

/// A test folder with its recent list, messages and file choices for each test.
class ProjectWindowSuite : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

protected:
    std::unique_ptr<MainTIDLOX> makeWindow(const QString &projectFile = QString());
    /// A project made in \a relative below the test folder, as New Project
    /// leaves it on disk; its folder.
    QString makeProject(const QString &relative);
    /// The project \a relative opened in \a window through File > Load Project.
    bool loadByMenu(MainTIDLOX &window, const QString &folder);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<FileChooserRecorder> files;
    QString recentFile;
};

inline void ProjectWindowSuite::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    messages = std::make_unique<MessageRecorder>();
    files = std::make_unique<FileChooserRecorder>();
    recentFile = dir->filePath(QStringLiteral("recentProject.dat"));
}

inline void ProjectWindowSuite::cleanup()
{
    dir->setAutoRemove(!QTest::currentTestFailed());
    if (QTest::currentTestFailed())
        qWarning("test folder kept: %s", qPrintable(dir->path()));
    files.reset();
    messages.reset();
    dir.reset();
}

inline std::unique_ptr<MainTIDLOX> ProjectWindowSuite::makeWindow(const QString &projectFile)
{
    return Access::makeWindow(recentFile, projectFile);
}

inline QString ProjectWindowSuite::makeProject(const QString &relative)
{
    const QString folder = dir->filePath(relative);
    QDir().mkpath(QFileInfo(folder).path());
    ProcessProject made(folder);
    return made.createProject() == 1 ? folder : QString();
}

inline bool ProjectWindowSuite::loadByMenu(MainTIDLOX &window, const QString &folder)
{
    files->answer(folder);
    // Before any project only the start page opens one.
    auto *start = window.findChild<QPushButton *>(QStringLiteral("btnOptionsStartLoad"));
    if (start->isVisible())
        QTest::mouseClick(start, Qt::LeftButton);
    else if (!Access::chooseMenuEntry(window, QStringLiteral("menuFile"), QStringLiteral("actionLoad")))
        return false;
    return Access::project(window) && Access::project(window)->pathGlobalProject() == folder;
}
