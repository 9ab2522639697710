#pragma once

// The wave page of a project of its own, built as the window builds it, and
// the user's hands on it: the kit of the wave-page suites.

#include "NumericalSetupKit.h"
#include "WavePageUser.h"

#include "FileWaveProperties.h"
#include "PageDump.h"
#include "WaveTheoryChart.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QTextBrowser>
#include <QtTest>

using namespace NumericalSetupKit;
using namespace WavePageUser;

namespace {

const QString DataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/panels/NumericalSetup/");
const QString WavesDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/physics/waves/");
const QString Range = QStringLiteral("ERROR!! The value is out of range. ");
const QString NotLoaded = QStringLiteral("ERROR!! The file could not be loaded.");

// The paddle's condition of the dynamic project: a piston at the inlet.
const QString PistonDisplacement = QStringLiteral(R"(FoamFile
{
    version     2.0;
    format      ascii;
    class       pointVectorField;
    location    "0.orig";
    object      pointDisplacement;
}
dimensions      [0 1 0 0 0 0 0];
internalField   uniform (0 0 0);
boundaryField
{
    inlet
    {
        type            waveMaker;
        value           uniform (0 0 0);
        motionType      piston;
    }
}
)");

/// The project of a page-state row: "new static", "opened <theory>" (the
/// theory's waveProperties as the case-file suite pins it) or "dynamic".
inline bool makeProject(Setup &s, const QString &project)
{
    if (!s.f.createProject())
        return false;
    if (project == "dynamic") {
        s.f.project->setMapBoundaryName_dynamic("inlet", "outlet", "front1", "front2", "back1", "back2", "bottom1",
                                                "bottom2", "top1", "top2");
        s.f.project->loadTypeMesh(TypeMeshValues.dynamicMesh, true);
        return GoldenFile::write(s.f.path("0.orig/pointDisplacement"), PistonDisplacement)
               && GoldenFile::write(s.f.path("constant/polyMesh/boundary"), boundaryText(dynamicFlume()))
               && s.f.openProject() && s.makePanel();
    }
    if (project.startsWith("opened ")) {
        const QString theory = project.section(' ', 1);
        if (!GoldenFile::write(s.f.path("constant/waveProperties"), GoldenFile::read(WavesDir + theory + ".golden"))
            || !GoldenFile::write(s.f.path("constant/polyMesh/boundary"), boundaryText(flume2D())))
            return false;
        return s.f.openProject() && s.makePanel();
    }
    return s.makePanel() && s.mesh(flume2D());
}

inline QPushButton *chartButton(const PanelFixture &f)
{
    return f.ui->widgetInputData->findChild<QPushButton *>(ObjectNames.btnWaveTheoryRange);
}

/// The page tree with every widget's state, and the chart button.
inline QString pageDump(const PanelFixture &f)
{
    const QPushButton *chart = chartButton(f);
    return PageDump::tree(f.pageTree()) + QStringLiteral("btnWaveTheoryRange: ")
           + (chart ? (chart->isEnabled() ? "enabled" : "disabled") : "none") + '\n';
}

/// The lines of the dump of the rows whose names are listed, in page order.
inline QString lines(const PanelFixture &f, const QStringList &names)
{
    QStringList picked;
    for (const QString &line : pageDump(f).split('\n')) {
        if (names.contains(line.trimmed().section(" | ", 0, 0)))
            picked.append(line);
    }
    return picked.join('\n');
}

} // namespace
