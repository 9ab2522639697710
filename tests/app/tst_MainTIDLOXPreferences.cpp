/*
 * Drives the project preferences page of the main window by mouse and keyboard, and checks what it
 * shows, what Save writes to the project file and which message boxes appear. Before each test,
 * init makes a fresh temporary folder, the message and file chooser recorders, a window with the
 * project "flume" open in that folder, and a small executable script that passes as a ParaView
 * program; cleanup destroys them in the reverse order. The helpers below read a line of the
 * project file by key, turn the page's nested form layouts into text lines that are compared
 * whole, and rewrite endTime in controlDict. Tests reach the page with openPage, edit with
 * typeInto, store with saveInfoSettings or File > Save, and then compare field styles, the model,
 * the file and the " *" mark on the project button.
 */
#include "DiskChangeRecorder.h"
#include "FileChooserRecorder.h"
#include "FileControlDict.h"
#include "FileSizeLimit.h"
#include "GoldenFile.h"
#include "MainTIDLOX.h"
#include "MainTIDLOXTestAccess.h"
#include "MessageRecorder.h"
#include "ProcessProject.h"
#include "SharedConstants.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QDockWidget>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

// A build-time path. The tests that load it expect loadPathOpenFoam to return 0, so it must be a
// folder the project accepts as its OpenFOAM folder.
const QString OpenFoamFolder = QStringLiteral(TIDLOX_OPENFOAM_DIR);
// A finished interFoam log. runStatusIcon writes only its first N lines as the project's run log,
// so one file can show a finished run, a run under way or blockMesh output alone.
const QString RunLogFixture = QStringLiteral(TIDLOX_TEST_DATA_DIR "/project/runlog/interFoam.log");
// interFoam v1912 running the stokesI tutorial to endTime 0.5: its last step
// of 0.0165 reaches 0.495, and OpenFOAM ends there (t + deltaT/2 >= endTime).
const QString StokesLog = QStringLiteral(TIDLOX_TEST_DATA_DIR "/project/runlog/stokesI-endTime0.5.log");
// The style of an editable field that holds an accepted value. Styles are compared as exact
// strings, so any change of spacing in the window's style sheets breaks these comparisons.
const QString White = QStringLiteral("background-color: white; color: black;");
// The style a field or path label gets when its value is refused: an e-mail once the field is
// left, or a path when Save is made.
const QString Red = QStringLiteral("background-color: rgb(220, 80, 80);");
// The style of a path label once a chooser has given it a path. It stays after a Save that accepts
// the path.
const QString Chosen = QStringLiteral("border-color: rgb(70, 70, 70); color: white;");
// The text the OpenFOAM label shows after a Save made with no folder set.
const QString FillIn = QStringLiteral("Please, fill in this field.");

/// GoldenFile::write, making the folders on the way first.
bool writeText(const QString &path, const QString &text)
{
    // Tests write files such as openfoam/etc/bashrc whose folders do not exist yet. The && stops
    // before the write if the folders cannot be made.
    return QDir().mkpath(QFileInfo(path).path()) && GoldenFile::write(path, text);
}

/// The value of the project file's line \a key, or "(no line)".
QString fileValue(const ProcessProject &project, const QString &key)
{
    // Reads the file from disk on every call, so tests check what Save wrote rather than what the
    // model holds.
    const QStringList lines = GoldenFile::read(project.pathFileProject()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // Matching key + "=" keeps "email" from matching another key that only begins with it. The
        // value is all that follows the first "=", so the line "author=Lab = Hydraulics" gives
        // "Lab = Hydraulics".
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    // Kept apart from the empty string: the line "dateCreated=" gives "", and a missing line gives
    // this text. Tests can therefore tell a value written empty from a value never written.
    return QStringLiteral("(no line)");
}

/// "icon <path> <width>" for a label showing one picture, else the label's text.
QString labelText(const QLabel *label)
{
    // Static, so the pattern is compiled once. It captures the src and the width of an img tag:
    // '<img src=":/Resources/check.png" width="10"' becomes "icon :/Resources/check.png 10".
    static const QRegularExpression picture(QStringLiteral("<img src=\"([^\"]+)\" width=\"(\\d+)\""));
    const QRegularExpressionMatch match = picture.match(label->text());
    if (match.hasMatch())
        return QStringLiteral("icon ") + match.captured(1) + QLatin1Char(' ') + match.captured(2);
    // A label with no picture, or a picture with no width attribute, is given as its plain text.
    return label->text();
}

// Sums up one widget on one line: its kind, "[objectName]" when it has one, its text in quotes and
// "{styleSheet}" when it has one. For a button the style is left out, and the flat flag, icon
// size, minimum width, maximum height and tooltip are given instead; any other class gives its
// class name and object name.
QString describe(const QWidget *widget)
{
    const QString name = widget->objectName().isEmpty() ? QString() : QLatin1Char('[') + widget->objectName() + QLatin1Char(']');
    const QString style = widget->styleSheet().isEmpty() ? QString() : QStringLiteral(" {") + widget->styleSheet() + QLatin1Char('}');
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return QStringLiteral("line") + name + QStringLiteral(" \"") + edit->text() + QLatin1Char('"') + style;
    if (const auto *edit = qobject_cast<const QTextEdit *>(widget))
        return QStringLiteral("text") + name + QStringLiteral(" \"") + edit->toPlainText() + QLatin1Char('"') + style;
    if (const auto *button = qobject_cast<const QPushButton *>(widget)) {
        // A flat button with a 20x20 icon and 28 as both minimum width and maximum height gives
        // 'button[btnOpenFoamPreferences] "" flat icon 20x20 fixed 28x28 tip "Open folder"'.
        return QStringLiteral("button") + name + QStringLiteral(" \"") + button->text() + QStringLiteral("\" ")
               + (button->isFlat() ? QStringLiteral("flat ") : QString()) + QStringLiteral("icon %1x%2 fixed %3x%4 tip \"")
                     .arg(button->iconSize().width()).arg(button->iconSize().height())
                     .arg(button->minimumWidth()).arg(button->maximumHeight())
               + button->toolTip() + QLatin1Char('"');
    }
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return QStringLiteral("label") + name + QStringLiteral(" \"") + labelText(label) + QLatin1Char('"') + style;
    return QString::fromLatin1(widget->metaObject()->className()) + name;
}

// A form field can be a nested layout. Its items are described in order and joined by " + ", as in
// the executionType row: a plain label + the run status label. An item with neither a widget nor a
// layout, such as a spacer, gives an empty text.
QString describe(QLayoutItem *item)
{
    if (item->widget())
        return describe(item->widget());
    QStringList parts;
    if (QLayout *layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i)
            parts.append(describe(layout->itemAt(i)));
    }
    return parts.join(QStringLiteral(" + "));
}

/// The preferences page as "group | row label | field" lines, in screen order.
QStringList dumpPage(QWidget *central)
{
    QStringList lines;
    // The central area must be laid out by a QFormLayout. Otherwise one line comes back that no
    // expected dump holds, so the comparison fails instead of the test stopping on a null pointer.
    auto *form = qobject_cast<QFormLayout *>(central->layout());
    if (!form)
        return {QStringLiteral("no form layout")};
    // The first line names the layout, for example "layout FormInfoSettings", so a page built
    // under another name fails the dump.
    lines.append(QStringLiteral("layout ") + form->objectName());
    for (int row = 0; row < form->rowCount(); ++row) {
        // Each top row must be one QGroupBox spanning both columns. Any other row adds a "row N is
        // no group" line instead of being skipped, so an extra row still shows up in the dump.
        QLayoutItem *item = form->itemAt(row, QFormLayout::SpanningRole);
        auto *group = item ? qobject_cast<QGroupBox *>(item->widget()) : nullptr;
        if (!group) {
            lines.append(QStringLiteral("row %1 is no group").arg(row));
            continue;
        }
        auto *rows = qobject_cast<QFormLayout *>(group->layout());
        // A group without a form layout adds no row lines. Each of its rows needs a QLabel in the
        // label role, whose text becomes the middle column.
        for (int i = 0; rows && i < rows->rowCount(); ++i) {
            const auto *label = qobject_cast<QLabel *>(rows->itemAt(i, QFormLayout::LabelRole)->widget());
            lines.append(group->title() + QStringLiteral(" | ") + label->text() + QStringLiteral(" | ")
                         + describe(rows->itemAt(i, QFormLayout::FieldRole)));
        }
    }
    return lines;
}

// Saves controlDict first so the file on disk holds the model's full text, then replaces the
// endTime entry, reloads, and checks that the model read the new value. A failing QCOMPARE or
// QVERIFY here returns only from this helper, and the calling test goes on.
void setEndTime(ProcessProject &project, const QString &endTime)
{
    FileControlDict *controlDict = project.controlDict;
    QCOMPARE(controlDict->save(), 0);
    QString text = GoldenFile::read(controlDict->path());
    // The entry must begin a line, and the value runs up to the first ";". For example "\nendTime
    // 1;" becomes "\nendTime 0.2;".
    text.replace(QRegularExpression(QStringLiteral("\\nendTime\\s+[^;]+;")), QStringLiteral("\nendTime ") + endTime + QLatin1Char(';'));
    QVERIFY(writeText(controlDict->path(), text));
    QCOMPARE(controlDict->load(), 0);
    // The value is compared as a number: "0.2000001" must come back as 0.2000001, not rounded by
    // the parser.
    QCOMPARE(controlDict->endTime(), endTime.toDouble());
}

} // namespace

// Each private slot is one test; the data slots give their rows. The members hold the fixture that
// init builds and cleanup tears down for each test and each data row.
class tst_MainTIDLOXPreferences : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before each test function (once per data row) and cleanup after it, so no
    // test sees another test's folder, project or recorded boxes.
    void init();
    void cleanup();

    void pageShowsTheProject();
    void dateShowsWhatTheFileHolds_data();
    void dateShowsWhatTheFileHolds();
    void emailOnLeavingAndOnSave_data();
    void emailOnLeavingAndOnSave();
    void descriptionLosesLineBreaksAtOnce_data();
    void descriptionLosesLineBreaksAtOnce();
    void cancelledChoosersChangeNothing();
    void programsOnSave_data();
    void programsOnSave();
    void equalsSignsComeBackWhole();
    void editsWaitForSaveAcrossPages();
    void saveOnAFullDiskKeepsTheEdits();
    void anotherProgramsChangeIsAsked_data();
    void anotherProgramsChangeIsAsked();
    void emptiedFieldsAreWrittenEmpty();
    void runStatusIcon_data();
    void runStatusIcon();
    void screenshot();

private:
    void openPage();
    // Looks up by object name inside "widgetInputData", the central area where the page is built,
    // so a widget of the same name elsewhere in the window is not found. It returns null while
    // another page is shown, and editsWaitForSaveAcrossPages relies on that.
    template <class T>
    T *field(const QString &name) const
    {
        const QWidget *central = window->findChild<QWidget *>(QStringLiteral("widgetInputData"));
        return central->findChild<T *>(name);
    }
    // The text carries " *" while the page holds unsaved edits; the tests read it as the unsaved
    // mark.
    QString projectButtonText() const
    {
        return window->findChild<QPushButton *>(QStringLiteral("btnNameProject"))->text();
    }
    void typeInto(QWidget *edit, const QString &text);

    // Owns the temporary folder that holds the projects, the recent list and the program files.
    // cleanup keeps it on disk when the test failed.
    std::unique_ptr<QTemporaryDir> dir;
    // Made before the window in init and destroyed after it in cleanup. Tests queue chooser
    // answers with answer or cancel before clicking a chooser button, and read the recorded
    // requests and boxes afterwards.
    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<FileChooserRecorder> chooser;
    std::unique_ptr<MainTIDLOX> window;
    // Owned by the window, not by the test. It is replaced when a test opens another project or
    // swaps in a reopened model, so it must be updated at the same time.
    ProcessProject *project = nullptr;
    // The path of the script made in init. Tests load it as the project's ParaView program, or
    // choose it on the page.
    QString paraview;
};

void tst_MainTIDLOXPreferences::init()
{
    // A new folder for each test, so projects and files never carry over from one row to the next.
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    messages = std::make_unique<MessageRecorder>();
    chooser = std::make_unique<FileChooserRecorder>();
    // The recent project list is kept inside the temporary folder.
    window = MainTIDLOXTestAccess::makeWindow(dir->filePath(QStringLiteral("recentProject.dat")));
    QVERIFY(window);
    // The project folder's name, "flume", is the project button's text that the tests compare
    // with.
    project = MainTIDLOXTestAccess::openProject(*window, dir->filePath(QStringLiteral("flume")));
    QVERIFY(project);
    paraview = dir->filePath(QStringLiteral("bin/paraview"));
    // A shell script that exits 0, with the owner's execute permission added. That is enough for
    // Save to accept it as a program that can be run.
    QVERIFY(writeText(paraview, QStringLiteral("#!/bin/sh\nexit 0\n")));
    QVERIFY(QFile::setPermissions(paraview, QFile::permissions(paraview) | QFile::ExeOwner));
}

void tst_MainTIDLOXPreferences::cleanup()
{
    // The window goes first, while the recorders and the folder holding its project still exist.
    window.reset();
    chooser.reset();
    messages.reset();
    // A failed test leaves its folder on disk so the project file and logs can be inspected.
    dir->setAutoRemove(!QTest::currentTestFailed());
    dir.reset();
}

// The action bar's project button, as the user reaches the page.
void tst_MainTIDLOXPreferences::openPage()
{
    // Reaches the page by the action bar's project button, as the user does.
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnNameProject")), Qt::LeftButton);
    // The author field only exists while the page is built, so finding it confirms the page is
    // shown.
    QVERIFY(field<QLineEdit>(ObjectNames.txtAuthorPreferences));
}

// Click into the field, replace all it holds by \a text, and stay there.
void tst_MainTIDLOXPreferences::typeInto(QWidget *edit, const QString &text)
{
    // A click at (5, 5) inside the field gives it focus. Ctrl+A then selects all it holds, so what
    // follows replaces the whole value.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // For an empty text, Backspace deletes the selection. keyClicks with an empty string would
    // type nothing and leave the old value as it was.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

void tst_MainTIDLOXPreferences::pageShowsTheProject()
{
    project->loadAuthor(QStringLiteral("Ana López"), true);
    project->loadEmail(QStringLiteral("ana@flume.es"), true);
    project->loadDescription(QStringLiteral("Breakwater, 1:20"), true);
    project->loadDateCreated(QStringLiteral("Mon Mar 4 2024"), true);
    project->loadExecutionType(QStringLiteral("Parallel"), true);
    QCOMPARE(project->loadPathOpenFoam(OpenFoamFolder, true), 0);
    project->loadBinParaview(paraview, true);
    {
        // setFileTime needs the file open. The fixed modification time gives the DateLastMod row a
        // known text, written day/month/year hour:minute.
        QFile projectFile(project->pathFileProject());
        QVERIFY(projectFile.open(QIODevice::ReadWrite));
        QVERIFY(projectFile.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7)), QFileDevice::FileModificationTime));
    }

    // One line per row in screen order. The executionType row holds two labels joined by " + ",
    // and the PathProject and date rows are labels with no object name and no style.
    const QStringList expected = {
        QStringLiteral("layout FormInfoSettings"),
        QStringLiteral("General Information | Author | line[txtAuthorPreferences] \"Ana López\" {") + White + "}",
        QStringLiteral("General Information | Email | line[txtEmailPreferences] \"ana@flume.es\" {") + White + "}",
        QStringLiteral("General Information | PathProject | label \"") + project->pathGlobalProject() + "\"",
        QStringLiteral("General Information | DateCreated | label \"Mon Mar 4 2024\""),
        QStringLiteral("General Information | DateLastMod | label \"05/03/2024 14:07\""),
        QStringLiteral("General Information | Description | text[txtDescriptionPreferences] \"Breakwater, 1:20\" {") + White + "}",
        QStringLiteral("Project Information | typeMesh | label \"static\""),
        QStringLiteral("Project Information | spaceMesh | label \"3D\""),
        QStringLiteral("Project Information | executionType | label \"Parallel\" + label[lblRunStatusPreferences] \"icon :/Resources/close.png 20\""),
        QStringLiteral("Settings | OpenFoam folder | button[btnOpenFoamPreferences] \"\" flat icon 20x20 fixed 28x28 tip \"Open folder\" + label[lblOpenFoamPreferences] \"") + OpenFoamFolder + "\"",
        QStringLiteral("Settings | ParaView program | button[btnParaviewPreferences] \"\" flat icon 20x20 fixed 28x28 tip \"Choose the program\" + label[lblParaviewPreferences] \"") + paraview + "\"",
    };

    auto *central = window->findChild<QWidget *>(QStringLiteral("widgetInputData"));
    auto *logAction = window->findChild<QAction *>(QStringLiteral("actionOutput"));
    // The log panel is shown before the page opens, so the later check proves that opening the
    // page leaves it shown.
    QVERIFY(logAction->isChecked());
    openPage();
    QCOMPARE(dumpPage(central), expected);
    // Save finds the page by the name of the central area's first child.
    QCOMPARE(central->children().first()->objectName(), QStringLiteral("FormInfoSettings"));
    // The log stays in view: the settings are read beside it.
    QVERIFY(logAction->isChecked());
    QVERIFY(window->findChild<QDockWidget *>(QStringLiteral("dockLog"))->isVisible());
    QCOMPARE(window->findChild<QWidget *>(QStringLiteral("widgetMainData"))->styleSheet(),
             QStringLiteral("background-color: rgb(70, 70, 70);"));
    QCOMPARE(projectButtonText(), QStringLiteral("flume"));

    // Edit > Preferences builds the page anew: the model's values, with the
    // edit not saved yet kept in its field.
    typeInto(field<QLineEdit>(ObjectNames.txtAuthorPreferences), QStringLiteral("someone else"));
    // Edit > Preferences rebuilds the page. edited[1] is the Author line, the only one expected to
    // differ from the first dump.
    QVERIFY(MainTIDLOXTestAccess::chooseMenuEntry(*window, QStringLiteral("menuEdit"), QStringLiteral("actionPreferences")));
    QStringList edited = expected;
    edited[1].replace(QStringLiteral("Ana López"), QStringLiteral("someone else"));
    QCOMPARE(dumpPage(central), edited);
    // The model keeps the stored author until Save, while the button shows the page as unsaved.
    QCOMPARE(project->author(), QStringLiteral("Ana López"));
    QCOMPARE(projectButtonText(), QStringLiteral("flume *"));
    QVERIFY(messages->boxes.isEmpty());
}

void tst_MainTIDLOXPreferences::dateShowsWhatTheFileHolds_data()
{
    // An empty value means the row loads nothing and leaves the project file as the new project
    // wrote it.
    QTest::addColumn<QString>("stored"); // dateCreated in the project file
    QTest::newRow("none, as a new project's file") << "";
    QTest::newRow("a date") << "Mon Mar 4 2024";
}

// The creation date row shows the project file's value, also when it holds
// none (a new project's): no date from elsewhere, and nothing written.
void tst_MainTIDLOXPreferences::dateShowsWhatTheFileHolds()
{
    QFETCH(QString, stored);
    if (!stored.isEmpty())
        QCOMPARE(project->loadDateCreated(stored, true), 0);
    // fileValue gives "" rather than "(no line)", so a new project's file already holds an empty
    // dateCreated line.
    QCOMPARE(fileValue(*project, QStringLiteral("dateCreated")), stored);
    // Kept to check that opening the page writes nothing to the project file.
    const QString before = GoldenFile::read(project->pathFileProject());

    openPage();
    // The author field's parent is the General Information group. Its rows are Author, Email,
    // PathProject, DateCreated, so row 3 is the creation date, as in the pageShowsTheProject dump.
    const auto *form = qobject_cast<QFormLayout *>(
        qobject_cast<QGroupBox *>(field<QLineEdit>(ObjectNames.txtAuthorPreferences)->parentWidget())->layout());
    QVERIFY(form);
    QCOMPARE(qobject_cast<QLabel *>(form->itemAt(3, QFormLayout::LabelRole)->widget())->text(),
             QStringLiteral("DateCreated"));
    const auto *date = qobject_cast<QLabel *>(form->itemAt(3, QFormLayout::FieldRole)->widget());
    QVERIFY(date);
    QCOMPARE(date->text(), stored);
    QCOMPARE(GoldenFile::read(project->pathFileProject()), before);
}

void tst_MainTIDLOXPreferences::emailOnLeavingAndOnSave_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("leaveField");
    QTest::addColumn<QString>("styleTyped");
    QTest::addColumn<bool>("markedTyped");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("styleSaved");
    QTest::addColumn<bool>("markedSaved");

    const QString old = QStringLiteral("old@flume.org");
    QTest::newRow("name @ domain . two letters") << "ana@flume.es" << true << White << true << "ana@flume.es" << White << false;
    QTest::newRow("four letters, any case") << "Ana.Lopez@Lab.Flume.INFO" << true << White << true << "Ana.Lopez@Lab.Flume.INFO" << White << false;
    QTest::newRow("no dot") << "ana@flume" << true << Red << false << old << Red << true;
    QTest::newRow("five letters after the dot") << "ana@flume.coast" << true << Red << false << old << Red << true;
    QTest::newRow("blank in the name") << "ana lopez@flume.es" << true << Red << false << old << Red << true;
    // A field the user empties is written empty.
    QTest::newRow("emptied") << "" << true << White << true << "" << White << false;
    // Without leaving the field, nothing checks the text while typing: the field stays white and
    // unmarked until Save refuses it.
    QTest::newRow("saved before leaving the field") << "ana@flume" << false << White << false << old << Red << true;
}

// Every other field holds an accepted value, so the mark speaks of the e-mail alone.
void tst_MainTIDLOXPreferences::emailOnLeavingAndOnSave()
{
    QFETCH(QString, typed);
    QFETCH(bool, leaveField);
    QFETCH(QString, styleTyped);
    QFETCH(bool, markedTyped);
    QFETCH(QString, stored);
    QFETCH(QString, styleSaved);
    QFETCH(bool, markedSaved);

    project->loadEmail(QStringLiteral("old@flume.org"), true);
    QCOMPARE(project->loadPathOpenFoam(OpenFoamFolder, true), 0);
    project->loadBinParaview(paraview, true);
    openPage();
    auto *email = field<QLineEdit>(ObjectNames.txtEmailPreferences);
    typeInto(email, typed);
    if (leaveField)
        QTest::keyClick(email, Qt::Key_Tab);
    QCOMPARE(email->styleSheet(), styleTyped);
    QCOMPARE(projectButtonText(), markedTyped ? QStringLiteral("flume *") : QStringLiteral("flume"));

    // Called directly rather than through a button, so only the page's own save runs.
    window->saveInfoSettings();
    QCOMPARE(project->email(), stored);
    QCOMPARE(fileValue(*project, QStringLiteral("email")), stored);
    QCOMPARE(email->styleSheet(), styleSaved);
    // The field keeps what was typed even when Save refuses it, so the user can correct it.
    QCOMPARE(email->text(), typed);
    QCOMPARE(projectButtonText(), markedSaved ? QStringLiteral("flume *") : QStringLiteral("flume"));
    QVERIFY(messages->boxes.isEmpty());
}

void tst_MainTIDLOXPreferences::descriptionLosesLineBreaksAtOnce_data()
{
    // Key and modifiers are kept as int. In the pasted row both are 0, and breakKey 0 selects the
    // paste branch.
    QTest::addColumn<int>("breakKey");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    // Enter is the keypad key, so it comes with the keypad modifier.
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Shift+Return (a line separator)") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    QTest::newRow("pasted lines") << 0 << 0;
}

// The cursor stays where the user types: text typed after the break follows
// the text before it.
void tst_MainTIDLOXPreferences::descriptionLosesLineBreaksAtOnce()
{
    QFETCH(int, breakKey);
    QFETCH(int, modifiers);
    project->loadDescription(QStringLiteral("wave"), true);
    openPage();
    auto *description = field<QTextEdit>(ObjectNames.txtDescriptionPreferences);
    // A QTextEdit takes mouse input on its viewport, so the click goes there. Ctrl+End then puts
    // the cursor after "wave".
    QTest::mouseClick(description->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::keyClick(description, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(description, QStringLiteral(" north"));
    QCOMPARE(projectButtonText(), QStringLiteral("flume *"));
    if (breakKey) {
        QTest::keyClick(description, Qt::Key(breakKey), Qt::KeyboardModifiers(modifiers));
    } else {
        // The pasted "\nand\r\n" loses both breaks, so "and" joins "north" directly: "wave north"
        // + "and" + " south" gives "wave northand south". A typed break adds nothing, which gives
        // "wave north south".
        QApplication::clipboard()->setText(QStringLiteral("\nand\r\n"));
        QTest::keyClick(description, Qt::Key_V, Qt::ControlModifier);
    }
    // Checked right after the break or the paste, before any more typing: the text never holds a
    // line break, even for a moment.
    QVERIFY(!description->toPlainText().contains(QLatin1Char('\n')));
    QTest::keyClicks(description, QStringLiteral(" south"));
    const QString expected = breakKey ? QStringLiteral("wave north south") : QStringLiteral("wave northand south");
    QCOMPARE(description->toPlainText(), expected);

    window->saveInfoSettings();
    QCOMPARE(fileValue(*project, QStringLiteral("description")), expected);
    // Saved whole: no OpenFOAM folder yet is no edit left unsaved (its field asks for one).
    QCOMPARE(projectButtonText(), QStringLiteral("flume"));
}

void tst_MainTIDLOXPreferences::cancelledChoosersChangeNothing()
{
    QCOMPARE(project->loadPathOpenFoam(OpenFoamFolder, true), 0);
    project->loadBinParaview(paraview, true);
    openPage();
    auto *openFoam = field<QLabel>(ObjectNames.lblOpenFoamPreferences);
    auto *program = field<QLabel>(ObjectNames.lblParaviewPreferences);
    // Two cancels are queued, used in order by the two chooser clicks that follow.
    chooser->cancel();
    chooser->cancel();
    QTest::mouseClick(field<QPushButton>(QStringLiteral("btnOpenFoamPreferences")), Qt::LeftButton);
    QTest::mouseClick(field<QPushButton>(QStringLiteral("btnParaviewPreferences")), Qt::LeftButton);
    // Each chooser starts at the current value: the folder chooser at the OpenFOAM folder, and the
    // file chooser at the ParaView program with the filter "Bin Paraview (*)".
    QCOMPARE(chooser->requests.size(), 2);
    QCOMPARE(chooser->requests.at(0).kind + " | " + chooser->requests.at(0).caption + " | " + chooser->requests.at(0).folder,
             QStringLiteral("folder | Select OpenFoam directory | ") + OpenFoamFolder);
    QCOMPARE(chooser->requests.at(1).kind + " | " + chooser->requests.at(1).caption + " | " + chooser->requests.at(1).folder
                 + " | " + chooser->requests.at(1).filter,
             QStringLiteral("file | Select Paraview binary | ") + paraview + " | Bin Paraview (*)");
    QCOMPARE(openFoam->text(), OpenFoamFolder);
    QCOMPARE(program->text(), paraview);
    // A cancelled chooser leaves the labels unstyled and the page unmarked.
    QCOMPARE(openFoam->styleSheet(), QString());
    QCOMPARE(program->styleSheet(), QString());
    QCOMPARE(projectButtonText(), QStringLiteral("flume"));

    // A chosen path shows at once and marks the page; only Save stores it.
    const QString other = dir->filePath(QStringLiteral("other"));
    // An empty etc/bashrc is enough for Save to accept "other" as an OpenFOAM folder.
    QVERIFY(writeText(other + QStringLiteral("/etc/bashrc"), QString()));
    chooser->answer(other);
    QTest::mouseClick(field<QPushButton>(QStringLiteral("btnOpenFoamPreferences")), Qt::LeftButton);
    QCOMPARE(openFoam->text(), other);
    QCOMPARE(openFoam->styleSheet(), Chosen);
    QCOMPARE(projectButtonText(), QStringLiteral("flume *"));
    // Until Save, the model keeps its old folder while the label shows the chosen one.
    QCOMPARE(project->pathOpenFoam(), OpenFoamFolder);
    window->saveInfoSettings();
    QCOMPARE(project->pathOpenFoam(), other);
    QCOMPARE(fileValue(*project, QStringLiteral("pathOpenFoam")), other);
    QCOMPARE(projectButtonText(), QStringLiteral("flume"));
    QVERIFY(messages->boxes.isEmpty());
}

void tst_MainTIDLOXPreferences::programsOnSave_data()
{
    // Chosen paths are relative to the test folder; "" means nothing is chosen
    // (the project has neither setting yet). "*" stands for that folder in texts.
    QTest::addColumn<QString>("openFoam");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("openFoamLabel");
    QTest::addColumn<QString>("programLabel");
    QTest::addColumn<QString>("storedOpenFoam");
    QTest::addColumn<QString>("storedProgram");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("marked");

    // labelState gives "text {style}", so the expected labels add " {" + style + "}". " {}" alone
    // is an empty label with no style.
    const QString chosen = QStringLiteral(" {") + Chosen + QLatin1Char('}');
    const QString red = QStringLiteral(" {") + Red + QLatin1Char('}');
    QTest::newRow("both usable") << "openfoam" << "bin/paraview" << "*/openfoam" + chosen << "*/bin/paraview" + chosen
                                 << "*/openfoam" << "*/bin/paraview" << QStringList() << false;
    // Nothing chosen is nothing left unsaved: the field asks for the folder,
    // the mark goes (else replacing the project would call the page unsaved).
    QTest::newRow("neither chosen: the OpenFOAM folder is asked for")
        << "" << "" << FillIn + red << " {}" << "" << "" << QStringList() << false;
    // ParaView is optional: a project without it saves and is done.
    QTest::newRow("OpenFOAM without ParaView") << "openfoam" << "" << "*/openfoam" + chosen << " {}" << "*/openfoam"
                                               << "" << QStringList() << false;
    // A folder without etc/bashrc is refused: nothing is stored for it, its label turns red, one
    // box names the missing file, and the page stays marked. The ParaView program chosen with it
    // is still stored.
    QTest::newRow("OpenFOAM folder without etc/bashrc")
        << "empty" << "bin/paraview" << "*/empty" + red << "*/bin/paraview" + chosen << "" << "*/bin/paraview"
        << QStringList(QStringLiteral("ERROR!! The file does not exist\n(*/empty/etc/bashrc)")) << true;
    // A plain file without execute permission is refused as a program.
    QTest::newRow("ParaView entry not executable")
        << "openfoam" << "bin/readme" << "*/openfoam" + chosen << "*/bin/readme" + red << "*/openfoam" << ""
        << QStringList(QStringLiteral("ERROR!! The file is not a program that can be run\n(*/bin/readme)")) << true;
    // A folder chosen as the program is refused in the same way as a file that cannot be run.
    QTest::newRow("ParaView entry a folder")
        << "openfoam" << "bin" << "*/openfoam" + chosen << "*/bin" + red << "*/openfoam" << ""
        << QStringList(QStringLiteral("ERROR!! The file is not a program that can be run\n(*/bin)")) << true;
    // Written with execute permission and chosen, then deleted before Save, so the check made at
    // Save finds nothing to run.
    QTest::newRow("ParaView program gone since chosen")
        << "openfoam" << "bin/gone" << "*/openfoam" + chosen << "*/bin/gone" + red << "*/openfoam" << ""
        << QStringList(QStringLiteral("ERROR!! The file is not a program that can be run\n(*/bin/gone)")) << true;
}

// Each save is made twice: a refused field says so again, and its request to
// fill it in is never taken for a path.
void tst_MainTIDLOXPreferences::programsOnSave()
{
    QFETCH(QString, openFoam);
    QFETCH(QString, program);
    QFETCH(QString, openFoamLabel);
    QFETCH(QString, programLabel);
    QFETCH(QString, storedOpenFoam);
    QFETCH(QString, storedProgram);
    QFETCH(QStringList, boxes);
    QFETCH(bool, marked);
    const auto inTest = [this](QString text) { return text.replace(QLatin1Char('*'), dir->path()); };
    // The label's text and style on one line, in the form the data rows give.
    const auto labelState = [](const QLabel *label) {
        return label->text() + QStringLiteral(" {") + label->styleSheet() + QLatin1Char('}');
    };

    // Fixtures for every row: a valid OpenFOAM folder, an empty folder, a plain text file and an
    // executable script.
    QVERIFY(writeText(dir->filePath(QStringLiteral("openfoam/etc/bashrc")), QString()));
    QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("empty"))));
    QVERIFY(writeText(dir->filePath(QStringLiteral("bin/readme")), QStringLiteral("not a program\n")));
    QVERIFY(writeText(dir->filePath(QStringLiteral("bin/gone")), QStringLiteral("#!/bin/sh\n")));
    QVERIFY(QFile::setPermissions(dir->filePath(QStringLiteral("bin/gone")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    openPage();
    // Each pair is a chosen path and the button of its chooser. An empty path skips the click, so
    // nothing is chosen for that setting.
    for (const auto &choice : {qMakePair(openFoam, QStringLiteral("btnOpenFoamPreferences")),
                               qMakePair(program, QStringLiteral("btnParaviewPreferences"))}) {
        if (choice.first.isEmpty())
            continue;
        chooser->answer(dir->filePath(choice.first));
        QTest::mouseClick(field<QPushButton>(choice.second), Qt::LeftButton);
    }
    // Removed after it was chosen but before Save, for the row that chooses it.
    QVERIFY(QFile::remove(dir->filePath(QStringLiteral("bin/gone"))));

    // Boxes add up across saves: a row with one box expects one after the first save and two after
    // the second. Labels and stored values must match after both saves, so the red FillIn text is
    // never stored as a folder on the second save.
    for (int save = 1; save <= 2; ++save) {
        window->saveInfoSettings();
        QCOMPARE(labelState(field<QLabel>(ObjectNames.lblOpenFoamPreferences)), inTest(openFoamLabel));
        QCOMPARE(labelState(field<QLabel>(ObjectNames.lblParaviewPreferences)), inTest(programLabel));
        QCOMPARE(project->pathOpenFoam(), inTest(storedOpenFoam));
        QCOMPARE(project->binParaview(), inTest(storedProgram));
        QCOMPARE(fileValue(*project, QStringLiteral("pathOpenFoam")), inTest(storedOpenFoam));
        QCOMPARE(fileValue(*project, QStringLiteral("binParaview")), inTest(storedProgram));
        QCOMPARE(projectButtonText(), marked ? QStringLiteral("flume *") : QStringLiteral("flume"));
        QStringList expectedBoxes;
        for (int i = 0; i < save; ++i) {
            for (const QString &box : boxes)
                expectedBoxes.append(inTest(box));
        }
        QCOMPARE(messages->texts(), expectedBoxes);
    }
}

// Folders picked and text typed, then another page opened before Save: the
// page shows them again when it comes back, still marked, and Save stores
// them. They belong to their project: another project's page shows its own.
void tst_MainTIDLOXPreferences::editsWaitForSaveAcrossPages()
{
    // Makes "openfoam" a folder Save accepts, so the final Save shows no box.
    QVERIFY(writeText(dir->filePath(QStringLiteral("openfoam/etc/bashrc")), QString()));
    openPage();
    chooser->answer(dir->filePath(QStringLiteral("openfoam")));
    QTest::mouseClick(field<QPushButton>(QStringLiteral("btnOpenFoamPreferences")), Qt::LeftButton);
    chooser->answer(paraview);
    QTest::mouseClick(field<QPushButton>(QStringLiteral("btnParaviewPreferences")), Qt::LeftButton);
    typeInto(field<QLineEdit>(ObjectNames.txtAuthorPreferences), QStringLiteral("Ana"));
    // The page as edited, kept to compare with the page once it is shown again.
    const QStringList edited = dumpPage(window->findChild<QWidget *>(QStringLiteral("widgetInputData")));

    // Showing the gravity page removes the preferences widgets from the central area, so the label
    // is no longer found.
    QVERIFY(MainTIDLOXTestAccess::clickRow(*window, QStringLiteral("btnGravity")));
    QVERIFY(!field<QLabel>(ObjectNames.lblOpenFoamPreferences));
    QCOMPARE(projectButtonText(), QStringLiteral("flume *"));

    openPage();
    QCOMPARE(dumpPage(window->findChild<QWidget *>(QStringLiteral("widgetInputData"))), edited);
    QCOMPARE(projectButtonText(), QStringLiteral("flume *"));
    // The model still has no author: the edits live only with the page until Save.
    QCOMPARE(project->author(), QString());
    window->saveInfoSettings();
    QCOMPARE(messages->texts(), QStringList());
    QCOMPARE(projectButtonText(), QStringLiteral("flume"));
    QCOMPARE(fileValue(*project, QStringLiteral("author")), QStringLiteral("Ana"));
    QCOMPARE(fileValue(*project, QStringLiteral("pathOpenFoam")), dir->filePath(QStringLiteral("openfoam")));
    QCOMPARE(fileValue(*project, QStringLiteral("binParaview")), paraview);

    // An edit left unsaved does not follow the user into another project.
    openPage();
    typeInto(field<QLineEdit>(ObjectNames.txtAuthorPreferences), QStringLiteral("Bea"));
    QTest::keyClick(field<QLineEdit>(ObjectNames.txtAuthorPreferences), Qt::Key_Tab);
    // Opening flume2 replaces the window's project, so the pointer must follow.
    project = MainTIDLOXTestAccess::openProject(*window, dir->filePath(QStringLiteral("flume2")));
    QVERIFY(project);
    openPage();
    // The new project's page shows its own empty values, not the author or folder edited for
    // flume.
    QCOMPARE(field<QLineEdit>(ObjectNames.txtAuthorPreferences)->text(), QString());
    QCOMPARE(field<QLabel>(ObjectNames.lblOpenFoamPreferences)->text(), QString());
}

// Each value of the page is a line of the project file. On a full disk the
// lines cannot be written: the box and the log say which file and why, the
// project keeps what its file holds, and the page keeps the edits and its
// mark, so Exit still asks and a later Save stores them.
void tst_MainTIDLOXPreferences::anotherProgramsChangeIsAsked_data()
{
    // Holds a DiskChangeQuestion::Answer, stored as int for the data column.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("author"); // in the file, the model and the page afterwards
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("marked");

    // The window changed the author only: the other program's e-mail stays,
    // and the page shows it once the file is read again.
    QTest::newRow("Overwrite") << int(DiskChangeQuestion::Overwrite) << "Bea" << "new@lab.org" << false;
    // The file is read again: the author goes back to "Ana", the other program's e-mail shows, and
    // the page is unmarked.
    QTest::newRow("Reload") << int(DiskChangeQuestion::Reload) << "Ana" << "new@lab.org" << false;
    // Nothing is written: the model keeps "Ana", the page keeps "Bea" with the old e-mail, and the
    // mark stays.
    QTest::newRow("Cancel") << int(DiskChangeQuestion::Cancel) << "Bea" << "old@flume.org" << true;
}

// Another program changes the e-mail in the project file while the page is
// open; the user changes the author and saves. The save asks once, naming
// the file, and never writes the window's old e-mail back.
void tst_MainTIDLOXPreferences::anotherProgramsChangeIsAsked()
{
    QFETCH(int, answer);
    QFETCH(QString, author);
    QFETCH(QString, email);
    QFETCH(bool, marked);
    QCOMPARE(project->loadPathOpenFoam(OpenFoamFolder, true), 0);
    QCOMPARE(project->loadAuthor(QStringLiteral("Ana"), true), 0);
    QCOMPARE(project->loadEmail(QStringLiteral("old@flume.org"), true), 0);
    openPage();
    // The project file is changed directly on disk after the page has opened, as another program
    // would change it.
    const QString changed =
        GoldenFile::read(project->pathFileProject()).replace("email=old@flume.org", "email=new@lab.org");
    QVERIFY(GoldenFile::write(project->pathFileProject(), changed));
    typeInto(field<QLineEdit>(ObjectNames.txtAuthorPreferences), QStringLiteral("Bea"));
    QTest::keyClick(field<QLineEdit>(ObjectNames.txtAuthorPreferences), Qt::Key_Tab);

    // Gives the queued answer to the question Save asks about the changed file, and records each
    // question's text.
    DiskChangeRecorder disk;
    disk.answers << DiskChangeQuestion::Answer(answer);
    window->saveInfoSettings();
    QCOMPARE(disk.asked.size(), 1);
    // The question begins with the file's path and a line break, and quotes the changed line from
    // the file.
    QVERIFY2(disk.asked.first().startsWith(project->pathFileProject() + "\n"), qPrintable(disk.asked.first()));
    QVERIFY2(disk.asked.first().contains("email=new@lab.org"), qPrintable(disk.asked.first()));
    // Overwrite writes only the author change over the file as the other program left it.
    if (answer == DiskChangeQuestion::Overwrite)
        QCOMPARE(GoldenFile::read(project->pathFileProject()), QString(changed).replace("author=Ana", "author=Bea"));
    else
        QCOMPARE(GoldenFile::read(project->pathFileProject()), changed);
    // The page built again after a Reload shows the file.
    QTRY_COMPARE(field<QLineEdit>(ObjectNames.txtAuthorPreferences)->text(), author);
    QTRY_COMPARE(field<QLineEdit>(ObjectNames.txtEmailPreferences)->text(), email);
    // After Cancel, the model keeps "Ana" while the page still shows "Bea".
    QCOMPARE(project->author(), answer == DiskChangeQuestion::Cancel ? QStringLiteral("Ana") : author);
    QCOMPARE(project->email(), email);
    // A second save writes nothing the window did not change.
    if (answer == DiskChangeQuestion::Overwrite) {
        window->saveInfoSettings();
        QCOMPARE(fileValue(*project, QStringLiteral("email")), email);
        // The second save asks no new question.
        QCOMPARE(disk.asked.size(), 1);
    }
    QCOMPARE(projectButtonText(), marked ? QStringLiteral("flume *") : QStringLiteral("flume"));
    // Reload and Cancel each end with one critical box; Overwrite ends with none.
    QCOMPARE(messages->texts(MessageSink::Critical).size(), answer == DiskChangeQuestion::Overwrite ? 0 : 1);
}

// A field the user clears is written empty, not left as it was.
void tst_MainTIDLOXPreferences::emptiedFieldsAreWrittenEmpty()
{
    QCOMPARE(project->loadPathOpenFoam(OpenFoamFolder, true), 0);
    QCOMPARE(project->loadAuthor(QStringLiteral("Ana"), true), 0);
    QCOMPARE(project->loadDescription(QStringLiteral("abc"), true), 0);
    openPage();
    // typeInto with an empty text selects all and presses Backspace.
    typeInto(field<QLineEdit>(ObjectNames.txtAuthorPreferences), QString());
    typeInto(field<QTextEdit>(ObjectNames.txtDescriptionPreferences), QString());
    QCOMPARE(projectButtonText(), QStringLiteral("flume *"));
    window->saveInfoSettings();
    // "" rather than "(no line)": the lines stay in the file and hold nothing.
    QCOMPARE(fileValue(*project, QStringLiteral("author")), QString());
    QCOMPARE(fileValue(*project, QStringLiteral("description")), QString());
    QCOMPARE(project->description(), QString());
    QCOMPARE(projectButtonText(), QStringLiteral("flume"));
    QVERIFY(messages->boxes.isEmpty());
}

void tst_MainTIDLOXPreferences::saveOnAFullDiskKeepsTheEdits()
{
    QVERIFY(writeText(dir->filePath(QStringLiteral("openfoam/etc/bashrc")), QString()));
    // An accepted OpenFOAM folder, so the size limit is the only reason the save can fail.
    QCOMPARE(project->loadPathOpenFoam(dir->filePath(QStringLiteral("openfoam")), true), 0);
    QCOMPARE(project->loadAuthor(QStringLiteral("Ana"), true), 0);
    openPage();
    typeInto(field<QLineEdit>(ObjectNames.txtAuthorPreferences), QStringLiteral("Bea"));
    QTest::keyClick(field<QLineEdit>(ObjectNames.txtAuthorPreferences), Qt::Key_Tab);
    QCOMPARE(projectButtonText(), QStringLiteral("flume *"));
    const QString fileBefore = GoldenFile::read(project->pathFileProject());
    auto *save = window->findChild<QPushButton *>(QStringLiteral("btnSave"));
    {
        // The limit holds only inside this block. While it lives, the save fails with "File too
        // large" for the project file.
        const FileSizeLimit limit(16);
        QVERIFY(limit.isActive());
        QVERIFY(MainTIDLOXTestAccess::chooseMenuEntry(*window, QStringLiteral("menuFile"), QStringLiteral("actionSave")));
    }
    const QString failure = QStringLiteral("The file has not been saved. ") + project->pathFileProject()
                            + QStringLiteral(": File too large");
    QCOMPARE(messages->texts(MessageSink::Critical).size(), 1);
    QVERIFY2(messages->texts(MessageSink::Critical).first().startsWith(QStringLiteral("ERROR!! ") + failure),
             qPrintable(messages->texts().join('\n')));
    // The log names the file in short form as ~/flume.foam, while the box gives the full path.
    QVERIFY(window->findChild<QTextBrowser *>(QStringLiteral("txtBrowserLog"))->toPlainText().contains(
        QStringLiteral("The file has not been saved. ~/flume.foam: File too large")));
    QCOMPARE(GoldenFile::read(project->pathFileProject()), fileBefore);
    QCOMPARE(project->author(), QStringLiteral("Ana"));
    QCOMPARE(projectButtonText(), QStringLiteral("flume *"));
    // The save button's accessible name is "Change" while edits are unsaved, and "Save" once they
    // are stored.
    QCOMPARE(save->accessibleName(), QStringLiteral("Change"));
    QCOMPARE(field<QLineEdit>(ObjectNames.txtAuthorPreferences)->text(), QStringLiteral("Bea"));
    // A folder that only could not be written is no wrong folder.
    QVERIFY(field<QLabel>(ObjectNames.lblOpenFoamPreferences)->styleSheet() != Red);

    // The second save, with no limit, stores the edits the page kept.
    messages->clear();
    QVERIFY(MainTIDLOXTestAccess::chooseMenuEntry(*window, QStringLiteral("menuFile"), QStringLiteral("actionSave")));
    QCOMPARE(messages->texts(MessageSink::Critical), QStringList());
    QCOMPARE(fileValue(*project, QStringLiteral("author")), QStringLiteral("Bea"));
    QCOMPARE(projectButtonText(), QStringLiteral("flume"));
    QCOMPARE(save->accessibleName(), QStringLiteral("Save"));
}

// The project file is key=value lines: an "=" in a value must not cut it.
void tst_MainTIDLOXPreferences::equalsSignsComeBackWhole()
{
    openPage();
    typeInto(field<QLineEdit>(ObjectNames.txtAuthorPreferences), QStringLiteral("Lab = Hydraulics"));
    QTest::keyClick(field<QLineEdit>(ObjectNames.txtAuthorPreferences), Qt::Key_Tab);
    typeInto(field<QTextEdit>(ObjectNames.txtDescriptionPreferences), QStringLiteral("H=1.5 m, T=10 s"));
    window->saveInfoSettings();
    QCOMPARE(fileValue(*project, QStringLiteral("author")), QStringLiteral("Lab = Hydraulics"));
    QCOMPARE(fileValue(*project, QStringLiteral("description")), QStringLiteral("H=1.5 m, T=10 s"));

    // Reopened: a fresh model reads the file, and the page shows it.
    auto *reopened = new ProcessProject(project->pathGlobalProject(), window.get());
    // Reads the file the first model wrote, so what the page then shows comes from the file alone.
    reopened->loadFileProject();
    MainTIDLOXTestAccess::setProject(*window, reopened);
    project = reopened;
    openPage();
    QCOMPARE(field<QLineEdit>(ObjectNames.txtAuthorPreferences)->text(), QStringLiteral("Lab = Hydraulics"));
    QCOMPARE(field<QTextEdit>(ObjectNames.txtDescriptionPreferences)->toPlainText(), QStringLiteral("H=1.5 m, T=10 s"));
}

void tst_MainTIDLOXPreferences::runStatusIcon_data()
{
    QTest::addColumn<QString>("log");
    // The number of log lines written as the project's run log; -1 writes no log file.
    QTest::addColumn<int>("logLines"); // of the real interFoam log; -1: no log at all
    QTest::addColumn<QString>("endTime");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("report"); // the window's own, after the log's lines

    // The finished log's tail holds "Time = 0.183333" before its last "Time = 0.2".
    QTest::newRow("finished run") << RunLogFixture << 476 << "0.2" << "icon :/Resources/check.png 10" << QString();
    // The log prints six digits: the run ended at "Time = 0.2".
    QTest::newRow("finished run, end time of more digits") << RunLogFixture << 476 << "0.2000001" << "icon :/Resources/check.png 10" << QString();
    // 300 lines stop in the middle of the time steps: the run shows as under way.
    QTest::newRow("run under way") << RunLogFixture << 300 << "0.2" << "icon :/Resources/wait.png 20" << QString();
    // The log reaches past an endTime of 0.1, so the run is neither finished nor under way.
    QTest::newRow("run past the end time") << RunLogFixture << 476 << "0.1" << "icon :/Resources/close.png 20" << QString();
    // 150 lines hold only blockMesh output, with no "Time =" line.
    QTest::newRow("blockMesh only, no time step") << RunLogFixture << 150 << "0.2" << "icon :/Resources/close.png 20" << QString();
    QTest::newRow("no run log") << RunLogFixture << -1 << "0.2" << "icon :/Resources/close.png 20" << QString();
    // OpenFOAM ended the run at 0.495, less than half its last step before 0.5.
    QTest::newRow("finished at 0.495 of 0.5") << StokesLog << 834 << "0.5" << "icon :/Resources/check.png 10" << QString();
    // Cut before the "End" of the stokesI log: still under way.
    QTest::newRow("stokesI under way") << StokesLog << 790 << "0.5" << "icon :/Resources/wait.png 20" << QString();
    // Ended ("End") at 0.495 of a later endTime: over, not under way, not finished.
    QTest::newRow("ended well before its endTime") << StokesLog << 834 << "1" << "icon :/Resources/close.png 20" << QString();
    // The solver ended at its end, on fields that diverged: no finished run.
    QTest::newRow("finished run whose fields diverged")
        << RunLogFixture << 476 << "0.2" << "icon :/Resources/close.png 20"
        << "tiDlox failed: its fields diverged from t = 0.15 s on (at t = 0.2 s: U reaches 3.3e+106 m/s); the last "
           "sound time is t = 0.1 s, and the last Courant number was 1.7e+17.\n";
}

void tst_MainTIDLOXPreferences::runStatusIcon()
{
    QFETCH(QString, log);
    QFETCH(int, logLines);
    QFETCH(QString, endTime);
    QFETCH(QString, icon);
    QFETCH(QString, report);
    // Set first, so the end time the status is judged against is the row's.
    setEndTime(*project, endTime);
    if (logLines >= 0) {
        // lines.size() > logLines makes sure the log is long enough. Then the first logLines lines
        // are written, a line break, and the report text.
        const QStringList lines = GoldenFile::read(log).split(QLatin1Char('\n'));
        QVERIFY(lines.size() > logLines);
        QVERIFY(writeText(project->pathFileExecLog(),
                          lines.mid(0, logLines).join(QLatin1Char('\n')) + QLatin1Char('\n') + report));
    }
    openPage();
    QCOMPARE(labelText(field<QLabel>(QStringLiteral("lblRunStatusPreferences"))), icon);
    // The row is as tall as what it shows: growing in height, the icon took
    // the page's spare room as an empty row.
    const QLabel *status = field<QLabel>(QStringLiteral("lblRunStatusPreferences"));
    // Gives the layout time to settle before the label's height is measured.
    QTest::qWait(50);
    QVERIFY(status->isVisible());
    QCOMPARE(status->height(), status->sizeHint().height());
}

void tst_MainTIDLOXPreferences::screenshot()
{
    // Only runs when TIDLOX_SCREENSHOT_DIR is set; otherwise the test is skipped, not failed.
    const QString folder = qEnvironmentVariable("TIDLOX_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("set TIDLOX_SCREENSHOT_DIR to write screenshots");
    project->loadAuthor(QStringLiteral("Ana López"), true);
    project->loadEmail(QStringLiteral("ana@flume.es"), true);
    project->loadDescription(QStringLiteral("Rubble-mound breakwater, scale 1:20"), true);
    project->loadDateCreated(QStringLiteral("Mon Mar 4 2024"), true);
    QCOMPARE(project->loadPathOpenFoam(OpenFoamFolder, true), 0);
    setEndTime(*project, QStringLiteral("0.2"));
    QVERIFY(writeText(project->pathFileExecLog(), GoldenFile::read(RunLogFixture)));
    openPage();
    // "ana@flume" is left and saved so that the picture shows a refused e-mail in red.
    typeInto(field<QLineEdit>(ObjectNames.txtEmailPreferences), QStringLiteral("ana@flume"));
    QTest::keyClick(field<QLineEdit>(ObjectNames.txtEmailPreferences), Qt::Key_Tab);
    window->saveInfoSettings();
    QTest::qWait(50);
    // grab renders the whole window to a pixmap, which is saved as preferences.png in the chosen
    // folder.
    QVERIFY(window->grab().save(QDir(folder).filePath(QStringLiteral("preferences.png"))));
}

// QTEST_MAIN makes the application and runs the private slots in the order they are declared.
QTEST_MAIN(tst_MainTIDLOXPreferences)
#include "tst_MainTIDLOXPreferences.moc"
