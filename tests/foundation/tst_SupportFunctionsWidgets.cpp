#include "SharedConstants.h"
#include "SupportFunctions.h"

#include <QCheckBox>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtMath>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QSplineSeries>
#include <QtCharts/QValueAxis>
#include <QtTest>

#include <memory>

using namespace QtCharts;

namespace {

QValueAxis *axisOf(const QChart *chart, Qt::Orientation orientation)
{
    const QList<QAbstractAxis *> axes = chart->axes(orientation);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis *>(axes.first());
}

/// "name: (x,y) (x,y) ..." for every series of the chart, in order; a series
/// drawn as a spline (which swings beyond its points) says so.
QString dumpSeries(const QChart *chart)
{
    QStringList all;
    for (QAbstractSeries *abstract : chart->series()) {
        if (qobject_cast<QSplineSeries *>(abstract)) {
            all.append(abstract->name() + QStringLiteral(": spline"));
            continue;
        }
        auto *series = qobject_cast<QLineSeries *>(abstract);
        QStringList points;
        for (const QPointF &p : series->pointsVector())
            points.append(QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y()));
        all.append(series->name() + QStringLiteral(": ") + points.join(QLatin1Char(' ')));
    }
    return all.join(QLatin1Char('\n'));
}

QString rangeOf(const QValueAxis *axis)
{
    return QStringLiteral("%1..%2 \"%3\"").arg(axis->min()).arg(axis->max()).arg(axis->titleText());
}

QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(4, 4).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage resourceImage(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

/// The main form's two save buttons under one widget, with a page button beside them.
struct MainForm {
    QWidget widget;
    QPushButton *save = new QPushButton(&widget);
    QPushButton *saveAll = new QPushButton(&widget);
    QPushButton *page = new QPushButton(QStringLiteral("Mesh"), &widget);
    QPushButton *other = new QPushButton(&widget);
    MainForm()
    {
        save->setObjectName(QStringLiteral("btnSave"));
        saveAll->setObjectName(QStringLiteral("btnSaveAll"));
        other->setObjectName(QStringLiteral("btnSaveAs")); // only exact names are restyled
        other->setAccessibleName(QStringLiteral("untouched"));
    }
    QString state() const { return save->accessibleName() + QLatin1Char('/') + saveAll->accessibleName(); }
};

} // namespace

class tst_SupportFunctionsWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void plot2DRefusesUnusableLists_data();
    void plot2DRefusesUnusableLists();
    void plot2DBuildsTheChart();
    void plot2DPadsAZeroBound();
    void plot2DHoldOn();
    void updatePlot2D();
    void newSeriesFollowTheAxisRange();
    void longSeriesAreDrawnPerPixelColumn_data();
    void longSeriesAreDrawnPerPixelColumn();
    void changeIconSave_data();
    void changeIconSave();
    void setTextPanelModify_data();
    void setTextPanelModify();
    void setTextPanelModifyOnCheckBoxAndNulls();
    void effectAccordionWidget();
    void setImgLbl();
    void resizeExpandQtree();

private:
    SupportFunctions m_support;
};

void tst_SupportFunctionsWidgets::initTestCase()
{
    Q_INIT_RESOURCE(save_icons);
    QVERIFY(!resourceImage(":/Resources/Save.png").isNull());
}

void tst_SupportFunctionsWidgets::plot2DRefusesUnusableLists_data()
{
    QTest::addColumn<QList<double>>("x");
    QTest::addColumn<QList<double>>("y");

    QTest::newRow("one point") << QList<double>({1}) << QList<double>({2});
    QTest::newRow("no point") << QList<double>() << QList<double>();
    QTest::newRow("unequal lengths") << QList<double>({1, 2, 3}) << QList<double>({1, 2});
}

void tst_SupportFunctionsWidgets::plot2DRefusesUnusableLists()
{
    QFETCH(QList<double>, x);
    QFETCH(QList<double>, y);
    QVERIFY(!m_support.plot2D("U", "Probe", x, 0, 1, "t", y, 0, 1, "U"));

    // The same lists leave an existing chart exactly as it was.
    std::unique_ptr<QChartView> view(m_support.plot2D("p", "Probe", {0, 1}, 0, 1, "t", {5, 6}, 5, 6, "p"));
    m_support.plot2DHoldOn(view.get(), "q", x, y);
    m_support.updatePlot2D(view.get(), "r", x, 0, 9, y, 0, 9);
    QCOMPARE(dumpSeries(view->chart()), QStringLiteral("p: (0,5) (1,6)"));
    QCOMPARE(rangeOf(axisOf(view->chart(), Qt::Horizontal)), QStringLiteral("0..1 \"t\""));
    m_support.plot2DHoldOn(nullptr, "q", {0, 1}, {0, 1});
    m_support.updatePlot2D(nullptr, "q", {0, 1}, 0, 1, {0, 1}, 0, 1);
}

void tst_SupportFunctionsWidgets::plot2DBuildsTheChart()
{
    std::unique_ptr<QChartView> view(
        m_support.plot2D("deltaT", "Time step", {0, 0.5, 1}, 0, 1, "", {1, 1.5, 2}, 1, 2, "deltaT [s]"));
    QVERIFY(view);
    QVERIFY(!view->parent());
    QCOMPARE(view->objectName(), QStringLiteral("ResultSeriedeltaT"));
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QVERIFY(view->renderHints().testFlag(QPainter::HighQualityAntialiasing));
    QT_WARNING_POP
    QChart *chart = view->chart();
    QCOMPARE(chart->title(), QStringLiteral("Time step"));
    QVERIFY(!chart->legend()->isVisible());
    QCOMPARE(dumpSeries(chart), QStringLiteral("deltaT: (0,1) (0.5,1.5) (1,2)"));
    // An empty x title leaves the axis without one; y is padded by 0.0005 on both sides.
    QCOMPARE(rangeOf(axisOf(chart, Qt::Horizontal)), QStringLiteral("0..1 \"\""));
    QCOMPARE(rangeOf(axisOf(chart, Qt::Vertical)), QStringLiteral("0.9995..2.0005 \"deltaT [s]\""));
    QVERIFY(chart->series().first()->attachedAxes().contains(axisOf(chart, Qt::Vertical)));
}

void tst_SupportFunctionsWidgets::plot2DPadsAZeroBound()
{
    // A bound of exactly 0 is padded like any other, never turned into a range of not-a-number.
    std::unique_ptr<QChartView> view(m_support.plot2D("a", "", {0, 1}, 0, 1, "t", {0, 0}, 0, 0, "alpha"));
    QCOMPARE(rangeOf(axisOf(view->chart(), Qt::Vertical)), QStringLiteral("-0.0005..0.0005 \"alpha\""));
    m_support.updatePlot2D(view.get(), "a", {0, 2}, 0, 2, {0, -1}, -1, 0);
    QCOMPARE(rangeOf(axisOf(view->chart(), Qt::Vertical)), QStringLiteral("-1.0005..0.0005 \"alpha\""));
    // Samples on one side of zero keep the axis there: residuals never show below zero.
    m_support.updatePlot2D(view.get(), "a", {0, 2}, 0, 2, {1e-6, 1e-3}, 1e-6, 1e-3);
    QCOMPARE(rangeOf(axisOf(view->chart(), Qt::Vertical)), QStringLiteral("0..0.0015 \"alpha\""));
    m_support.updatePlot2D(view.get(), "a", {0, 2}, 0, 2, {-1e-3, -1e-6}, -1e-3, -1e-6);
    QCOMPARE(rangeOf(axisOf(view->chart(), Qt::Vertical)), QStringLiteral("-0.0015..0 \"alpha\""));
}

void tst_SupportFunctionsWidgets::plot2DHoldOn()
{
    std::unique_ptr<QChartView> view(m_support.plot2D("probe0", "U", {0, 1}, 0, 1, "t", {2, 3}, 2, 3, "U"));
    m_support.plot2DHoldOn(view.get(), "probe1", {0, 1}, {4, 5});
    QChart *chart = view->chart();
    QCOMPARE(dumpSeries(chart), QStringLiteral("probe0: (0,2) (1,3)\nprobe1: (0,4) (1,5)"));
    QVERIFY(chart->legend()->isVisible());
    QCOMPARE(rangeOf(axisOf(chart, Qt::Vertical)), QStringLiteral("1.9995..3.0005 \"U\"")); // ranges stay
    QVERIFY(chart->series().last()->attachedAxes().contains(axisOf(chart, Qt::Vertical)));
}

void tst_SupportFunctionsWidgets::updatePlot2D()
{
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    QChartView *view = m_support.plot2D("Ux", "Residuals", {0, 1}, 0, 1, "Time [s]", {1, 2}, 1, 2, "Residual");
    layout->addWidget(view);
    m_support.plot2DHoldOn(view, "Uy", {0, 1}, {3, 4});

    // The panels find the view again by name and hand it back as a plain widget.
    QWidget *found = page.findChild<QWidget *>("ResultSerieUx");
    QCOMPARE(found, view);
    m_support.updatePlot2D(found, "Ux", {0, 1, 2, 3}, 0, 3, {0.1, 0.2, 0.05, 0.01}, 0.01, 0.2);
    QChart *chart = view->chart();
    QCOMPARE(dumpSeries(chart), QStringLiteral("Ux: (0,0.1) (1,0.2) (2,0.05) (3,0.01)"));
    QCOMPARE(rangeOf(axisOf(chart, Qt::Horizontal)), QStringLiteral("0..3 \"Time [s]\""));
    QCOMPARE(rangeOf(axisOf(chart, Qt::Vertical)), QStringLiteral("0.0095..0.2005 \"Residual\""));
    QVERIFY(chart->legend()->isVisible()); // untouched
}

void tst_SupportFunctionsWidgets::newSeriesFollowTheAxisRange()
{
    // Data reaching x = 1 on an axis set to 0..10 must end at a tenth of the
    // plot width; a series left off the horizontal axis would end at its right edge.
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    QChartView *view = m_support.plot2D("p0", "p", {0, 10}, 0, 10, "t", {0, 1}, 0, 1, "p");
    layout->addWidget(view);
    page.resize(500, 400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QChart *chart = view->chart();
    const auto fractionOfWidth = [chart](QAbstractSeries *series) {
        const QRectF area = chart->plotArea();
        return (chart->mapToPosition(QPointF(1, 1), series).x() - area.left()) / area.width();
    };

    m_support.plot2DHoldOn(view, "p1", {0, 1}, {0, 1});
    QTRY_VERIFY(chart->plotArea().width() > 0);
    QVERIFY(qAbs(fractionOfWidth(chart->series().last()) - 0.1) < 0.01);

    m_support.updatePlot2D(view, "p0", {0, 1}, 0, 10, {0, 1}, 0, 1);
    QVERIFY(qAbs(fractionOfWidth(chart->series().first()) - 0.1) < 0.01);
    QCOMPARE(chart->series().first()->attachedAxes().size(), 2);
}

void tst_SupportFunctionsWidgets::longSeriesAreDrawnPerPixelColumn_data()
{
    QTest::addColumn<bool>("added");
    QTest::newRow("series replaced") << false;
    QTest::newRow("series added") << true;
}

// 200,000 noisy samples with one spike up and one down on a plot about 500
// pixels wide: the chart receives at most four points per pixel column of its
// plot area, not of the screen, as straight segments, and the two lone
// samples, the first and the last stay.
void tst_SupportFunctionsWidgets::longSeriesAreDrawnPerPixelColumn()
{
    QFETCH(bool, added);
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    QChartView *view = m_support.plot2D("p_rgh", "Residuals", {0, 1}, 0, 1, "t", {0, 1}, 0, 1, "r");
    layout->addWidget(view);
    page.resize(560, 400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QChart *chart = view->chart();
    QTRY_VERIFY(chart->plotArea().width() > 100);

    const int count = 200000;
    QList<double> x;
    QList<double> y;
    for (int i = 0; i < count; ++i) {
        x.append(i * 0.001);
        y.append(0.5 + ((i * 7919) % 101) * 0.001);
    }
    y[123457] = 9.0;
    y[54321] = -9.0;
    if (added)
        m_support.plot2DHoldOn(view, "Ux", x, y);
    else
        m_support.updatePlot2D(view, "p_rgh", x, 0, x.last(), y, -9, 9);

    auto *series = qobject_cast<QLineSeries *>(chart->series().last());
    QVERIFY(series);
    QVERIFY(!qobject_cast<QSplineSeries *>(series));
    QCOMPARE(series->attachedAxes().size(), 2);
    const QVector<QPointF> points = series->pointsVector();
    const int columns = qCeil(chart->plotArea().width() * view->devicePixelRatioF());
    QVERIFY2(points.size() <= 4 * columns && points.size() > columns,
             qPrintable(QStringLiteral("%1 points on %2 columns").arg(points.size()).arg(columns)));
    QVERIFY(points.contains(QPointF(x[123457], 9.0)));
    QVERIFY(points.contains(QPointF(x[54321], -9.0)));
    QCOMPARE(points.first(), QPointF(x.first(), y.first()));
    QCOMPARE(points.last(), QPointF(x.last(), y.last()));
}

void tst_SupportFunctionsWidgets::changeIconSave_data()
{
    QTest::addColumn<bool>("saveChanged");
    QTest::addColumn<bool>("saveAllChanged");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("saveIcon");
    QTest::addColumn<QString>("saveAllIcon");

    QTest::newRow("both changed") << true << true << "Change/ChangeAll" << ":/Resources/SaveChange.png"
                                  << ":/Resources/SaveAllChange.png";
    QTest::newRow("page saved") << false << true << "Save/ChangeAll" << ":/Resources/Save.png"
                                << ":/Resources/SaveAllChange.png";
    QTest::newRow("all saved") << false << false << "Save/SaveAll" << ":/Resources/Save.png"
                               << ":/Resources/SaveAll.png";
}

void tst_SupportFunctionsWidgets::changeIconSave()
{
    QFETCH(bool, saveChanged);
    QFETCH(bool, saveAllChanged);
    QFETCH(QString, state);
    QFETCH(QString, saveIcon);
    QFETCH(QString, saveAllIcon);

    MainForm form;
    m_support.changeIconSave(saveChanged, saveAllChanged, &form.widget);
    QCOMPARE(form.state(), state);
    QCOMPARE(iconImage(form.save->icon()), resourceImage(saveIcon));
    QCOMPARE(iconImage(form.saveAll->icon()), resourceImage(saveAllIcon));
    QCOMPARE(form.other->accessibleName(), QStringLiteral("untouched"));
    QVERIFY(form.other->icon().isNull());

    MainForm untouched;
    m_support.changeIconSave(saveChanged, saveAllChanged, nullptr);
    QCOMPARE(untouched.state(), QStringLiteral("/"));
}

void tst_SupportFunctionsWidgets::setTextPanelModify_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<bool>>("calls");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("state");

    QTest::newRow("marked once") << "Mesh" << QList<bool>({true}) << "Mesh *" << "Change/ChangeAll";
    QTest::newRow("marked twice") << "Mesh" << QList<bool>({true, true}) << "Mesh *" << "Change/ChangeAll";
    QTest::newRow("marked then cleared") << "Mesh" << QList<bool>({true, false}) << "Mesh" << "Save/ChangeAll";
    QTest::newRow("star inside the text") << "a*b" << QList<bool>({true}) << "a*b" << "Change/ChangeAll";
    QTest::newRow("cleared everywhere") << "Mesh * x *" << QList<bool>({false}) << "Mesh x" << "Save/ChangeAll";
}

void tst_SupportFunctionsWidgets::setTextPanelModify()
{
    QFETCH(QString, text);
    QFETCH(QList<bool>, calls);
    QFETCH(QString, expected);
    QFETCH(QString, state);

    MainForm form;
    form.page->setText(text);
    for (bool modified : calls)
        m_support.setTextPanelModify(form.page, modified, &form.widget);
    QCOMPARE(form.page->text(), expected);
    QCOMPARE(form.state(), state);
    // Save All always shows its changed state after a page mark changes.
    QCOMPARE(iconImage(form.saveAll->icon()), resourceImage(":/Resources/SaveAllChange.png"));
}

void tst_SupportFunctionsWidgets::setTextPanelModifyOnCheckBoxAndNulls()
{
    MainForm form;
    QCheckBox check(QStringLiteral("Probes"));
    m_support.setTextPanelModify(&check, true, &form.widget);
    QCOMPARE(check.text(), QStringLiteral("Probes *"));
    QCOMPARE(form.state(), QStringLiteral("Change/ChangeAll"));
    m_support.setTextPanelModify(&check, false, &form.widget);
    QCOMPARE(check.text(), QStringLiteral("Probes"));
    QCOMPARE(form.state(), QStringLiteral("Save/ChangeAll"));

    // A null button changes nothing at all, not even the save buttons.
    MainForm fresh;
    m_support.setTextPanelModify(static_cast<QPushButton *>(nullptr), true, &fresh.widget);
    m_support.setTextPanelModify(static_cast<QCheckBox *>(nullptr), true, &fresh.widget);
    QCOMPARE(fresh.state(), QStringLiteral("/"));
}

void tst_SupportFunctionsWidgets::effectAccordionWidget()
{
    QWidget group;
    auto *layout = new QVBoxLayout(&group);
    layout->addWidget(new QLabel(QStringLiteral("a fairly long label text")));
    const QSize hint = group.sizeHint();

    m_support.effectAccordionWidget(false, &group, EffectAccordionValues.vert, 500);
    QVERIFY(group.findChildren<QPropertyAnimation *>().isEmpty());

    m_support.effectAccordionWidget(true, &group, EffectAccordionValues.horz, 10000);
    auto *horizontal = group.findChild<QPropertyAnimation *>();
    QVERIFY(horizontal);
    QCOMPARE(horizontal->state(), QAbstractAnimation::Running);
    QCOMPARE(horizontal->propertyName(), QByteArray("size"));
    QCOMPARE(horizontal->duration(), 10000);
    QCOMPARE(horizontal->startValue().toSize(), QSize(0, hint.height()));
    QCOMPARE(horizontal->endValue().toSize(), hint);
    horizontal->stop(); // deletes itself when stopped
    QTRY_VERIFY(group.findChildren<QPropertyAnimation *>().isEmpty());

    m_support.effectAccordionWidget(true, &group, EffectAccordionValues.vert, 20);
    auto *vertical = group.findChild<QPropertyAnimation *>();
    QCOMPARE(vertical->startValue().toSize(), QSize(hint.width(), 0));
    QTRY_VERIFY(group.findChildren<QPropertyAnimation *>().isEmpty());
    QCOMPARE(group.size(), hint);

    m_support.effectAccordionWidget(true, &group, QStringLiteral("Diagonal"), 10000);
    auto *other = group.findChild<QPropertyAnimation *>();
    QCOMPARE(other->startValue().toSize(), hint);
    other->stop();
}

void tst_SupportFunctionsWidgets::setImgLbl()
{
    const QString centred = m_support.setImgLbl(":/Resources/logo.png", 300, true);
    QCOMPARE(centred,
             QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
                            "\"http://www.w3.org/TR/REC-html40/strict.dtd\"><html><head>"
                            "<meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">"
                            "p, li { white-space: pre-wrap; }</style></head>"
                            "<body style=\" font-family:'Ubuntu'; font-size:11pt; font-weight:400; "
                            "font-style:normal;\"><p align=\"center\" style=\" margin-top:12px; "
                            "margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; "
                            "text-indent:0px;\"><img src=\":/Resources/logo.png\" width=\"300\" /></p>"
                            "</body></html>"));
    const QString left = m_support.setImgLbl(":/Resources/logo.png", 80, false);
    QVERIFY(!left.contains("align="));
    QVERIFY(left.contains("width=\"80\""));

    // A label really shows the picture: the rich text holds one image of that width.
    QLabel label(m_support.setImgLbl(":/Resources/Save.png", 40, true));
    QCOMPARE(label.textFormat(), Qt::AutoText);
    QVERIFY(Qt::mightBeRichText(label.text()));
    QTextDocument document;
    document.setHtml(label.text());
    QCOMPARE(document.toHtml().count("<img"), 1);
    QVERIFY(document.toHtml().contains("width=\"40\""));
}

void tst_SupportFunctionsWidgets::resizeExpandQtree()
{
    QTreeWidget tree;
    tree.setColumnCount(3);
    auto *top = new QTreeWidgetItem(&tree, {"a rather long parameter name", "m", "1"});
    new QTreeWidgetItem(top, {"child", "s", "a much much longer value text in the last column"});
    tree.resize(300, 200);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));

    tree.setColumnWidth(0, 10);
    m_support.resizeExpandQtree(&tree, false);
    QVERIFY(!top->isExpanded()); // collapsed rows stay collapsed
    QVERIFY(tree.columnWidth(0) > 10);
    const int collapsedWidth = tree.columnWidth(2);

    m_support.resizeExpandQtree(&tree, true);
    QVERIFY(top->isExpanded());
    QVERIFY(tree.columnWidth(2) > collapsedWidth); // the child's text now counts
    m_support.resizeExpandQtree(nullptr, true);
}

QTEST_MAIN(tst_SupportFunctionsWidgets)
#include "tst_SupportFunctionsWidgets.moc"
