#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>

/// Small stateless operations shared by every layer: the message boxes,
/// the range check, number and bracket tests, list sorting, run-log time
/// and project-folder checks. Each holder keeps its own instance by value.
class SupportFunctions : public QObject
{
    Q_OBJECT

public:
    explicit SupportFunctions(QObject *parent = nullptr);

    // Message boxes, all titled "TIDLOX"; they go through MessageSink.
    bool msgBox(const QString &text, QMessageBox::Icon icon) const;
    void msgSuccess(const QString &message) const;
    void msgError(const QString &message) const;
    void msgWarning(const QString &message) const;
    bool msgQuestion(const QString &question) const;

    /// True when \a value lies outside [minimum, maximum]; the range error has then been shown.
    bool checkValue(double value, double minimum, double maximum) const;
    /// True when \a text matches the pattern of \a kind ("int", "double"); an empty kind always passes.
    bool textIsNumber(const QString &text, const QString &kind) const;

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

    QStringList searchPathInDirectory(const QString &namePart, const QString &root) const;
    QString existFileProject(const QString &path) const;
    bool isDirValidProject(const QString &folder) const;

    // --- charts, save marks and widget effects (SupportFunctionsWidgets.cpp) ---

    // --- STL to OBJ conversion and bounds (SupportFunctionsStl.cpp) ---
};
