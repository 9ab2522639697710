/*
 * Unit tests for the helpers in SupportFunctions that need no widgets: message boxes, range and
 * number checks, bracket pairing, list sorting, reading time values from run logs, folder search
 * and the checks that decide whether a path is a project. Each test creates a MessageRecorder
 * before it calls a helper. The recorder captures the boxes the helpers raise, with their title,
 * text and icon, and supplies queued answers to questions, so no dialog opens. Tests that touch
 * the disk build their trees inside a QTemporaryDir, which is removed when the test ends. Each
 * data function fills the rows that QFETCH reads in the test slot of the same name.
 */
#include "MessageRecorder.h"
#include "SupportFunctions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

// Registers the icon enum with the meta-type system so it can serve as a QTest data column and be
// read back through QFETCH.
Q_DECLARE_METATYPE(MessageSink::Icon)

namespace {

// Creates each relative path under root, with any missing intermediate folders, and stops at the
// first failure. An empty list returns true, and mkpath also reports success for a folder that
// already exists.
bool makeFolders(const QString &root, const QStringList &relative)
{
    for (const QString &folder : relative)
        if (!QDir(root).mkpath(folder))
            return false;
    return true;
}

} // namespace

class tst_SupportFunctions : public QObject
{
    Q_OBJECT

private slots:
    void messageBoxes_data();
    void messageBoxes();
    void questionAnswers();
    void checkValue_data();
    void checkValue();
    void textIsNumber_data();
    void textIsNumber();
    void bracketPairs_data();
    void bracketPairs();
    void deleteItemListRemovesFirstOnly();
    void valueIsDifferent();
    void sortLst_data();
    void sortLst();
    void sortLstStringByDouble();
    void getCurrentTimeRun_data();
    void getCurrentTimeRun();
    void searchPathInDirectory();
    void existFileProject_data();
    void existFileProject();
    void isDirValidProject_data();
    void isDirValidProject();
    void notProjectReasonWithoutFolder();

private:
    SupportFunctions m_support;
};

// Success, error and warning each put their own prefix before the message, and a question shows
// the message unchanged. Every row expects the same title and the matching icon.
void tst_SupportFunctions::messageBoxes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<MessageSink::Icon>("icon");

    QTest::newRow("success") << "success" << "OK!! Saved" << MessageSink::Information;
    QTest::newRow("error") << "error" << "ERROR!! Saved" << MessageSink::Critical;
    QTest::newRow("warning") << "warning" << "WARNING!! Saved" << MessageSink::Warning;
    QTest::newRow("question has no prefix") << "question" << "Saved" << MessageSink::Question;
}

void tst_SupportFunctions::messageBoxes()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(MessageSink::Icon, icon);

    // The recorder must exist before the helper is called, or the box is not captured.
    MessageRecorder recorder;
    const QString message = QStringLiteral("Saved");
    if (kind == QLatin1String("success"))
        m_support.msgSuccess(message);
    else if (kind == QLatin1String("error"))
        m_support.msgError(message);
    else if (kind == QLatin1String("warning"))
        m_support.msgWarning(message);
    else
        m_support.msgQuestion(message);

    // Each helper call shows exactly one box.
    QCOMPARE(recorder.boxes.size(), 1);
    QCOMPARE(recorder.boxes.first().title, QStringLiteral("TIDLOX"));
    QCOMPARE(recorder.boxes.first().text, text);
    QCOMPARE(recorder.boxes.first().icon, icon);
}

// Only a Yes to a question is true; a box that is not a question never is.
void tst_SupportFunctions::questionAnswers()
{
    MessageRecorder recorder;
    // Answers are used in order: the first question gets true and the second gets false.
    recorder.answers = {true, false};
    QVERIFY(m_support.msgQuestion(QStringLiteral("Are you sure?")));
    QVERIFY(!m_support.msgQuestion(QStringLiteral("Are you sure?")));
    QVERIFY(!m_support.msgQuestion(QStringLiteral("Are you sure?"))); // no answer queued: No
    recorder.answers = {true};
    // A box that is not a question returns false even with a true answer queued, and it leaves
    // that answer in the queue, as the size of 1 on the next line shows.
    QVERIFY(!m_support.msgBox(QStringLiteral("info"), MessageSink::Information));
    QCOMPARE(recorder.answers.size(), 1);
    // Four boxes in all: three questions and one information box.
    QCOMPARE(recorder.boxes.size(), 4);
}

void tst_SupportFunctions::checkValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    // A non-empty message means checkValue returns true, that is, it rejects the value and shows
    // this text in a critical box.
    QTest::addColumn<QString>("message"); // empty: accepted without a box

    // Bounds appear with six significant digits in g-style form, so 99999999 is shown as 1e+08 and
    // 1.23456789 as 1.23457.
    const QString prefix = QStringLiteral("ERROR!! The value is out of range. (The value must be ");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("below zero") << -1.0 << 0.0 << 99999999.0 << prefix + "> 0)";
    QTest::newRow("above limit written 1e+08") << 1.5e8 << 0.0 << 99999999.0 << prefix + "< 1e+08)";
    QTest::newRow("lower bound inclusive") << 0.0 << 0.0 << 10.0 << QString();
    QTest::newRow("upper bound inclusive") << 10.0 << 0.0 << 10.0 << QString();
    QTest::newRow("signed lower limit") << -1.0e9 << -99999999.0 << 99999999.0 << prefix + "> -1e+08)";
    QTest::newRow("six significant digits") << 1.0 << 1.23456789 << 5.0 << prefix + "> 1.23457)";
    QTest::newRow("small limit") << 0.0 << 0.0001 << 1.0 << prefix + "> 0.0001)";
    // With minimum 10 and maximum 0, the value 5 fails the lower test first, so the message names
    // 10 as the lower bound.
    QTest::newRow("minimum above maximum reports the lower bound") << 5.0 << 10.0 << 0.0 << prefix + "> 10)";
    // NaN is expected to pass without a box, because every comparison with NaN is false.
    QTest::newRow("not a number passes") << nan << 0.0 << 10.0 << QString();
}

void tst_SupportFunctions::checkValue()
{
    QFETCH(double, value);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(QString, message);

    MessageRecorder recorder;
    // The return value is true exactly when a box is expected, so it reports a rejection and not a
    // valid value.
    QCOMPARE(m_support.checkValue(value, minimum, maximum), !message.isEmpty());
    if (message.isEmpty()) {
        QVERIFY(recorder.boxes.isEmpty());
        return;
    }
    QCOMPARE(recorder.texts(), QStringList(message));
    QCOMPARE(recorder.boxes.first().icon, MessageSink::Critical);
}

void tst_SupportFunctions::textIsNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("number");

    // An empty kind accepts any text. "int" accepts digits only, and also the empty text. "double"
    // allows a sign and an exponent that has its own digits, needs a digit after any point, and
    // rejects blanks, commas and the empty text. Any other kind, including a different case, gives
    // false.
    QTest::newRow("no kind accepts letters") << "abc" << "" << true;
    QTest::newRow("int digits") << "120" << "int" << true;
    QTest::newRow("int empty") << "" << "int" << true;
    QTest::newRow("int minus") << "-1" << "int" << false;
    QTest::newRow("int point") << "1.5" << "int" << false;
    QTest::newRow("int blank") << "1 2" << "int" << false;
    QTest::newRow("double empty") << "" << "double" << false;
    QTest::newRow("double .5") << ".5" << "double" << true;
    QTest::newRow("double -2") << "-2" << "double" << true;
    QTest::newRow("double 3e-4") << "3e-4" << "double" << true;
    QTest::newRow("double 7.25") << "7.25" << "double" << true;
    QTest::newRow("double +1.5E+10") << "+1.5E+10" << "double" << true;
    QTest::newRow("double 5. needs a digit after the point") << "5." << "double" << false;
    QTest::newRow("double comma is no decimal point") << "1,5" << "double" << false;
    QTest::newRow("double letter is no decimal point") << "1x5" << "double" << false;
    QTest::newRow("double two points") << "1..5" << "double" << false;
    QTest::newRow("double bare exponent") << "1e" << "double" << false;
    QTest::newRow("double leading blank") << " 1" << "double" << false;
    QTest::newRow("double word") << "abc" << "double" << false;
    QTest::newRow("unknown kind") << "1" << "float" << false;
    QTest::newRow("kind is case-sensitive") << "1" << "Double" << false;
}

void tst_SupportFunctions::textIsNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, kind);
    QFETCH(bool, number);
    QCOMPARE(m_support.textIsNumber(text, kind), number);
}

void tst_SupportFunctions::bracketPairs_data()
{
    QTest::addColumn<QString>("bracket");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");

    // getKeyStart maps a closing bracket to its opener, and getKeyEnd maps an opener to its
    // closer. Each gives an empty string for the other side and for anything that is not one
    // bracket character.
    QTest::newRow("()") << "(" << "" << ")";
    QTest::newRow(")") << ")" << "(" << "";
    QTest::newRow("{") << "{" << "" << "}";
    QTest::newRow("}") << "}" << "{" << "";
    QTest::newRow("[") << "[" << "" << "]";
    QTest::newRow("]") << "]" << "[" << "";
    QTest::newRow("two characters") << "((" << "" << "";
    QTest::newRow("text") << "abc" << "" << "";
}

void tst_SupportFunctions::bracketPairs()
{
    QFETCH(QString, bracket);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QCOMPARE(m_support.getKeyStart(bracket), start);
    QCOMPARE(m_support.getKeyEnd(bracket), end);
}

void tst_SupportFunctions::deleteItemListRemovesFirstOnly()
{
    // Only the first exact, case-sensitive match is removed, and a missing item leaves the list
    // unchanged.
    QStringList list = {"a", "b", "a"};
    m_support.deleteItemList(list, QStringLiteral("a"));
    QCOMPARE(list, QStringList({"b", "a"}));
    m_support.deleteItemList(list, QStringLiteral("A"));
    QCOMPARE(list, QStringList({"b", "a"}));
}

void tst_SupportFunctions::valueIsDifferent()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QVERIFY(!m_support.valueIsDifferent(1.5, 1.5));
    // Equality is exact: 0.1 + 0.2 is not 0.3 in binary, and NaN never equals itself, so it counts
    // as different.
    QVERIFY(m_support.valueIsDifferent(0.1 + 0.2, 0.3)); // no tolerance
    QVERIFY(m_support.valueIsDifferent(nan, nan));
    QVERIFY(!m_support.valueIsDifferent(3, 3));
    QVERIFY(m_support.valueIsDifferent(3, 4));
}

void tst_SupportFunctions::sortLst_data()
{
    QTest::addColumn<QList<double>>("x");
    QTest::addColumn<QList<double>>("y");
    QTest::addColumn<QList<double>>("sortedX");
    QTest::addColumn<QList<double>>("sortedY");

    // x is sorted in ascending order and y is reordered with it. For equal x values, every copy
    // takes the y of the first such x in the input. In this row both 3s get 30, and 31 does not
    // appear in the result.
    QTest::newRow("equal x take the first y") << QList<double>{3, 1, 3} << QList<double>{30, 10, 31}
                                              << QList<double>{1, 3, 3} << QList<double>{10, 30, 30};
    QTest::newRow("reversed") << QList<double>{0.3, 0.2, 0.1} << QList<double>{3, 2, 1}
                              << QList<double>{0.1, 0.2, 0.3} << QList<double>{1, 2, 3};
    QTest::newRow("sorted stays") << QList<double>{0, 0.5, 1} << QList<double>{7, 8, 9}
                                  << QList<double>{0, 0.5, 1} << QList<double>{7, 8, 9};
    // The same rule applied to a restarted run: times 0.2 and 0.3 keep their first y values, 2 and
    // 3, and 20 and 30 are not kept.
    QTest::newRow("restarted run repeats times")
        << QList<double>{0.1, 0.2, 0.3, 0.2, 0.3, 0.4} << QList<double>{1, 2, 3, 20, 30, 40}
        << QList<double>{0.1, 0.2, 0.2, 0.3, 0.3, 0.4} << QList<double>{1, 2, 2, 3, 3, 40};
    QTest::newRow("empty") << QList<double>{} << QList<double>{} << QList<double>{} << QList<double>{};
}

void tst_SupportFunctions::sortLst()
{
    QFETCH(QList<double>, x);
    QFETCH(QList<double>, y);
    QFETCH(QList<double>, sortedX);
    QFETCH(QList<double>, sortedY);
    m_support.sortLst(x, y);
    QCOMPARE(x, sortedX);
    QCOMPARE(y, sortedY);
}

void tst_SupportFunctions::sortLstStringByDouble()
{
    // Each string is read as a number, with text that is not a number becoming 0. The values are
    // sorted in ascending order and written back with six significant digits, so 1.23456789 comes
    // back as 1.23457, 0.00001 as 1e-05, and duplicates stay.
    QCOMPARE(m_support.sortLstStringByDouble({"10", "2", "abc", "0.1"}), QStringList({"0", "0.1", "2", "10"}));
    QCOMPARE(m_support.sortLstStringByDouble({"1.23456789", "1e-05", "1", "1"}),
             QStringList({"1e-05", "1", "1", "1.23457"}));
}

void tst_SupportFunctions::getCurrentTimeRun_data()
{
    QTest::addColumn<QString>("log");
    QTest::addColumn<double>("time");
    QTest::addColumn<double>("lastTime");

    // A time line begins with "Time = " right after a line break, so a line at the very start or
    // one with leading blanks is not found. getCurrentTimeRun takes the first such value and
    // getLastTimeRun the last. Each gives 0 when there is no such line or its value is not a
    // number, even if another time line held one.
    QTest::newRow("no time line") << "Courant Number mean: 0\nExecutionTime = 1 s\n" << 0.0 << 0.0;
    QTest::newRow("time line at the very start is not seen") << "Time = 0.5\nCourant\n" << 0.0 << 0.0;
    QTest::newRow("first and last of three time lines")
        << "Starting\nTime = 0.05\nx\nTime = 0.1\nTime = 0.15\nEnd\n" << 0.05 << 0.15;
    QTest::newRow("last line without line break") << "Starting\nTime = 12.25" << 12.25 << 12.25;
    QTest::newRow("indented time is no time line") << "Starting\n Time = 3\n" << 0.0 << 0.0;
    QTest::newRow("not a number") << "Starting\nTime = abc\n" << 0.0 << 0.0;
    QTest::newRow("last one not a number") << "Starting\nTime = 2\nTime = abc\n" << 2.0 << 0.0;
}

void tst_SupportFunctions::getCurrentTimeRun()
{
    QFETCH(QString, log);
    QFETCH(double, time);
    QFETCH(double, lastTime);
    QCOMPARE(m_support.getCurrentTimeRun(log), time);
    QCOMPARE(m_support.getLastTimeRun(log), lastTime);
}

// Hidden folders are neither listed nor entered, symbolic links neither
// listed nor followed, the root itself is never a candidate.
void tst_SupportFunctions::searchPathInDirectory()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The root itself is named system, so a match on the root would show up in the result.
    const QString root = dir.path() + QStringLiteral("/system");
    // A match is a case-sensitive substring of a folder name: oldsystem and systems match and
    // System does not. The system folder under .hidden must not be found.
    QVERIFY(makeFolders(root, {"a/system", "b/oldsystem", "b/System", ".hidden/system", "c/d/systems"}));
    // One link leads to a folder that holds a match, and another has a matching name itself.
    // Neither may add a result.
    QVERIFY(QFile::link(root + QStringLiteral("/a"), root + QStringLiteral("/linked")));
    QVERIFY(QFile::link(root + QStringLiteral("/a/system"), root + QStringLiteral("/systemLink")));

    QStringList found = m_support.searchPathInDirectory(QStringLiteral("system"), root);
    // Sorted so the comparison does not depend on the order in which the search returns folders.
    found.sort();
    QCOMPARE(found, QStringList({root + "/a/system", root + "/b/oldsystem", root + "/c/d/systems"}));
    // A root that does not exist gives an empty list.
    QVERIFY(m_support.searchPathInDirectory(QStringLiteral("x"), root + QStringLiteral("/missing")).isEmpty());
}

void tst_SupportFunctions::existFileProject_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("folder"); // relative to the temporary folder; "-" for an empty result
    QTest::addColumn<QString>("message"); // <path>: the path given; <tmp>: the temporary folder

    // existFileProject returns the folder that holds a .foam file, without needing the file itself
    // to exist, and returns an empty string otherwise. An empty path gives an empty result and no
    // box. A wrong suffix, a suffix in a different case and a missing folder each give exactly one
    // box.
    const QString noProjectFile = QStringLiteral("ERROR!! Not find a project of TIDlox.\n<path> is no project file: "
                                                 "the name of a project file ends in \".foam\".");
    QTest::newRow("empty path, no box") << "" << "-" << "";
    QTest::newRow("project file need not exist") << "flume/flume.foam" << "flume" << "";
    QTest::newRow("suffix is case-sensitive") << "flume/flume.FOAM" << "-" << noProjectFile;
    QTest::newRow("other suffix") << "flume/flume.dat" << "-" << noProjectFile;
    QTest::newRow("missing folder, named")
        << "gone/gone.foam" << "-" << "ERROR!! Not exist folder.\nThe folder <tmp>/gone does not exist.";
    // A name whose bytes are no UTF-8 arrives with U+FFFD in it: no folder is so named.
    QTest::newRow("folder named in bytes that are no UTF-8")
        << QStringLiteral("caf\uFFFD/flume.foam") << "-"
        << QStringLiteral("ERROR!! Not exist folder.\nThe folder <tmp>/caf\uFFFD cannot be opened: its name holds bytes "
                          "that are no UTF-8 text (shown as \uFFFD), and this program reads the names of files and "
                          "folders as UTF-8. Rename the folder (and any folder above it so named) with UTF-8 letters "
                          "only, then open it again.");
}

void tst_SupportFunctions::existFileProject()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, folder);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Only flume is created, so every other folder named in the rows is missing.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("flume")));
    // An empty relative path is passed as a null string, not as the temporary folder.
    const QString path = relativePath.isEmpty() ? QString() : dir.filePath(relativePath);

    MessageRecorder recorder;
    const QString result = m_support.existFileProject(path);
    QCOMPARE(result, folder == QLatin1String("-") ? QString() : dir.filePath(folder));
    // The placeholders are filled in at run time so the expected text holds the real temporary
    // path.
    QCOMPARE(recorder.texts(), message.isEmpty() ? QStringList()
                                                 : QStringList(QString(message).replace("<path>", path).replace("<tmp>", dir.path())));
}

void tst_SupportFunctions::isDirValidProject_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("message"); // empty: valid; <dir>: the folder given

    const QString lead = QStringLiteral("ERROR!! Not find a project of TIDlox.\n");
    // A folder is valid when 0.orig is a folder directly inside it, and constant and system may be
    // missing. Names must match whole, so old0.orig does not count. Each failure has its own text:
    // 0 without 0.orig, other case folders without 0.orig, none of the three present at the top
    // level, or 0.orig being a plain file.
    const QString noCase = lead + "<dir> is no OpenFOAM case: it holds none of the folders 0.orig, constant and system.";
    QTest::newRow("case folders") << QStringList{"0.orig", "constant/polyMesh", "system"} << "";
    QTest::newRow("0.orig alone: the rest is made at the load") << QStringList{"0.orig"} << "";
    QTest::newRow("a case with 0 but no 0.orig")
        << QStringList{"0", "constant", "system"}
        << lead + "<dir> is a case with a 0 folder but no 0.orig folder. A project keeps its initial fields in "
                  "0.orig and makes 0 from it: copy 0 to 0.orig, then open the folder again.";
    QTest::newRow("constant and system only")
        << QStringList{"constant", "system"}
        << lead + "<dir> holds no 0.orig folder with the initial fields (alpha.water, U, p_rgh) that a project needs.";
    QTest::newRow("case folders only deeper down") << QStringList{"a/0.orig", "a/constant", "a/system"} << noCase;
    QTest::newRow("names containing them")
        << QStringList{"old0.orig", "constant", "system"}
        << lead + "<dir> holds no 0.orig folder with the initial fields (alpha.water, U, p_rgh) that a project needs.";
    QTest::newRow("empty folder") << QStringList{} << noCase;
    QTest::newRow("0.orig is a file") << QStringList{"0.orig=file"}
                                      << lead + "<dir>/0.orig is a file; a project keeps its initial fields in a "
                                                "folder of that name.";
}

void tst_SupportFunctions::isDirValidProject()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString &folder : folders) {
        // A trailing "=file" marks an entry to be created as an empty file, named by the text
        // before the "=".
        if (folder.endsWith(QLatin1String("=file"))) {
            QFile file(dir.filePath(folder.section('=', 0, 0)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(makeFolders(dir.path(), {folder}));
        }
    }
    MessageRecorder recorder;
    // True means valid, so the result must agree with an empty expected message.
    QCOMPARE(m_support.isDirValidProject(dir.path()), message.isEmpty());
    QCOMPARE(recorder.texts(),
             message.isEmpty() ? QStringList() : QStringList(QString(message).replace("<dir>", dir.path())));
}

void tst_SupportFunctions::notProjectReasonWithoutFolder()
{
    // A cancelled dialog names no folder; a folder that is gone is said to be.
    QCOMPARE(m_support.notProjectReason(QString()), QStringLiteral("Not find a project of TIDlox."));
    // With a folder given, the reason gets a second line that names the folder.
    QCOMPARE(m_support.notProjectReason(QStringLiteral("/no/such/folder")),
             QStringLiteral("Not find a project of TIDlox.\nThe folder /no/such/folder does not exist."));
}

// A core application is enough here, because the recorder stands in for every box and no widget is
// made.
QTEST_GUILESS_MAIN(tst_SupportFunctions)
#include "tst_SupportFunctions.moc"
