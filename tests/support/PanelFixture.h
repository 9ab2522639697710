#pragma once

#include "MessageRecorder.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class ClassProcess;
class QCheckBox;
class DataViewer;
class ProcessProject;
class QComboBox;
class QLayout;
class QMainWindow;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
namespace Ui {
class MainTIDLOX;
}

/// The world of a panel suite, as the main window builds it for an open
/// project: a shown window with the main form, a project in a temporary
/// folder, a 3D viewer in widget3D, the status bar's hidden progress bar and
/// one panel, plus the moves of a user on a page tree.
///
/// Every message box is answered by `messages` (questions No unless answers
/// are queued). The folder is removed at the end unless the test failed.
/// Typical use:
///
///     PanelFixture f;
///     QVERIFY(f.createProject());
///     Mesh *mesh = f.makePanel<Mesh>();
///     f.showPage(mesh->createForm_BlockMesh(f.viewer));
///     QVERIFY(f.typeValue("Mesh main/Xmax", "12"));
///     COMPARE_GOLDEN_FILE(f.dumpPage(), expected);
class PanelFixture
{
public:
    /// \a withViewer false leaves widget3D empty and viewer null (no OpenGL needed).
    explicit PanelFixture(bool withViewer = true);
    /// The moves of a user on the pages of a window built elsewhere (the
    /// application's main window with its \a form): nothing is made, and
    /// nothing of that window is deleted at the end.
    PanelFixture(QMainWindow *window, Ui::MainTIDLOX *form);
    ~PanelFixture();
    PanelFixture(const PanelFixture &) = delete;
    PanelFixture &operator=(const PanelFixture &) = delete;

    // --- the project ---
    /// A new project in <temporary folder>/\a name, as New Project makes it,
    /// with \a openFoam as its OpenFOAM folder (by default Debian's OpenFOAM
    /// behind platform/openfoam-debian; empty: none). False when it could not
    /// be made.
    bool createProject(const QString &name = QStringLiteral("flume"), const QString &openFoam = testOpenFoam());
    /// platform/openfoam-debian.
    static QString testOpenFoam();
    /// Opens the project in \a projectFolder (default: the fixture's) afresh,
    /// as Load Project does: panel and project replaced, the panel to be made
    /// again. False (with the failed file in loadFailure) when it did not load.
    bool openProject(const QString &projectFolder = QString());
    /// A path below the project folder.
    QString path(const QString &relative) const;
    /// A file below the project folder as text (empty when unreadable).
    QString read(const QString &relative) const;

    /// Replaces the panel with a new \a Panel on the form and the project.
    template <class Panel>
    Panel *makePanel()
    {
        deletePanel();
        auto *made = new Panel(ui, project, window);
        panel = made;
        return made;
    }
    void deletePanel();

    // --- the page ---
    /// Installs a page layout in the central area as the main window does
    /// (the previous page's widgets deleted first).
    void showPage(QLayout *layout);
    /// Leaves the open page: the central area emptied.
    void leavePage();
    /// The page tree "treeInput" on screen; null when none.
    QTreeWidget *pageTree() const;
    /// A row of the page tree by its path of names, "Mesh main/Xmax"; the
    /// first row with each name is taken. Null when there is none.
    QTreeWidgetItem *row(const QString &rowPath) const;

    // --- a user at the page tree (real mouse and keyboard events) ---
    /// Double-clicks the row's Value cell, replaces the text, presses Return.
    /// False when the row is missing or no editor opened.
    bool typeValue(const QString &rowPath, const QString &text);
    /// The same on a row found otherwise (a second row of the same name).
    bool typeValue(QTreeWidgetItem *item, const QString &text);
    /// Opens the combo box of the row's Value cell with the mouse and clicks
    /// \a choice in its list. False when the row, the combo or the choice is missing.
    bool pickCombo(const QString &rowPath, const QString &choice);
    /// The same with the keyboard: focus on the combo, then Down/Up to \a choice.
    bool pickComboByKeyboard(const QString &rowPath, const QString &choice);
    /// Focus on \a combo (a row's or the page's), then Down/Up until it shows \a choice.
    bool pickByKeyboard(QComboBox *combo, const QString &choice);
    /// Clicks the Name cell of the row: it becomes the current row (true when it did).
    bool clickName(const QString &rowPath);
    /// The same for a row of the page tree given by its item (rows of the same name).
    bool clickName(QTreeWidgetItem *item);
    /// Clicks the check box of the row's Value cell.
    bool clickCheck(const QString &rowPath);
    /// Toggles the check box of the row's Value cell with the space bar.
    bool toggleCheckByKeyboard(const QString &rowPath);
    /// The combo box in the row's Value cell, or null.
    QComboBox *comboOf(const QString &rowPath) const;
    /// The check box in the row's Value cell (the row scrolled into view), or null.
    QCheckBox *checkOf(const QString &rowPath) const;

    // --- a user at the rest of the page ---
    /// Clicks the page's push button whose tooltip is \a toolTip ("Add Row", "Copy Row", "Remove Row").
    bool clickRowButton(const QString &toolTip);
    /// Picks \a choice with the mouse in the page's combo box named \a objectName ("cboAdd", "cboFields").
    bool pickPageCombo(const QString &objectName, const QString &choice);
    /// Clicks the page's check box named \a objectName ("chkFieldsU").
    bool clickPageCheck(const QString &objectName);
    /// The page table "tableInput" on screen; null when none.
    QTableWidget *pageTable() const;
    /// Clicks a cell of the page table.
    bool clickCell(int row, int column);
    /// Double-clicks a cell of the page table, replaces its text, presses
    /// Return. The window is made active first: the cell's editor takes the
    /// keys only there. False, saying why, when no editor took the focus.
    bool typeCell(int row, int column, const QString &text);
    /// Activates the window of \a widget and waits until it is the
    /// application's active window (its focus widget takes the keys), as a
    /// user's click on it makes it. Without a window manager a closed dialog
    /// (New Project's name) leaves no window active, and the X server may
    /// tell of a focus change late. False when it did not become active.
    static bool activate(QWidget *widget, int timeoutMs = 10000);

    // --- dumps ---
    /// One line per row of the page tree, depth first, two blanks per level:
    /// "name | units | value | colour", then " | disabled" and " | hidden" when
    /// so. The value of a cell widget: "[text]" combo, "[x]"/"[ ]" check box,
    /// "(text)" button, "(a b c)" vector editors. Colour of the Name cell:
    /// green, red, white or "-" (none set).
    QString dumpPage() const;
    /// Each row of the page table, its name (the row header, when it has
    /// one) and its cells joined by blanks; empty without a table.
    QStringList tableRows() const;
    /// The trimmed dump line of the row at \a rowPath ("Mesh main/Ny"): each
    /// name is looked for below the line of the one before it. Empty when none.
    QString dumpLine(const QString &rowPath) const;
    static QString dumpTree(const QTreeWidget *tree);
    /// One line per push button below \a container: "name enabled|disabled <style sheet>".
    static QString dumpButtons(const QWidget *container);

    QTemporaryDir dir;
    QString folder;
    MessageRecorder messages;
    QMainWindow *window = nullptr;
    Ui::MainTIDLOX *ui = nullptr;
    ProcessProject *project = nullptr;
    DataViewer *viewer = nullptr;
    ClassProcess *panel = nullptr;
    QString loadFailure;

private:
    bool borrowed = false;
    void makeViewer();
    /// Scrolls \a item into view and returns the centre of its Value cell.
    QPoint valueCell(QTreeWidget *tree, QTreeWidgetItem *item) const;
    /// Opens \a combo with the mouse and clicks \a choice in its list.
    static bool pickFrom(QComboBox *combo, const QString &choice);
    /// The centre of a cell of the page table, scrolled into view (null point when none).
    QPoint cellCentre(int row, int column) const;
};
