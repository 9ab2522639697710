// Charts, unsaved-edit marks and widget effects of SupportFunctions.

#include "SupportFunctions.h"

#include "LiveChart.h"
#include "SeriesDecimation.h"
#include "SharedConstants.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QtMath>
#include <QTreeWidget>
#include <QVector>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>

using namespace QtCharts;

namespace {

const QString MarkModified = Separator.blank + KeySave;
// A disabled icon keeps this share (percent) of its opacity.
constexpr int DisabledIconOpacity = 30;

bool canPlot(const QList<double> &x, const QList<double> &y)
{
    return x.size() == y.size() && x.size() >= 2;
}

/// The pixel columns a series of \a view is drawn on: those of its plot area,
/// or, before the chart is laid out, those of its screen, which no plot area
/// exceeds.
int drawingColumns(const QChartView *view)
{
    const qreal ratio = view->devicePixelRatioF();
    const qreal plotWidth = view->chart()->plotArea().width();
    if (plotWidth >= 1)
        return qCeil(plotWidth * ratio);
    const QScreen *screen = view->screen();
    return screen ? qCeil(screen->geometry().width() * ratio) : 4096;
}

/// A series of the points worth drawing on \a view (SeriesDecimation.h): a
/// long series keeps only the first, lowest, highest and last point of each
/// pixel column, so a redraw costs the same for 10^6 points as for a few
/// thousand. Points are joined by straight lines, long series and short: a
/// spline through them swings beyond the samples (residuals below zero).
QLineSeries *createSeries(const QChartView *view, const QString &name, const QList<double> &x,
                          const QList<double> &y)
{
    const QVector<QPointF> points =
        decimateForDrawing(QVector<double>::fromList(x), QVector<double>::fromList(y), drawingColumns(view));
    auto *series = new QLineSeries;
    series->setName(name);
    series->replace(points); // one update for all points instead of one per append
    return series;
}

QAbstractAxis *firstAxis(const QChart *chart, Qt::Orientation orientation)
{
    const QList<QAbstractAxis *> axes = chart->axes(orientation);
    return axes.isEmpty() ? nullptr : axes.first();
}

/// A series added to a chart that has axes is drawn against both of them: a
/// series without the horizontal axis would be stretched over its own x range
/// while the axis shows another one.
void attachAxes(QChart *chart, QLineSeries *series)
{
    if (QAbstractAxis *xAxis = firstAxis(chart, Qt::Horizontal))
        series->attachAxis(xAxis);
    if (QAbstractAxis *yAxis = firstAxis(chart, Qt::Vertical))
        series->attachAxis(yAxis);
}

void addSeries(QChartView *view, const QString &name, const QList<double> &x, const QList<double> &y)
{
    QLineSeries *series = createSeries(view, name, x, y);
    view->chart()->addSeries(series);
    attachAxes(view->chart(), series);
}

QChartView *chartViewOf(QWidget *view)
{
    auto *chartView = qobject_cast<QChartView *>(view);
    return chartView && chartView->chart() ? chartView : nullptr;
}

} // namespace

QChartView *SupportFunctions::plot2D(const QString &seriesName, const QString &title, const QList<double> &x,
                                     double xMinimum, double xMaximum, const QString &xTitle, const QList<double> &y,
                                     double yMinimum, double yMaximum, const QString &yTitle) const
{
    if (!canPlot(x, y))
        return nullptr;
    QChartView *view = LiveChart::createView(seriesName, title, xTitle, yTitle);
    addSeries(view, seriesName, x, y);
    showRanges(view->chart(), xMinimum, xMaximum, yMinimum, yMaximum);
    return view;
}

void SupportFunctions::plot2DHoldOn(QWidget *view, const QString &seriesName, const QList<double> &x,
                                    const QList<double> &y) const
{
    QChartView *chartView = chartViewOf(view);
    if (!chartView || !canPlot(x, y))
        return;
    addSeries(chartView, seriesName, x, y);
    chartView->chart()->legend()->show();
}

void SupportFunctions::updatePlot2D(QWidget *view, const QString &seriesName, const QList<double> &x,
                                    double xMinimum, double xMaximum, const QList<double> &y, double yMinimum,
                                    double yMaximum) const
{
    QChartView *chartView = chartViewOf(view);
    if (!chartView || !canPlot(x, y))
        return;
    chartView->chart()->removeAllSeries();
    addSeries(chartView, seriesName, x, y);
    showRanges(chartView->chart(), xMinimum, xMaximum, yMinimum, yMaximum);
}

void SupportFunctions::showRanges(QChart *chart, double xMinimum, double xMaximum, double yMinimum,
                                  double yMaximum) const
{
    updateAxis(firstAxis(chart, Qt::Horizontal), xMinimum, xMaximum, QString());
    // A bound of 0 is padded like the others (the pad is always 0.0005).
    const auto [from, to] = LiveChart::paddedRange(yMinimum, yMaximum);
    updateAxis(firstAxis(chart, Qt::Vertical), from, to, QString());
}

void SupportFunctions::updateAxis(QAbstractAxis *axis, double minimum, double maximum, const QString &title) const
{
    if (!axis)
        return;
    axis->setRange(minimum, maximum);
    if (!title.isEmpty())
        axis->setTitleText(title);
}

void SupportFunctions::changeIconSave(bool saveChanged, bool saveAllChanged, QWidget *widget) const
{
    if (!widget)
        return;
    const QList<QPushButton *> buttons = widget->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->objectName() == QLatin1String("btnSave")) {
            setIconDimmedWhenDisabled(button, QIcon(saveChanged ? QStringLiteral(":/Resources/SaveChange.png")
                                                                : QStringLiteral(":/Resources/Save.png")));
            button->setAccessibleName(saveChanged ? AccessibleName.change : AccessibleName.save);
        } else if (button->objectName() == QLatin1String("btnSaveAll")) {
            setIconDimmedWhenDisabled(button, QIcon(saveAllChanged ? QStringLiteral(":/Resources/SaveAllChange.png")
                                                                   : QStringLiteral(":/Resources/SaveAll.png")));
            button->setAccessibleName(saveAllChanged ? AccessibleName.changeAll : AccessibleName.saveAll);
        }
    }
}

void SupportFunctions::setIconDimmedWhenDisabled(QAbstractButton *button, const QIcon &icon) const
{
    if (!button)
        return;
    QIcon shown = icon;
    // Both sizes, so a screen scaled by two draws a sharp disabled icon too.
    for (const QSize &size : {button->iconSize(), button->iconSize() * 2}) {
        QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull())
            continue;
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int grey = qGray(line[x]);
                line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * DisabledIconOpacity / 100);
            }
        }
        shown.addPixmap(QPixmap::fromImage(image), QIcon::Disabled);
    }
    button->setIcon(shown);
}

namespace {

QString markedText(QString text, bool modified)
{
    if (!modified)
        return text.remove(MarkModified);
    if (!text.contains(KeySave))
        text += MarkModified;
    return text;
}

} // namespace

void SupportFunctions::setTextPanelModify(QPushButton *button, bool modified, QWidget *widget) const
{
    if (!button)
        return;
    button->setText(markedText(button->text(), modified));
    changeIconSave(modified, true, widget);
}

void SupportFunctions::setTextPanelModify(QCheckBox *check, bool modified, QWidget *widget) const
{
    if (!check)
        return;
    check->setText(markedText(check->text(), modified));
    changeIconSave(modified, true, widget);
}

void SupportFunctions::effectAccordionWidget(bool show, QWidget *widget, const QString &direction,
                                             int duration) const
{
    if (!show || !widget)
        return;
    const QSize end = widget->sizeHint();
    QSize start = end;
    if (direction == EffectAccordionValues.vert)
        start.setHeight(0);
    else if (direction == EffectAccordionValues.horz)
        start.setWidth(0);
    auto *animation = new QPropertyAnimation(widget, "size", widget);
    animation->setDuration(duration);
    animation->setStartValue(start);
    animation->setEndValue(end);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QString SupportFunctions::setImgLbl(const QString &path, int width, bool centred) const
{
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
                          "\"http://www.w3.org/TR/REC-html40/strict.dtd\">"
                          "<html><head><meta name=\"qrichtext\" content=\"1\" />"
                          "<style type=\"text/css\">p, li { white-space: pre-wrap; }</style></head>"
                          "<body style=\" font-family:'Ubuntu'; font-size:11pt; font-weight:400; "
                          "font-style:normal;\">")
        + QStringLiteral("<p") + (centred ? QStringLiteral(" align=\"center\"") : QString())
        + QStringLiteral(" style=\" margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; "
                         "-qt-block-indent:0; text-indent:0px;\">")
        + QStringLiteral("<img src=\"") + path + QStringLiteral("\" width=\"") + QString::number(width)
        + QStringLiteral("\" /></p></body></html>");
}

void SupportFunctions::resizeExpandQtree(QTreeWidget *tree, bool expand) const
{
    if (!tree)
        return;
    if (expand)
        tree->expandAll();
    for (int column = 0; column < tree->columnCount(); ++column)
        tree->resizeColumnToContents(column);
}
