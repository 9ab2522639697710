#pragma once

// The Postprocess panel on the output of a real interFoam run copied into a
// project of its own, its pages opened as the window opens them: the kit of
// the Postprocess suites.

#include "DataViewer.h"
#include "FileControlDict.h"
#include "ChartDump.h"
#include "GoldenFile.h"
#include "MainTIDLOXForm.h"
#include "PageDump.h"
#include "PanelFixture.h"
#include "PostProcess.h"
#include "ProcessProject.h"
#include "SharedConstants.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>
#include <QtDataVisualization/Q3DScatter>
#include <QtDataVisualization/QScatter3DSeries>
#include <QtTest>

#include <cmath>

namespace {

const QString DataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/panels/PostProcess/");
const QString RunOutput = QStringLiteral(TIDLOX_TEST_DATA_DIR "/project/postProcessing");

// The function objects of the run that wrote RunOutput, as our controlDict
// writes them; the point probes also list nut, which has no results.
const QString Functions = QStringLiteral(R"foam(functions
{
    probes
    {
        type 		probes;
        libs  ("libsampling.so");
        writeControl 	timeStep;
        writeInterval 	1;
        fixedLocations false;
        probeLocations
        (
	      (0.5 0.05 0.25)
	      (1.5 0.05 0.45)
        );
        fields (
            p U nut 
        );
    }
    line
    {
        type            sets;
        libs            ("libsampling.so");
        enabled         true;
        writeControl 	writeTime;
        writeInterval 	1;
        fixedLocations false;
        interpolationScheme cellPoint;
        setFormat       raw;
        sets
        (
            line1
            {
                type uniform;
                axis distance;
                start   ( 1 0.05 0 );
                end     ( 1 0.05 1 );
                nPoints 11;
            }
            my_line
            {
                type uniform;
                axis distance;
                start   ( 0.5 0.05 0 );
                end     ( 0.5 0.05 1 );
                nPoints 6;
            }
        );
        fields (
            p_rgh alpha.water 
        );
    }
    forcesbottom_1
    {
        type forces;
        libs ("libforces.so");
        patches (bottom);
        rhoInf 1000;
        CofR (1 0.05 0.5);
        outputControl outputTime;
        outputInterval 3;
        pName p;
        uName U;
        log true;
        writeFields yes;
    }
})foam");

// The water box of setFields, from the floor up to \a top, as the run's
// case held it (\a top 0.5).
inline QString waterBoxDict(const QString &top)
{
    return QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       dictionary;\n"
                          "    location    \"system\";\n    object      setFieldsDict;\n}\n\n"
                          "defaultFieldValues\n(\n    volScalarFieldValue alpha.water 0\n);\n\nregions\n(\n"
                          "    boxToCell\n    {\n        box (0 0 0) (2 0.1 %1);\n        fieldValues\n        (\n"
                          "            volScalarFieldValue alpha.water 1\n        );\n    }\n);\n")
        .arg(top);
}

// A project whose controlDict holds Functions and, with \a results, whose
// "postProcessing" folder is the run's output.
struct Post
{
    /// \a functions: controlDict's functions block.
    explicit Post(bool results = true, const QString &functions = Functions)
    {
        ready = f.createProject() && f.project->controlDict->createFile() == 0
                && GoldenFile::write(f.path("system/controlDict"),
                                     f.read("system/controlDict")
                                         .replace(QRegularExpression("functions\\s*\\{\\s*\\}"), functions))
                && (!results || copyResults()) && f.openProject();
        post = f.makePanel<PostProcess>();
        // The viewer as an open project's shows it: the domain and the probes.
        if (f.viewer) {
            f.viewer->setBlockMesh(0.0, 2.0, 0.0, 1.0, 0.0, 0.1);
            f.viewer->addPunProbes(0, 0.5, 0.25, 0.05);
            f.viewer->addPunProbes(1, 1.5, 0.45, 0.05);
        }
    }
    bool copyResults() { return copy(RunOutput, QStringLiteral("postProcessing")); }
    /// The files below \a from, into the project's folder \a into.
    bool copy(const QString &from, const QString &into)
    {
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            const QString to = f.path(into + source.mid(from.size()));
            if (!QDir().mkpath(QFileInfo(to).path()) || !QFile::copy(source, to))
                return false;
        }
        return true;
    }
    void open(int page)
    {
        if (page == 21)
            f.showPage(post->setForm_PunProbes(f.viewer));
        else if (page == 22)
            f.showPage(post->setForm_LineProbes(f.viewer));
        else
            f.showPage(post->setForm_Forces());
    }
    QString field() const
    {
        return f.ui->widgetInputData->findChild<QComboBox *>(ObjectNames.cboFields)->currentText();
    }
    QtCharts::QChartView *chart() const
    {
        const QList<QtCharts::QChartView *> charts = f.ui->widgetMainData->findChildren<QtCharts::QChartView *>();
        return charts.size() == 1 ? charts.first() : nullptr;
    }
    int chartCount() const { return f.ui->widgetMainData->findChildren<QtCharts::QChartView *>().size(); }
    int points() const
    {
        const QtCharts::QChartView *view = chart();
        return view ? static_cast<QtCharts::QXYSeries *>(view->chart()->series().first())->count() : -1;
    }
    bool append(const QString &relative, const QString &text) const
    {
        QFile file(f.path("postProcessing/" + relative));
        return file.open(QIODevice::Append) && file.write(text.toUtf8()) == text.toUtf8().size();
    }

    PanelFixture f;
    PostProcess *post = nullptr;
    bool ready = false;
};

// The chart as text: its object name and title, then each series with its points.
inline QString chartText(const QtCharts::QChartView *view)
{
    if (!view)
        return QStringLiteral("(no chart)\n");
    QString text = view->objectName() + QStringLiteral(": ") + view->chart()->title() + QLatin1Char('\n');
    for (const QtCharts::QAbstractSeries *series : view->chart()->series()) {
        const auto *xy = static_cast<const QtCharts::QXYSeries *>(series);
        QStringList points;
        for (const QPointF &point : xy->pointsVector())
            points.append(QStringLiteral("(%1, %2)").arg(point.x(), 0, 'g', 6).arg(point.y(), 0, 'g', 6));
        text += xy->name() + QStringLiteral(" ") + QString::number(xy->count()) + QStringLiteral(": ")
                + points.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    return text;
}

/// A probe file of two probes and \a samples lines, as the probes function object writes it.
inline QString longProbeFile(bool vector, int samples)
{
    QString text = QStringLiteral("# Probe 0 (0.5 0.05 0.25)\n# Probe 1 (1.5 0.05 0.45)\n#        Time\n");
    for (int i = 1; i <= samples; ++i) {
        const double t = i * 0.001;
        const double a = std::sin(i * 0.0037) + (i % 17) * 0.001;
        const double b = std::cos(i * 0.0011) * ((i % 3000 == 0) ? 3 : 1);
        if (vector)
            text += QStringLiteral("%1             (%2 0 %3)             (%4 0 %5)\n")
                        .arg(t, 0, 'g', 6).arg(a, 0, 'g', 6).arg(b, 0, 'g', 6).arg(b, 0, 'g', 6).arg(a, 0, 'g', 6);
        else
            text += QStringLiteral("%1       %2       %3\n").arg(t, 0, 'g', 6).arg(a, 0, 'g', 6).arg(b, 0, 'g', 6);
    }
    return text;
}

// The page as text: title, field choices, table with its row headers, or tree.
inline QString pageText(const PanelFixture &f)
{
    QString text = f.ui->widgetInputData->findChild<QLabel *>()->text() + QLatin1Char('\n');
    if (auto *choices = f.ui->widgetInputData->findChild<QComboBox *>(ObjectNames.cboFields))
        text += PageDump::widgetText(choices) + QLatin1Char('\n');
    if (const QTableWidget *table = f.pageTable()) {
        QStringList headers;
        for (int row = 0; row < table->rowCount(); ++row) {
            const QTableWidgetItem *header = table->verticalHeaderItem(row);
            headers.append(QLatin1Char('[') + header->text() + (header->icon().isNull() ? "" : " icon")
                           + QLatin1Char(']'));
        }
        text += QStringLiteral("rows: ") + headers.join(QLatin1Char(' ')) + QStringLiteral(", edit triggers ")
                + QString::number(int(table->editTriggers())) + QLatin1Char('\n') + PageDump::table(table);
    }
    if (const QTreeWidget *tree = f.pageTree())
        text += PageDump::tree(tree);
    return text;
}

} // namespace
