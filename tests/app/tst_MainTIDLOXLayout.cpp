// What the window shows, read as a user reads it, at the default size of a
// large screen and of a small laptop: every page of the workflow tree with
// its texts whole, the preferences rows holding what they show, disabled
// menu entries and action-bar icons told apart from enabled ones, and the
// log in sight when a project opens and when a step runs.
#include "ChartDump.h"
#include "FileChooserRecorder.h"
#include "FileFvSolution.h"
#include "FileSetFieldsDict.h"
#include "GoldenFile.h"
#include "MainTIDLOXTestAccess.h"
#include "PanelFixture.h"
#include "PostProcessPages.h"
#include "ResidualChartFields.h"
#include "StandInOpenFoam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QtCharts/QChartView>
#include <QtTest>

#include <cmath>
#include <memory>

using Access = MainTIDLOXTestAccess;

namespace {

const QStringList Patches = {QStringLiteral("inlet"), QStringLiteral("outlet"), QStringLiteral("front"),
                             QStringLiteral("back"), QStringLiteral("bottom"), QStringLiteral("top")};

/// Every page row of the workflow tree, in tree order.
const QStringList PageRows = {
    "btnBlockMesh",  "btnImpGeo",       "btnRefinement",   "btnCastellatedMeshControls", "btnExtrudeMesh",
    "btnPatches",    "btnFluidProp",    "btnGravity",      "btnWaveProp",                "btnTurb",
    "btnPorous",     "btnMangroves",    "btnInitFields",   "btnFvSchemes",               "btnFvSolution",
    "btnPrePunProbes", "btnPreLineProbes", "btnPreForces", "btnPrePress",                "btnParameters",
    "btnSimulation", "btnPerformance",  "btnResiduals",    "btnPostPunProbes",           "btnPostLineProbes"};

QString describe(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

/// Whether \a widget shows on screen inside \a window (not scrolled out of
/// its scroll area's view).
bool onScreen(const QWidget *widget, const QWidget *window)
{
    if (!widget->isVisible() || widget->width() <= 0 || widget->height() <= 0)
        return false;
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (!up->rect().intersects(QRect(widget->mapTo(up, QPoint(0, 0)), widget->size())))
            return false;
    }
    return true;
}

/// The texts on screen that their widgets cut: each line names the widget,
/// the text, the width it has and the width the text needs with the
/// widget's own font.
QStringList clippedTexts(const QWidget *window)
{
    QStringList clipped;
    const auto check = [&clipped](const QWidget *widget, const QString &text, int have, int need) {
        // One pixel is the rounding of the metrics (a row's "*" shows whole
        // one pixel "short"); a cut text lacks far more.
        if (!text.trimmed().isEmpty() && have + 1 < need)
            clipped.append(QStringLiteral("%1 \"%2\": %3 < %4").arg(describe(widget), text).arg(have).arg(need));
    };
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        if (!onScreen(widget, window))
            continue;
        const QFontMetrics metrics = widget->fontMetrics();
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            if (label->wordWrap())
                continue;
            if (Qt::mightBeRichText(label->text())) {
                QTextDocument document;
                document.setDefaultFont(label->font());
                document.setHtml(label->text());
                check(label, document.toPlainText(), label->contentsRect().width(), int(document.idealWidth()));
            } else {
                // Measured as the label draws it: with its tabs expanded.
                const int flags = int(label->alignment()) | Qt::TextExpandTabs | Qt::TextSingleLine;
                check(label, label->text(), label->contentsRect().width(),
                      metrics.boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), flags, label->text()).width());
            }
        } else if (const auto *box = qobject_cast<const QCheckBox *>(widget)) {
            const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box)
                                  + box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
            check(box, box->text(), box->width(), indicator + metrics.horizontalAdvance(box->text()));
        } else if (const auto *button = qobject_cast<const QPushButton *>(widget)) {
            // The picture is drawn at its own size when smaller than the icon size.
            const int icon = button->icon().isNull() ? 0 : button->icon().actualSize(button->iconSize()).width() + 4;
            check(button, button->text(), button->width(), icon + metrics.horizontalAdvance(button->text()));
        } else if (const auto *group = qobject_cast<const QGroupBox *>(widget)) {
            check(group, group->title(), group->width(), metrics.horizontalAdvance(group->title()));
        } else if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
            const int arrow = combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo);
            check(combo, combo->currentText(), combo->width() - arrow, metrics.horizontalAdvance(combo->currentText()));
        } else if (const auto *tree = qobject_cast<const QTreeWidget *>(widget)) {
            const int margin = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
            for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it) {
                const QTreeWidgetItem *item = *it;
                const QRect first = tree->visualItemRect(item);
                if (item->isHidden() || first.isEmpty() || !tree->viewport()->rect().intersects(first))
                    continue;
                for (int column = 0; column < tree->columnCount(); ++column) {
                    if (tree->itemWidget(const_cast<QTreeWidgetItem *>(item), column))
                        continue;
                    // The first column gives its branch indentation away.
                    int depth = tree->rootIsDecorated() ? 1 : 0;
                    for (const QTreeWidgetItem *up = item->parent(); up; up = up->parent())
                        ++depth;
                    const int have = tree->header()->sectionSize(column) - (column == 0 ? depth * tree->indentation() : 0);
                    const int icon = item->icon(column).isNull() ? 0 : tree->iconSize().width() + 4;
                    check(tree, item->text(column), have,
                          icon + margin + QFontMetrics(item->font(column)).horizontalAdvance(item->text(column)));
                }
            }
        } else if (const auto *table = qobject_cast<const QTableWidget *>(widget)) {
            const QHeaderView *header = table->horizontalHeader();
            for (int column = 0; column < table->columnCount(); ++column) {
                const QTableWidgetItem *item = table->horizontalHeaderItem(column);
                if (item)
                    check(table, item->text(), header->sectionSize(column),
                          header->fontMetrics().horizontalAdvance(item->text()));
            }
        }
    }
    return clipped;
}

/// The texts of \a view's chart (title, axis titles, tick labels, legend)
/// that the chart cut short with "...", each led by \a page.
QStringList cutChartTexts(const QtCharts::QChartView *view, const QString &page)
{
    QStringList cut;
    for (const QGraphicsItem *item : view->scene()->items()) {
        QString text;
        if (const auto *rich = dynamic_cast<const QGraphicsTextItem *>(item))
            text = rich->toPlainText();
        else if (const auto *simple = dynamic_cast<const QGraphicsSimpleTextItem *>(item))
            text = simple->text();
        if (item->isVisible() && (text.endsWith(QStringLiteral("...")) || text.contains(QChar(0x2026))))
            cut.append(page + QStringLiteral(" ") + view->objectName() + QStringLiteral(": \"") + text
                       + QLatin1Char('"'));
    }
    return cut;
}

/// A run of \a steps time steps as the solver logs them, with a time step,
/// run and clock times and residuals whose ticks need several digits; with
/// \a clockStep 0 every ClockTime is 0 s, as in a run shorter than a second.
QString runLog(int steps, const QString &pressureKey, double clockStep)
{
    QString text = QStringLiteral("Exec   : tiDlox\nStarting time loop\n\n");
    double time = 0;
    for (int i = 1; i <= steps; ++i) {
        const double deltaT = 0.00125 + 0.0004 * std::sin(i * 0.1);
        time += deltaT;
        text += QStringLiteral("Courant Number mean: 0.01 max: 0.2\ndeltaT = %1\nTime = %2\n\n").arg(deltaT).arg(time);
        text += QStringLiteral("%1  Solving for p_rgh, Initial residual = %2, Final residual = 1e-08, "
                               "No Iterations 5\n")
                    .arg(pressureKey)
                    .arg(0.00031 + 0.0002 * std::cos(i * 0.07));
        text += QStringLiteral("ExecutionTime = %1 s  ClockTime = %2 s\n\n").arg(12.5 * i).arg(clockStep * i);
    }
    return text + QStringLiteral("End\n");
}

/// The brightest grey level of the text of \a action in the open \a menu
/// (its icon column left out).
int textBrightness(const QImage &menu, const QMenu *menuWidget, QAction *action)
{
    const QRect area = menuWidget->actionGeometry(action).adjusted(36, 2, -2, -2);
    int brightest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            brightest = qMax(brightest, qGray(menu.pixel(x, y)));
    }
    return brightest;
}

/// How much a button's picture stands out from the bar behind it: the mean
/// grey-level difference of its pixels from the bar's colour.
double standsOut(const QImage &picture, QRgb background)
{
    double sum = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            sum += qAbs(qGray(picture.pixel(x, y)) - qGray(background));
    }
    return sum / (picture.width() * picture.height());
}

// The function objects of the run that wrote RunOutput (the Postprocess kit's).
QString runFunctions()
{
    return Functions;
}

} // namespace

class tst_MainTIDLOXLayout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pagesShowTheirTextsWhole_data();
    void pagesShowTheirTextsWhole();
    void chartsShowTheirTextsWhole_data();
    void chartsShowTheirTextsWhole();
    void probeChartsShowTheirTextsWhole_data();
    void probeChartsShowTheirTextsWhole();
    void splitterAboveTheLogMovesBothWays_data();
    void splitterAboveTheLogMovesBothWays();
    void logPaneFilledWhileHiddenShowsItsEnd();
    void disabledMenuEntriesLookDisabled();
    void disabledActionBarIconsLookDisabled();

private:
    /// A window of \a size, shown.
    bool makeWindow(const QSize &size);
    /// A new project made by clicks in the window, with a mesh boundary and
    /// patch roles so that the patch pages have rows.
    bool newProject();
    /// A solver log in the project whose charts need several digits per tick
    /// (its ClockTime \a clockStep more each step), and the chart rows opened.
    bool writeRunLog(double clockStep = 13.75);
    /// The point and line probes of a real run in the project, its water
    /// box, and the result rows opened; with \a gap, line1 lost its points
    /// from 0.2 to 0.7 m (as in a parallel run).
    bool writeProbeResults(bool gap = false);
    enum class Sight { Whole, Scrolled };
    /// What makes the charts of the page shown hard to read, each line led
    /// by \a page: a plot under 60 px, a text cut short and, with \a sight
    /// Whole, a chart not wholly in sight in the page's frame.
    QStringList unreadableCharts(const QString &page, Sight sight) const;
    /// Drags the separator above the log by \a by pixels (up when negative),
    /// with the mouse through the window system.
    void dragLogTop(int by);
    /// The texts the window cuts now, each line led by \a page; with
    /// TIDLOX_SCREENSHOT_DIR set, the screen is saved as \a page there too.
    QStringList look(const QString &page);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<FileChooserRecorder> files;
    std::unique_ptr<MainTIDLOX> window;
    Ui::MainTIDLOX *ui = nullptr;
};

void tst_MainTIDLOXLayout::init()
{
    // The preferences page shows the project's folder: made where a user's
    // would be, not as deep as this suite's own temporary folder in the
    // build tree, whose length says nothing of the page's layout.
    dir = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/tidlox-layout-XXXXXX"));
    QVERIFY(dir->isValid());
    messages = std::make_unique<MessageRecorder>();
    files = std::make_unique<FileChooserRecorder>();
}

void tst_MainTIDLOXLayout::cleanup()
{
    window.reset();
    files.reset();
    messages.reset();
    dir->setAutoRemove(!QTest::currentTestFailed());
    dir.reset();
}

bool tst_MainTIDLOXLayout::makeWindow(const QSize &size)
{
    window = Access::makeWindow(dir->filePath(QStringLiteral("recentProject.dat")));
    if (!window)
        return false;
    ui = Access::form(*window);
    window->resize(size);
    QCoreApplication::processEvents();
    return true;
}

bool tst_MainTIDLOXLayout::newProject()
{
    if (!Access::newProjectByClicks(*window, *files, dir->path(), QStringLiteral("flume")))
        return false;
    ProcessProject *project = Access::project(*window);
    if (!Access::writeBoundary(*project, Patches))
        return false;
    for (const QString &patch : Patches)
        project->mapBoundaryName.insert(patch, patch);
    return true;
}

bool tst_MainTIDLOXLayout::writeRunLog(double clockStep)
{
    ProcessProject *project = Access::project(*window);
    project->fvSolution->addUnwrittenBlocks({TypeNamesSolvers.p_rgh});
    if (project->fvSolution->save() != 0)
        return false;
    const QString key = residualLineKey(project->fvSolution->getTypeFvSolution(QStringLiteral("p_rgh")));
    if (key == QStringLiteral(":") || !GoldenFile::write(project->pathFileExecLog(), runLog(400, key, clockStep)))
        return false;
    for (QWidget *row : {ui->widgetPerformance, ui->widgetResiduals})
        row->setEnabled(true);
    return true;
}

bool tst_MainTIDLOXLayout::writeProbeResults(bool gap)
{
    ProcessProject *project = Access::project(*window);
    if (project->controlDict->createFile() != 0 || !GoldenFile::write(project->setFieldsDict->path(), waterBoxDict("0.5"))
        || project->setFieldsDict->load() != 0)
        return false;
    const QString controlDict = GoldenFile::read(project->controlDict->path())
                                    .replace(QRegularExpression("functions\\s*\\{\\s*\\}"), runFunctions());
    const QString postProcessing = project->pathPostProcessing();
    QDirIterator it(RunOutput, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = postProcessing + from.mid(RunOutput.size());
        if (!QDir().mkpath(QFileInfo(to).path()) || !QFile::copy(from, to))
            return false;
        if (gap && to.endsWith(QStringLiteral("/line1_alpha.water_p_rgh.xy"))) {
            QStringList kept;
            for (const QString &line : GoldenFile::read(to).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const double position = line.section(QLatin1Char('\t'), 0, 0).toDouble();
                if (position < 0.15 || position > 0.75)
                    kept.append(line);
            }
            if (!QFile::remove(to) || !GoldenFile::write(to, kept.join(QLatin1Char('\n')) + QLatin1Char('\n')))
                return false;
        }
    }
    if (!GoldenFile::write(project->controlDict->path(), controlDict) || project->controlDict->load() != 0)
        return false;
    for (QWidget *row : {ui->widgetPostPunProbes, ui->widgetPostLineProbes})
        row->setEnabled(true);
    return true;
}

QStringList tst_MainTIDLOXLayout::unreadableCharts(const QString &page, Sight sight) const
{
    QStringList unreadable;
    const QWidget *frame = ui->scrollInputData->viewport();
    for (const QtCharts::QChartView *view : ui->widgetInputData->findChildren<QtCharts::QChartView *>()) {
        const QString name = page + QStringLiteral(" ") + view->objectName();
        const QRectF plot = view->chart()->plotArea();
        if (plot.height() < 60)
            unreadable.append(QStringLiteral("%1: plot %2 high").arg(name).arg(plot.height()));
        const QRect shown(view->mapTo(frame, QPoint(0, 0)), view->size());
        if (sight == Sight::Whole && !frame->rect().contains(shown))
            unreadable.append(QStringLiteral("%1: at %2,%3 %4 x %5 in a frame of %6 x %7")
                                  .arg(name)
                                  .arg(shown.x())
                                  .arg(shown.y())
                                  .arg(shown.width())
                                  .arg(shown.height())
                                  .arg(frame->width())
                                  .arg(frame->height()));
        unreadable += cutChartTexts(view, page);
    }
    return unreadable;
}

void tst_MainTIDLOXLayout::dragLogTop(int by)
{
    // The separator is the gap between the log's top and what stands above it.
    const QRect log = ui->dockLog->geometry();
    int above = 0;
    for (const QWidget *upper : {window->centralWidget(), static_cast<QWidget *>(ui->dockOutput)}) {
        const QRect box = upper->geometry();
        if (box.left() <= log.center().x() && log.center().x() <= box.right() && box.bottom() < log.top())
            above = qMax(above, box.bottom());
    }
    const QPoint from(log.center().x(), (above + 1 + log.top()) / 2);
    // Through the window system, so that the moves carry the pressed button.
    QWindow *shown = window->windowHandle();
    QTest::mousePress(shown, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(shown, from + QPoint(0, by * step / 4));
    QTest::mouseRelease(shown, Qt::LeftButton, {}, from + QPoint(0, by));
    QCoreApplication::sendPostedEvents();
    QTest::qWait(50);
}

QStringList tst_MainTIDLOXLayout::look(const QString &page)
{
    // Pages, charts and the 3D view lay out and draw from the event loop; the
    // layout requests go first, as a 3D frame may hold the loop longer than
    // the wait.
    QCoreApplication::sendPostedEvents();
    QTest::qWait(50);
    QStringList clipped;
    for (const QString &line : clippedTexts(window.get()))
        clipped.append(page + QStringLiteral(": ") + line);
    const QString folder = qEnvironmentVariable("TIDLOX_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        // The screen, not the widgets: the 3D view is a window of its own.
        const QString size = QStringLiteral("%1x%2").arg(window->width()).arg(window->height());
        window->screen()->grabWindow(window->winId()).save(QDir(folder).filePath(size + "-" + page + ".png"));
    }
    return clipped;
}

void tst_MainTIDLOXLayout::pagesShowTheirTextsWhole_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    QTest::newRow("1366 x 768") << QSize(1366, 768);
}

// Every page of the workflow tree, the preferences page and the Simulation
// page in Parallel (whose rows were cut to "Descompos..."), with the log and
// the 3D view shown as a new project shows them.
void tst_MainTIDLOXLayout::pagesShowTheirTextsWhole()
{
    QFETCH(QSize, size);
    QVERIFY(makeWindow(size));
    QVERIFY(newProject());
    QCOMPARE(window->size(), size);
    QVERIFY(ui->dockLog->isVisible() && ui->dockOutput->isVisible());
    PanelFixture user(window.get(), ui);

    QStringList clipped = look(QStringLiteral("preferences"));
    // The rows that need results are opened all the same.
    for (QWidget *row : {ui->widgetPerformance, ui->widgetResiduals, ui->widgetPostPunProbes, ui->widgetPostLineProbes,
                         ui->widgetMangroves, static_cast<QWidget *>(ui->btnMangroves)})
        row->setEnabled(true);
    for (const QString &row : PageRows) {
        QVERIFY2(Access::clickRow(*window, row), qPrintable(row));
        if (row == QLatin1String("btnPrePunProbes") || row == QLatin1String("btnPreLineProbes"))
            QVERIFY(user.clickRowButton(QStringLiteral("Add Row")));
        clipped += look(row);
        if (row == QLatin1String("btnSimulation")) {
            QVERIFY(user.pickCombo(QStringLiteral("Execution Type"), QStringLiteral("Parallel")));
            clipped += look(row + QStringLiteral("-parallel"));
        }
    }
    for (const QString &line : clipped) qDebug().noquote() << line;
    QCOMPARE(clipped, QStringList());
}

void tst_MainTIDLOXLayout::chartsShowTheirTextsWhole_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("clockStep");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 13.75;
    QTest::newRow("1366 x 768") << QSize(1366, 768) << 13.75;
    // The run-time chart's title has a line more, saying why its points stand in a column.
    QTest::newRow("1366 x 768, every ClockTime 0 s") << QSize(1366, 768) << 0.0;
}

// The run charts beside both docks: at 1366 x 768 every tick read "..." and
// the axis titles were cut to "delta..." and "E...".
void tst_MainTIDLOXLayout::chartsShowTheirTextsWhole()
{
    QFETCH(QSize, size);
    QFETCH(double, clockStep);
    QVERIFY(makeWindow(size));
    QVERIFY(newProject());
    QVERIFY(ui->dockLog->isVisible() && ui->dockOutput->isVisible());
    QVERIFY(writeRunLog(clockStep));

    QStringList unreadable;
    int charts = 0;
    for (const QString &row : {QStringLiteral("btnPerformance"), QStringLiteral("btnResiduals")}) {
        QVERIFY2(Access::clickRow(*window, row), qPrintable(row));
        const auto views = [this] { return ui->widgetInputData->findChildren<QtCharts::QChartView *>(); };
        QTRY_VERIFY(!views().isEmpty());
        look(row);
        charts += views().size();
        unreadable += unreadableCharts(row, Sight::Whole);
    }
    QCOMPARE(charts, 3);
    for (const QString &line : unreadable) qDebug().noquote() << line;
    QCOMPARE(unreadable, QStringList());
}

void tst_MainTIDLOXLayout::probeChartsShowTheirTextsWhole_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("valueTitle");
    QTest::addColumn<bool>("gap"); // line1 lost points mid-line: its chart says so under its title
    for (const QSize &size : {QSize(1920, 1080), QSize(1366, 768)}) {
        const QString name = QStringLiteral("%1 x %2 ").arg(size.width()).arg(size.height());
        QTest::newRow(qPrintable(name + "velocity")) << size << "btnPostPunProbes" << "Velocity U" << "U (m/s)" << false;
        QTest::newRow(qPrintable(name + "pressure")) << size << "btnPostPunProbes" << "Pressure P" << "p (Pa)" << false;
        // The new project's 0 holds no filled water, so levels are measured
        // from the first one written: the longest value title there is.
        const QString sinceFirst = QStringLiteral("Surface change since t = 0.05 s (m)");
        QTest::newRow(qPrintable(name + "free surface"))
            << size << "btnPostLineProbes" << "FreeSurface" << sinceFirst << false;
        QTest::newRow(qPrintable(name + "free surface of a line with a gap"))
            << size << "btnPostLineProbes" << "FreeSurface" << sinceFirst << true;
    }
}

// The probe charts beside both docks, as opened and squeezed by a taller
// log: at 1366 x 768 the free surface's value axis title was cut to
// "Surface eleva...".
void tst_MainTIDLOXLayout::probeChartsShowTheirTextsWhole()
{
    QFETCH(QSize, size);
    QFETCH(QString, row);
    QFETCH(QString, field);
    QFETCH(QString, valueTitle);
    QFETCH(bool, gap);
    QVERIFY(makeWindow(size));
    QVERIFY(newProject());
    QVERIFY(ui->dockLog->isVisible() && ui->dockOutput->isVisible());
    QVERIFY(writeProbeResults(gap));
    PanelFixture user(window.get(), ui);
    QVERIFY(Access::clickRow(*window, row));
    QVERIFY(user.pickPageCombo(ObjectNames.cboFields, field));
    QVERIFY(user.clickCell(0, 0));
    const auto chart = [this] { return ui->widgetInputData->findChild<QtCharts::QChartView *>(); };
    QTRY_VERIFY(chart());
    look(row + QLatin1Char('-') + field);
    QStringList unreadable = unreadableCharts(row, Sight::Scrolled);
    // A taller log squeezes the chart to the least height it keeps.
    const int logBefore = ui->dockLog->height();
    dragLogTop(-200);
    QVERIFY(ui->dockLog->height() > logBefore);
    look(row + QLatin1Char('-') + field + QStringLiteral("-squeezed"));
    unreadable += unreadableCharts(row + QStringLiteral(" squeezed"), Sight::Scrolled);
    for (const QString &line : unreadable) qDebug().noquote() << line;
    QCOMPARE(unreadable, QStringList());
    QVERIFY2(ChartDump::laidOutTexts(chart()).contains(valueTitle), qPrintable(ChartDump::laidOutTexts(chart()).join('|')));
    QCOMPARE(chart()->chart()->title().contains(QStringLiteral("No point written from 0.1 to 0.8 m")), gap);
}

void tst_MainTIDLOXLayout::splitterAboveTheLogMovesBothWays_data()
{
    QTest::addColumn<QString>("row");
    QTest::newRow("tree page") << QStringLiteral("btnBlockMesh");
    QTest::newRow("table page") << QStringLiteral("btnFvSolution");
    QTest::newRow("chart page") << QStringLiteral("btnPerformance");
}

// At 1366 x 768 with both docks open, the Output dock's least height, its
// column of camera buttons and the chart page's own height held the
// separator above the log where it stood. Dragged with the mouse both ways,
// the log grows and shrinks, the widths stay, and a page left short scrolls
// rather than being cut, its charts still readable.
void tst_MainTIDLOXLayout::splitterAboveTheLogMovesBothWays()
{
    QFETCH(QString, row);
    QVERIFY(makeWindow(QSize(1366, 768)));
    QVERIFY(newProject());
    QVERIFY(writeRunLog());
    QVERIFY(ui->dockLog->isVisible() && ui->dockOutput->isVisible());
    QVERIFY2(Access::clickRow(*window, row), qPrintable(row));
    // A chart page puts its charts in place from the event loop.
    QTRY_VERIFY(row != QLatin1String("btnPerformance")
                || ui->widgetInputData->findChildren<QtCharts::QChartView *>().size() == 2);
    look(row);
    QVERIFY(window->windowHandle());

    const auto widths = [this] {
        return QStringLiteral("page frame %1, Output %2")
            .arg(ui->scrollInputData->width())
            .arg(ui->dockOutput->width());
    };
    const auto state = [this] {
        return QStringLiteral("log %1 high, page %2 of %3 high in a frame of %4")
            .arg(ui->dockLog->height())
            .arg(ui->widgetInputData->height())
            .arg(ui->widgetInputData->minimumSizeHint().height())
            .arg(ui->scrollInputData->viewport()->height());
    };

    const int logBefore = ui->dockLog->height();
    const QString widthsBefore = widths();
    dragLogTop(-120);
    QVERIFY2(ui->dockLog->height() >= logBefore + 100, qPrintable(state()));
    QCOMPARE(widths(), widthsBefore);
    QVERIFY2(ui->widgetInputData->height() >= ui->widgetInputData->minimumSizeHint().height(), qPrintable(state()));
    QCOMPARE(unreadableCharts(row, Sight::Scrolled).join(QLatin1Char('\n')), QString());

    const int logUp = ui->dockLog->height();
    dragLogTop(80);
    QVERIFY2(ui->dockLog->height() <= logUp - 60, qPrintable(state()));
    QCOMPARE(widths(), widthsBefore);
    QCOMPARE(window->size(), QSize(1366, 768));
}

// A step's output arrives while the pane is hidden, laid out for the width
// it had: shown in a smaller window, its long lines wrap anew and the text
// grows. It must still end on the last line, not where the old height put it.
void tst_MainTIDLOXLayout::logPaneFilledWhileHiddenShowsItsEnd()
{
    QVERIFY(makeWindow(QSize(1920, 1080)));
    QVERIFY(newProject());
    ui->actionOutput->setChecked(false);
    window->resize(1366, 768);
    QTest::qWait(50);
    QVERIFY(!ui->dockLog->isVisible());
    ProcessProject *project = Access::project(*window);
    QStringList lines;
    for (int i = 1; i <= 80; ++i)
        lines.append(QStringLiteral("Time = %1 ").arg(i) + QString(150, QLatin1Char('x')) + QStringLiteral(" end"));
    QVERIFY(GoldenFile::write(project->pathFileExecLog(), lines.join(QLatin1Char('\n')) + QLatin1Char('\n')));
    project->loadLog(ui->txtBrowserLog);

    ui->actionOutput->setChecked(true);
    QTest::qWait(50);
    const QScrollBar *bar = ui->txtBrowserLog->verticalScrollBar();
    QVERIFY(ui->dockLog->isVisible());
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
}

// The window's rule "color: white" drew disabled entries as white as the
// others; before any project, New, Load, the recent list, Save and Save All
// are disabled, Exit is not.
void tst_MainTIDLOXLayout::disabledMenuEntriesLookDisabled()
{
    QVERIFY(makeWindow(QSize(1366, 768)));
    auto *bar = window->findChild<QMenuBar *>();
    for (const char *name : {"menuFile", "menuEdit"}) {
        auto *menu = window->findChild<QMenu *>(QLatin1String(name));
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        const QImage shown = menu->grab().toImage();
        QStringList looks;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            const int brightness = textBrightness(shown, menu, action);
            const bool looksEnabled = brightness >= 200;
            const bool looksDisabled = brightness <= 150;
            looks.append(action->text() + (action->isEnabled() ? " enabled" : " disabled")
                         + (looksEnabled ? " looks enabled" : looksDisabled ? " looks disabled" : " looks unclear"));
        }
        menu->close();
        for (const QString &look : qAsConst(looks)) {
            const bool enabled = look.contains(QLatin1String(" enabled looks"));
            QVERIFY2(look.endsWith(enabled ? QLatin1String("looks enabled") : QLatin1String("looks disabled")),
                     qPrintable(look));
        }
    }
}

// Pale line icons on the dark bar looked the same enabled and disabled.
void tst_MainTIDLOXLayout::disabledActionBarIconsLookDisabled()
{
    QVERIFY(makeWindow(QSize(1920, 1080)));
    QVERIFY(newProject());
    const QRgb bar = window->palette().color(QPalette::Window).rgb();
    QStringList alike;
    const QList<QPushButton *> buttons = ui->dockWidgetBtns->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->icon().isNull() || !button->isVisible())
            continue;
        const bool wasEnabled = button->isEnabled();
        button->setEnabled(true);
        const double enabled = standsOut(button->grab().toImage(), bar);
        button->setEnabled(false);
        const double disabled = standsOut(button->grab().toImage(), bar);
        button->setEnabled(wasEnabled);
        if (disabled > 0.5 * enabled)
            alike.append(QStringLiteral("%1: %2 enabled, %3 disabled").arg(button->objectName()).arg(enabled).arg(disabled));
    }
    QCOMPARE(alike, QStringList());
}

QTEST_MAIN(tst_MainTIDLOXLayout)
#include "tst_MainTIDLOXLayout.moc"
