#pragma once

#include "MessageSink.h"
#include "Model.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Declared here without their headers: the class belongs to the core library,
// which has no widgets; the chart and widget operations are defined in the
// widgets library (SupportFunctionsWidgets.cpp).
namespace QtCharts {
class QAbstractAxis;
class QChart;
class QChartView;
} // namespace QtCharts
class QAbstractButton;
class QCheckBox;
class QIcon;
class QPushButton;
class QTreeWidget;
class QWidget;

/// Small stateless operations shared by every layer: the message boxes,
/// the range check, number and bracket tests, list sorting, run-log time
/// and project-folder checks. Each holder keeps its own instance by value.
class SupportFunctions : public QObject
{
    Q_OBJECT

public:
    explicit SupportFunctions(QObject *parent = nullptr);

    // Message boxes, all titled "TIDLOX"; they go through MessageSink.
    bool msgBox(const QString &text, MessageSink::Icon icon) const;
    void msgSuccess(const QString &message) const;
    void msgError(const QString &message) const;
    void msgWarning(const QString &message) const;
    bool msgQuestion(const QString &question) const;
    /// The question whether to save first: Save, Discard or Cancel.
    MessageSink::SaveChoice msgSaveQuestion(const QString &question) const;

    /// True when \a value lies outside [minimum, maximum]; the range error has then been shown.
    bool checkValue(double value, double minimum, double maximum) const;
    /// The range rule \a value breaks: "The value is out of range. (The value
    /// must be > minimum)" or "< maximum"; empty when it lies within. For
    /// \a whole numbers the bound named is the nearest refused one ("> 0"
    /// for a minimum of 1), so that the rule is exact.
    QString rangeRule(double value, double minimum, double maximum, bool whole = false) const;
    /// True when \a text matches the pattern of \a kind ("int", "double"); an empty kind always passes.
    bool textIsNumber(const QString &text, const QString &kind) const;
    /// What a number cell keeps of \a typed: the text itself when it passes
    /// textIsNumber(text, "double"); the file's form of a number typed in the
    /// user's own convention ("0.5" for "0,5" under a decimal comma); a null
    /// text for anything else, which the editor refuses. The one screen of
    /// typed numbers: trees, tables and line edits.
    QString typedNumberText(const QString &typed) const;

    QString getKeyStart(const QString &closing) const;
    QString getKeyEnd(const QString &opening) const;

    void deleteItemList(QStringList &list, const QString &text) const;
    bool valueIsDifferent(double a, double b) const;
    bool valueIsDifferent(int a, int b) const;

    /// Sorts \a x ascending and reorders \a y with it; equal x values all take
    /// the y of their first occurrence.
    void sortLst(QList<double> &x, QList<double> &y) const;
    QStringList sortLstStringByDouble(const QStringList &texts) const;
    /// The simulated time of the first "Time = " line of \a logText, or 0.
    double getCurrentTimeRun(const QString &logText) const;
    /// The simulated time of the last "Time = " line of \a logText, or 0: where
    /// the run the log tells of has got to.
    double getLastTimeRun(const QString &logText) const;

    QStringList searchPathInDirectory(const QString &namePart, const QString &root) const;
    /// The folder of the project file \a path; empty after an error box
    /// naming the file when it is no ".foam" file, or the folder when that is gone.
    QString existFileProject(const QString &path) const;
    /// True when \a folder holds "0.orig" directly; otherwise false after an
    /// error box naming the folder and what it lacks (see notProjectReason).
    bool isDirValidProject(const QString &folder) const;
    /// Why \a folder is not a project that can be opened, for the user: the
    /// folder and what it lacks (a case with "0" but no "0.orig", a folder
    /// that is no case). Empty when it is one.
    QString notProjectReason(const QString &folder) const;

    // --- charts, save marks and widget effects: widgets library only (SupportFunctionsWidgets.cpp) ---
    // A series longer than four points per pixel column of the plot is drawn
    // from the first, lowest, highest and last point of each column. Points
    // are joined by straight lines, which never leave the samples' range (a
    // spline would overshoot). A redraw then costs about the same for 10^6
    // points as for a few thousand. Charts that follow a run grow their series
    // through LiveChart instead of replacing them.

    /// A new parentless chart view "ResultSerie" + \a seriesName showing one
    /// series; null when the lists differ in length or hold fewer than two points.
    QtCharts::QChartView *plot2D(const QString &seriesName, const QString &title, const QList<double> &x,
                                 double xMinimum, double xMaximum, const QString &xTitle, const QList<double> &y,
                                 double yMinimum, double yMaximum, const QString &yTitle) const;
    /// Adds a further series to the chart of \a view (a chart view) and shows the legend.
    void plot2DHoldOn(QWidget *view, const QString &seriesName, const QList<double> &x,
                      const QList<double> &y) const;
    /// Replaces every series of the chart of \a view by one and resets both axis ranges.
    void updatePlot2D(QWidget *view, const QString &seriesName, const QList<double> &x, double xMinimum,
                      double xMaximum, const QList<double> &y, double yMinimum, double yMaximum) const;
    /// Sets the range; the title only when \a title is not empty.
    void updateAxis(QtCharts::QAbstractAxis *axis, double minimum, double maximum, const QString &title) const;
    /// Shows the changed or saved icon and accessible name on "btnSave" and "btnSaveAll" under \a widget.
    void changeIconSave(bool saveChanged, bool saveAllChanged, QWidget *widget) const;
    /// Gives \a button \a icon, drawn grey and faint while the button is
    /// disabled: the toolkit's own disabled look barely differs from pale
    /// line icons on a dark bar.
    void setIconDimmedWhenDisabled(QAbstractButton *button, const QIcon &icon) const;
    /// Adds or removes the " *" mark on the button, then updates the save icons.
    void setTextPanelModify(QPushButton *button, bool modified, QWidget *widget) const;
    void setTextPanelModify(QCheckBox *check, bool modified, QWidget *widget) const;
    /// Animates the widget open from zero height ("Vert") or width ("Horz").
    void effectAccordionWidget(bool show, QWidget *widget, const QString &direction, int duration) const;
    /// Rich text showing the image at \a path, \a width pixels wide.
    QString setImgLbl(const QString &path, int width, bool centred) const;
    void resizeExpandQtree(QTreeWidget *tree, bool expand) const;


    // --- STL to OBJ conversion and bounds (SupportFunctionsStl.cpp) ---

    /// Reads \a folder/\a name.stl; when the model is usable, writes its OBJ twin
    /// \a folder/\a name.obj unless that file exists. Callers test isInitialized().
    Model convertSTLtoOBJ(const QString &folder, const QString &name) const;
    /// An STL file's name without its final ".stl" (my.reef.stl gives my.reef);
    /// a name without that extension is returned as it is.
    QString baseNameStl(const QString &fileName) const;
    /// True when \a name names a file of one folder and nothing else: not
    /// empty, not "." or "..", without "/" or a zero character. A surface
    /// name read from a dictionary is joined to constant/triSurface only then.
    bool isPlainFileName(const QString &name) const;
    /// True when an STL file's base name can stand in a dictionary as one
    /// word: not empty, without blanks, quotes, ";", braces, brackets, "/"
    /// (comments), "$" and "#" (directives) or "=" (which the line reader strips).
    bool isStlNameWord(const QString &fileName) const;
    /// The message of a refused STL name: \a fileName + " cannot be " + \a action + ...
    QString stlNameNotWord(const QString &fileName, const QString &action) const;
    /// Lowers each minimum and raises each maximum to the model's bounds where
    /// they reach further; a model without triangles changes nothing.
    void searchMaxMinSTL(Model model, double &xMin, double &xMax, double &yMin, double &yMax,
                         double &zMin, double &zMax) const;

private:
    /// Sets both axis ranges of \a chart, the vertical one padded.
    void showRanges(QtCharts::QChart *chart, double xMinimum, double xMaximum, double yMinimum,
                    double yMaximum) const;
};
