#pragma once

#include "MessageSink.h"
#include "Model.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Declared here without their headers: the class belongs to the core library,
// which has no widgets; the widget operations are defined in the widgets
// library (SupportFunctionsWidgets.cpp).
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
    /// MessageSink::choose under the program's name: the index of the choice
    /// taken (Enter takes \a defaultChoice, -1 Cancel), -1 for Cancel.
    int msgChoice(const QString &question, const QStringList &choices, int defaultChoice = 0) const;
    /// The question whether to save first: Save, Discard or Cancel.
    MessageSink::SaveChoice msgSaveQuestion(const QString &question) const;

    /// True when \a value lies outside [minimum, maximum]; the range error has then been shown.
    bool checkValue(double value, double minimum, double maximum) const;
    /// The range rule \a value breaks: "The value is out of range. (The value
    /// must be > minimum)" or "< maximum"; empty when it lies within. For
    /// \a whole numbers the bound named is the nearest refused one ("> 0"
    /// for a minimum of 1), so that the rule is exact.
    QString rangeRule(double value, double minimum, double maximum, bool whole = false) const;
    /// The same, where a bound is another row's value: a bound with a name
    /// is said by it ("The value must be below max X (2)"), a rule the user
    /// can follow where a bare "< 2" would seem arbitrary.
    QString rangeRule(double value, double minimum, double maximum, const QString &minimumName,
                      const QString &maximumName) const;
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
    /// Why \a folder, which is not there under that name, cannot be opened,
    /// naming it: gone, or named with bytes that are no UTF-8 text (shown as
    /// U+FFFD), which file names read here cannot hold.
    static QString missingFolderReason(const QString &folder);

    // --- save marks and widget effects: widgets library only (SupportFunctionsWidgets.cpp) ---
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
    /// Shows the parentless \a window centred over \a owner, kept on
    /// \a owner's screen: a window manager would put it in a screen corner,
    /// off a small main window on a large screen.
    void showCentredOver(QWidget *window, const QWidget *owner) const;


    // --- STL to OBJ conversion and bounds (SupportFunctionsStl.cpp) ---

    /// Reads \a folder/\a name.stl; when the model is usable, writes its OBJ twin
    /// \a folder/\a name.obj unless that file exists. Callers test isInitialized().
    Model convertSTLtoOBJ(const QString &folder, const QString &name) const;
    /// An STL file's name without its final ".stl" (my.reef.stl gives my.reef);
    /// a name without that extension is returned as it is.
    QString baseNameStl(const QString &fileName) const;
    /// The message of a refused STL name: \a fileName + " cannot be " + \a action + ...
    QString stlNameNotWord(const QString &fileName, const QString &action) const;
    /// Lowers each minimum and raises each maximum to the model's bounds where
    /// they reach further; a model without triangles changes nothing.
    void searchMaxMinSTL(Model model, double &xMin, double &xMax, double &yMin, double &yMax,
                         double &zMin, double &zMax) const;
};
