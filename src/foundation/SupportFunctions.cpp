/*
 * Provides the shared helpers of SupportFunctions: message boxes, range-rule texts, number and
 * bracket tests, sorting paired lists, reading the simulated time from run logs, searching folders
 * and checking project folders. The methods keep no state of their own, and every box goes through
 * MessageSink::current() under NameProgram. Checks that can fail are split in two: rangeRule and
 * notProjectReason build the text for the user without showing anything, while checkValue and
 * isDirValidProject show that text through msgError.
 */
#include "SupportFunctions.h"

#include "NumberText.h"
#include "SharedConstants.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

namespace {

// Visits every folder below \a root (symbolic links not followed) with its
// path and name until \a visit returns false.
void walkFolders(const QString &root, const std::function<bool(const QString &, const QString &)> &visit)
{
    // Directories only, skipping "." and "..", recursing through subfolders without following
    // symbolic links; the order of visits is the iterator's.
    QDirIterator it(root, QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!visit(path, it.fileName()))
            return;
    }
}

} // namespace

SupportFunctions::SupportFunctions(QObject *parent)
    : QObject(parent)
{
}

bool SupportFunctions::msgBox(const QString &text, MessageSink::Icon icon) const
{
    // The sink's answer is passed on, so for the Question icon the result is the user's yes or no.
    return MessageSink::current().show(NameProgram, text, icon);
}

void SupportFunctions::msgSuccess(const QString &message) const
{
    msgBox(KeysMsg.ok + QStringLiteral("!! ") + message, MessageSink::Information);
}

void SupportFunctions::msgError(const QString &message) const
{
    msgBox(KeysMsg.error + QStringLiteral("!! ") + message, MessageSink::Critical);
}

void SupportFunctions::msgWarning(const QString &message) const
{
    msgBox(KeysMsg.warning + QStringLiteral("!! ") + message, MessageSink::Warning);
}

bool SupportFunctions::msgQuestion(const QString &question) const
{
    return msgBox(question, MessageSink::Question);
}

int SupportFunctions::msgChoice(const QString &question, const QStringList &choices, int defaultChoice) const
{
    return MessageSink::current().choose(NameProgram, question, choices, defaultChoice);
}

MessageSink::SaveChoice SupportFunctions::msgSaveQuestion(const QString &question) const
{
    return MessageSink::current().askSave(NameProgram, question);
}

bool SupportFunctions::checkValue(double value, double minimum, double maximum) const
{
    // The result is inverted: true means the value broke its range and the error box has been
    // shown; an empty rule means nothing was shown.
    const QString rule = rangeRule(value, minimum, maximum);
    if (rule.isEmpty())
        return false;
    msgError(rule);
    return true;
}

QString SupportFunctions::rangeRule(double value, double minimum, double maximum, const QString &minimumName,
                                    const QString &maximumName) const
{
    // A bound that has a name is reported by that name. A value that breaks only an unnamed bound
    // falls through to the plain overload, so 5 against a maximum of 2 with an empty maximumName
    // gives "< 2". A NaN value fails every comparison and yields an empty rule.
    if (value < minimum && !minimumName.isEmpty())
        return QStringLiteral("The value is out of range. (The value must be above ") + minimumName
               + QStringLiteral(" (") + QString::number(minimum, 'g', 6) + QStringLiteral("))");
    if (value > maximum && !maximumName.isEmpty())
        return QStringLiteral("The value is out of range. (The value must be below ") + maximumName
               + QStringLiteral(" (") + QString::number(maximum, 'g', 6) + QStringLiteral("))");
    return rangeRule(value, minimum, maximum);
}

QString SupportFunctions::rangeRule(double value, double minimum, double maximum, bool whole) const
{
    QString bound;
    // For whole numbers the bound shown is the nearest refused integer. A minimum of 1 gives
    // ceil(1) - 1 = 0, so "> 0"; a minimum of 1.5 gives "> 1"; a maximum of 10 gives "< 11".
    if (value < minimum)
        bound = QStringLiteral("> ") + QString::number(whole ? std::ceil(minimum) - 1 : minimum, 'g', 6);
    else if (value > maximum)
        bound = QStringLiteral("< ") + QString::number(whole ? std::floor(maximum) + 1 : maximum, 'g', 6);
    else
        return QString();
    return QStringLiteral("The value is out of range. (The value must be ") + bound + QStringLiteral(")");
}

bool SupportFunctions::textIsNumber(const QString &text, const QString &kind) const
{
    if (kind.isEmpty())
        return true;
    // The decimal point is a literal "."; "1,5" or "1x5" are not numbers.
    static const QRegularExpression intPattern(QStringLiteral("\\A\\d*\\z"));
    // At least one digit is required after the optional point, so ".5" and "1e5" pass but "5."
    // fails. The int pattern also accepts the empty text.
    static const QRegularExpression doublePattern(
        QStringLiteral("\\A[-+]?[0-9]*\\.?[0-9]+([eE][-+]?[0-9]+)?\\z"));
    if (kind == NameVar.intKind)
        return intPattern.match(text).hasMatch();
    if (kind == NameVar.doubleKind)
        return doublePattern.match(text).hasMatch();
    // Any other kind is not a number.
    return false;
}

QString SupportFunctions::typedNumberText(const QString &typed) const
{
    // A refusal returns a null QString, so the caller can tell it apart from text that was
    // accepted.
    if (textIsNumber(typed, NameVar.doubleKind))
        return typed;
    const QString asFile = NumberText::typedAsFileText(typed);
    return textIsNumber(asFile, NameVar.doubleKind) ? asFile : QString();
}

QString SupportFunctions::getKeyStart(const QString &closing) const
{
    if (closing == QLatin1String(")"))
        return QStringLiteral("(");
    if (closing == QLatin1String("}"))
        return QStringLiteral("{");
    if (closing == QLatin1String("]"))
        return QStringLiteral("[");
    return QString();
}

QString SupportFunctions::getKeyEnd(const QString &opening) const
{
    if (opening == QLatin1String("("))
        return QStringLiteral(")");
    if (opening == QLatin1String("{"))
        return QStringLiteral("}");
    if (opening == QLatin1String("["))
        return QStringLiteral("]");
    return QString();
}

void SupportFunctions::deleteItemList(QStringList &list, const QString &text) const
{
    // Only the first equal entry is removed; further duplicates stay.
    list.removeOne(text);
}

bool SupportFunctions::valueIsDifferent(double a, double b) const
{
    // NaN makes the difference NaN, which is never equal to 0, so any NaN counts as different. So
    // does inf against inf, because inf - inf is NaN.
    return !(a - b == 0.0);
}

bool SupportFunctions::valueIsDifferent(int a, int b) const
{
    return a != b;
}

void SupportFunctions::sortLst(QList<double> &x, QList<double> &y) const
{
    // Runs on every chart refresh of long simulations: sort indices once
    // (stable, so the first occurrence of an x leads its run of equals)
    // instead of searching the unsorted list for every value.
    const int n = std::min(x.size(), y.size());
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    const auto less = [&x](int a, int b) {
        const double xa = x.at(a);
        const double xb = x.at(b);
        // Plain < is not a strict weak ordering once NaN is involved. Ranking every NaN after all
        // numbers, with two NaNs counted as equal, keeps std::stable_sort well defined.
        if (std::isnan(xa) || std::isnan(xb))
            return !std::isnan(xa) && std::isnan(xb); // a value that is not a number goes last
        return xa < xb;
    };
    std::stable_sort(order.begin(), order.end(), less);

    QList<double> sortedX;
    QList<double> sortedY;
    sortedX.reserve(n);
    sortedY.reserve(n);
    for (int k = 0; k < n; ++k) {
        const int index = order[static_cast<size_t>(k)];
        const double value = x.at(index);
        // Because the sort is stable, the first index of a run of equal x values comes first in
        // that run. For example, x {2, 1, 2} and y {a, b, c} give x {1, 2, 2} and y {b, a, a}. NaN
        // is never equal to itself, so each NaN keeps its own y.
        const bool sameAsPrevious = k > 0 && value == sortedX.last();
        sortedX.append(value);
        sortedY.append(sameAsPrevious ? sortedY.last() : y.at(index));
    }
    x = sortedX;
    y = sortedY;
}

QStringList SupportFunctions::sortLstStringByDouble(const QStringList &texts) const
{
    QList<double> values;
    values.reserve(texts.size());
    for (const QString &text : texts)
        values.append(text.toDouble());
    std::sort(values.begin(), values.end());
    QStringList sorted;
    sorted.reserve(values.size());
    for (double value : values)
        sorted.append(QString::number(value, 'g', 6));
    return sorted;
}

namespace {

const QString TimeLine = QStringLiteral("\nTime =");

// The number after the "Time =" line found at \a found (-1: none), or 0.
double timeOfLine(const QString &logText, int found)
{
    if (found < 0)
        return 0;
    // The + 1 skips the single character after "Time =". For "\nTime = 0.5\n" this reads "0.5".
    // Unreadable text gives 0, and a "Time =" at the very start of the log, with no newline before
    // it, is not found.
    const int from = found + TimeLine.size() + 1;
    int to = logText.indexOf(Separator.newLine, from);
    if (to < 0)
        to = logText.size();
    return logText.mid(from, to - from).toDouble();
}

} // namespace

double SupportFunctions::getCurrentTimeRun(const QString &logText) const
{
    return timeOfLine(logText, logText.indexOf(TimeLine));
}

double SupportFunctions::getLastTimeRun(const QString &logText) const
{
    return timeOfLine(logText, logText.lastIndexOf(TimeLine));
}

QStringList SupportFunctions::searchPathInDirectory(const QString &namePart, const QString &root) const
{
    QStringList found;
    // The match on the folder name is case-sensitive, and the walk is never stopped early.
    walkFolders(root, [&](const QString &path, const QString &name) {
        if (name.contains(namePart))
            found.append(path);
        return true;
    });
    return found;
}

QString SupportFunctions::existFileProject(const QString &path) const
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    // The suffix is the text after the last dot, and it must match Extension.foam exactly; a name
    // with no dot gives "." and is refused.
    if (QStringLiteral(".") + info.suffix() != Extension.foam) {
        msgError(UserMsg.notProject + Separator.newLine + path
                 + QStringLiteral(" is no project file: the name of a project file ends in \"") + Extension.foam
                 + QStringLiteral("\"."));
        return QString();
    }
    const QString folder = info.path();
    // Only the folder's existence is checked; the file itself may be absent.
    if (!QDir(folder).exists()) {
        msgError(UserMsg.folderNotExist + Separator.newLine + missingFolderReason(folder));
        return QString();
    }
    return folder;
}

QString SupportFunctions::missingFolderReason(const QString &folder)
{
    // Every byte that is no UTF-8 became U+FFFD on the way in: no such name exists.
    if (folder.contains(QChar::ReplacementCharacter))
        return QStringLiteral("The folder ") + folder
               + QStringLiteral(" cannot be opened: its name holds bytes that are no UTF-8 text (shown as \uFFFD), "
                                "and this program reads the names of files and folders as UTF-8. Rename the folder "
                                "(and any folder above it so named) with UTF-8 letters only, then open it again.");
    return QStringLiteral("The folder ") + folder + QStringLiteral(" does not exist.");
}

bool SupportFunctions::isDirValidProject(const QString &folder) const
{
    // Only a folder that can be loaded passes: "0.orig" directly inside it
    // ("constant" and "system" are made when missing). Case folders deeper
    // down belong to some other case.
    const QString reason = notProjectReason(folder);
    if (reason.isEmpty())
        return true;
    msgError(reason);
    return false;
}

QString SupportFunctions::notProjectReason(const QString &folder) const
{
    // No folder was chosen (the dialog was cancelled): nothing to name.
    if (folder.isEmpty())
        return UserMsg.notProject;
    // The reasons are tried in a fixed order: a "0.orig" directory accepts the folder at once.
    // After that come a missing folder, a file named like 0.orig, a case with "0" only, a case
    // with constant or system, and finally a folder that is no case at all.
    const QDir dir(folder);
    const QFileInfo orig(dir.filePath(NameFolder.zeroOrig));
    if (orig.isDir())
        return QString();
    QString why;
    if (!dir.exists()) {
        why = missingFolderReason(folder);
    } else if (orig.exists()) {
        why = orig.filePath() + QStringLiteral(" is a file; a project keeps its initial fields in a folder of "
                                               "that name.");
    } else if (QFileInfo(dir.filePath(QStringLiteral("0"))).isDir()) {
        why = folder + QStringLiteral(" is a case with a 0 folder but no 0.orig folder. A project keeps its "
                                      "initial fields in 0.orig and makes 0 from it: copy 0 to 0.orig, then "
                                      "open the folder again.");
    } else if (dir.exists(NameFolder.constant) || dir.exists(NameFolder.system)) {
        why = folder + QStringLiteral(" holds no 0.orig folder with the initial fields (alpha.water, U, p_rgh) "
                                      "that a project needs.");
    } else {
        why = folder + QStringLiteral(" is no OpenFOAM case: it holds none of the folders 0.orig, constant "
                                      "and system.");
    }
    return UserMsg.notProject + Separator.newLine + why;
}
