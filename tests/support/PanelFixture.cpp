/*
 * Builds the main form in a window, optionally with a 3D viewer, and drives its input page the way
 * a user would, so panel tests see what a user sees. createProject or openProject sets up a
 * project under the fixture's directory and sets folder, which path and read resolve against.
 * showPage puts a page's layout into widgetInputData, and row, comboOf, checkOf and pageTable find
 * widgets there. The typing, picking and clicking helpers send real mouse and key events through
 * QtTest and wait on the event loop. The dumps turn the page into text lines for comparison, and
 * the second constructor borrows a window and form without owning them.
 */
#include "PanelFixture.h"

#include "ClassProcess.h"
#include "ColourLetter.h"
#include "DataViewer.h"
#include "Elements.h"
#include "GoldenFile.h"
#include "MainTIDLOXForm.h"
#include "MyTree.h"
#include "ProcessProject.h"
#include "SharedConstants.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtDataVisualization/Q3DScatter>
#include <QtTest>

namespace {

// The OpenFOAM folder fixed at build time by TIDLOX_OPENFOAM_DIR; testOpenFoam hands it to tests
// as the environment for new projects.
const QString OpenFoamDir = QStringLiteral(TIDLOX_OPENFOAM_DIR);

// Spells a row name's foreground as a word for dumps: colourLetter's G, R and W become green, red
// and white, and any other letter passes through as it stands, so "B" stays "B".
QString colourWord(const QVariant &foreground)
{
    const QString letter = colourLetter(foreground);
    if (letter == QLatin1String("G"))
        return QStringLiteral("green");
    if (letter == QLatin1String("R"))
        return QStringLiteral("red");
    if (letter == QLatin1String("W"))
        return QStringLiteral("white");
    return letter;
}

// Chooses a dump's Value text by what sits in the cell: a refused entry, plain text, a combo as
// [choice], a button as (label), a check box as [x], [ ] or [-], else the txtTreeValue1..3 edits
// in parentheses, so edits holding 1, 0 and 0 give "(1 0 0)".
QString cellText(const QTreeWidget *tree, QTreeWidgetItem *item)
{
    QWidget *cell = tree->itemWidget(item, DataTree.value);
    // A refused row shows what was typed; its value is the one kept.
    const QVariant refused = item->data(DataTree.value, MyTree::RefusedTextRole);
    // Only a cell with no widget shows a refused entry: typed "abc" with "2" kept reads "abc
    // (refused; kept 2)".
    if (!cell && refused.isValid())
        return refused.toString() + QStringLiteral(" (refused; kept ") + item->text(DataTree.value) + QLatin1Char(')');
    if (!cell)
        return item->text(DataTree.value);
    if (auto *combo = qobject_cast<QComboBox *>(cell))
        return QLatin1Char('[') + combo->currentText() + QLatin1Char(']');
    if (auto *button = qobject_cast<QPushButton *>(cell))
        return QLatin1Char('(') + button->text() + QLatin1Char(')');
    if (auto *check = cell->findChild<QCheckBox *>())
        return check->checkState() == Qt::PartiallyChecked ? QStringLiteral("[-]")
               : check->isChecked()                         ? QStringLiteral("[x]")
                                                            : QStringLiteral("[ ]");
    // Edits that are not found are skipped, so a cell holding two of the three names gives two
    // parts and a cell holding none gives "()".
    QStringList parts;
    for (const QString &name : {ObjectNames.txtTreeValue1, ObjectNames.txtTreeValue2, ObjectNames.txtTreeValue3}) {
        if (auto *edit = cell->findChild<QLineEdit *>(name))
            parts.append(edit->text());
    }
    return QLatin1Char('(') + parts.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// Counts ancestors, so a top-level item is 0 and its child is 1; dumpTree indents two spaces per
// level.
int depthOf(const QTreeWidgetItem *item)
{
    int depth = 0;
    for (const QTreeWidgetItem *parent = item->parent(); parent; parent = parent->parent())
        ++depth;
    return depth;
}

// The line edit the tree opened on its Value cell: the focus widget when the
// window has focus, else the visible line edit placed directly on the viewport.
QLineEdit *openEditor(QTreeWidget *tree)
{
    // The focus widget counts only if it sits directly on the viewport; a focused line edit inside
    // an item widget is not the cell editor.
    if (auto *focused = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
        if (focused->parentWidget() == tree->viewport())
            return focused;
    }
    // Direct children only, so line edits nested in item widgets such as vector cells are never
    // taken for the open editor.
    const QList<QLineEdit *> edits = tree->viewport()->findChildren<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    for (QLineEdit *edit : edits) {
        if (edit->isVisible())
            return edit;
    }
    return nullptr;
}

// Replaces the text of an open cell editor and presses Return; true once the
// editor has closed (the delegate commits and closes it from the event loop).
bool typeInto(QLineEdit *editor, const QString &text)
{
    // No editor opened: fail at once rather than wait.
    if (!editor)
        return false;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The guard turns null if the delegate deletes the editor, so the wait ends whether the editor
    // is deleted or only hidden.
    QPointer<QLineEdit> closing(editor);
    return QTest::qWaitFor([&closing] { return !closing || !closing->isVisible(); }, 10000);
}

} // namespace

// Shows and activates the window before any page exists, so clicks and keys reach real widgets; a
// window that is not exposed or not active only warns, and the test then fails at the step that
// needed it.
PanelFixture::PanelFixture(bool withViewer)
    : window(new QMainWindow)
    , ui(new Ui::MainTIDLOX)
{
    ui->setupUi(window);
    // As the main window does for an open project: the status bar's progress bar, hidden.
    auto *bar = new QProgressBar;
    bar->setObjectName(ObjectNames.progressBar);
    ui->statusBar->addWidget(bar, 0);
    bar->hide();
    window->resize(1600, 1000);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("PanelFixture: the window was not exposed");
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("PanelFixture: the window did not become active");
    if (withViewer)
        makeViewer();
}

// Wraps a window and form owned elsewhere; borrowed makes the destructor free nothing.
PanelFixture::PanelFixture(QMainWindow *window, Ui::MainTIDLOX *form)
    : window(window)
    , ui(form)
    , borrowed(true)
{
}

PanelFixture::~PanelFixture()
{
    if (borrowed)
        return;
    // The main window's order: viewer, panels, project model, then the form.
    delete viewer;
    deletePanel();
    delete project;
    delete window;
    delete ui;
    // A failed test keeps its project folder on disk for inspection; a passing test has it
    // removed.
    dir.setAutoRemove(!QTest::currentTestFailed());
    if (QTest::currentTestFailed())
        qWarning("PanelFixture: the project is kept in %s", qUtf8Printable(dir.path()));
}

void PanelFixture::makeViewer()
{
    // The container takes over the graph, so deleting the container when no OpenGL context exists
    // drops the graph as well and leaves viewer unset.
    auto *graph = new QtDataVisualization::Q3DScatter;
    QWidget *container = QWidget::createWindowContainer(graph);
    if (!graph->hasContext()) {
        qWarning("PanelFixture: no OpenGL context; the viewer is left out");
        delete container;
        return;
    }
    auto *box = new QHBoxLayout(ui->widget3D);
    box->addWidget(container, 1);
    viewer = new DataViewer(graph);
}

void PanelFixture::deletePanel()
{
    // Nulled after deletion so repeated calls, and the destructor's call after createProject or
    // openProject, never delete twice.
    delete panel;
    panel = nullptr;
}

// --- the project ----------------------------------------------------------------------

QString PanelFixture::testOpenFoam()
{
    return OpenFoamDir;
}

bool PanelFixture::createProject(const QString &name, const QString &openFoam)
{
    // Drops any panel and the earlier project before a new project takes over folder.
    deletePanel();
    delete project;
    folder = dir.filePath(name);
    project = new ProcessProject(folder, window);
    // createProject reports success as 1 here while loadPathOpenFoam reports it as 0; an empty
    // openFoam skips setting the environment.
    if (project->createProject() != 1)
        return false;
    return openFoam.isEmpty() || project->loadPathOpenFoam(openFoam, true) == 0;
}

bool PanelFixture::openProject(const QString &projectFolder)
{
    deletePanel();
    delete project;
    // An empty argument reopens the current folder, such as the one createProject just wrote.
    if (!projectFolder.isEmpty())
        folder = projectFolder;
    project = new ProcessProject(folder, window);
    loadFailure.clear();
    // On failure loadFailure holds the reason and project ends null, so a caller must check the
    // result before using project.
    if (project->loadProject(loadFailure) == 0)
        return true;
    delete project;
    project = nullptr;
    return false;
}

QString PanelFixture::path(const QString &relative) const
{
    return QDir(folder).filePath(relative);
}

QString PanelFixture::read(const QString &relative) const
{
    return GoldenFile::read(path(relative));
}

// --- the page ---------------------------------------------------------------------------

void PanelFixture::showPage(QLayout *layout)
{
    // The old page is removed first, so the new layout goes onto an empty widgetInputData; a null
    // layout only clears the page.
    leavePage();
    if (!layout)
        return;
    ui->widgetInputData->setLayout(layout);
    // A layout shows the widgets it takes into a shown parent from the event loop.
    QCoreApplication::processEvents();
}

void PanelFixture::leavePage()
{
    Elements().deleteWidget(ui->widgetInputData);
}

QTreeWidget *PanelFixture::pageTree() const
{
    return ui->widgetInputData->findChild<QTreeWidget *>(ObjectNames.treeInput);
}

// Walks a slash-separated path of Name texts from the top level down, taking the first match at
// each level: "A/B" finds top-level A, then A's child B. Null when there is no tree or any name is
// missing.
QTreeWidgetItem *PanelFixture::row(const QString &rowPath) const
{
    QTreeWidget *tree = pageTree();
    if (!tree)
        return nullptr;
    QTreeWidgetItem *found = nullptr;
    for (const QString &name : rowPath.split(QLatin1Char('/'))) {
        const int count = found ? found->childCount() : tree->topLevelItemCount();
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem *candidate = found ? found->child(i) : tree->topLevelItem(i);
            if (candidate->text(DataTree.name) == name)
                next = candidate;
        }
        if (!next)
            return nullptr;
        found = next;
    }
    return found;
}

QComboBox *PanelFixture::comboOf(const QString &rowPath) const
{
    QTreeWidgetItem *item = row(rowPath);
    // Null when the row is missing or its Value widget is not a combo box.
    return item ? qobject_cast<QComboBox *>(pageTree()->itemWidget(item, DataTree.value)) : nullptr;
}

// Scrolls the row into view and returns the middle of the visible part of its Value cell, in
// viewport coordinates.
QPoint PanelFixture::valueCell(QTreeWidget *tree, QTreeWidgetItem *item) const
{
    tree->scrollToItem(item);
    // A narrow page shows the Value column only after a sideways scroll.
    const QHeaderView *header = tree->header();
    const int width = tree->viewport()->width();
    // Scrolls sideways when the column's centre is at or past the right edge: width 400, column at
    // 350 with size 200 gives a centre of 450, so the view scrolls to the column's start.
    if (header->sectionViewportPosition(DataTree.value) + header->sectionSize(DataTree.value) / 2 >= width)
        tree->horizontalScrollBar()->setValue(header->sectionPosition(DataTree.value));
    // Clamping to 0..width keeps the point inside the viewport when the column is cut off at
    // either side.
    const int left = qMax(header->sectionViewportPosition(DataTree.value), 0);
    const int right = qMin(header->sectionViewportPosition(DataTree.value) + header->sectionSize(DataTree.value), width);
    const QRect rowRect = tree->visualItemRect(item);
    return QPoint((left + right) / 2, rowRect.center().y());
}

// --- a user at the tree ------------------------------------------------------------------

bool PanelFixture::typeValue(const QString &rowPath, const QString &text)
{
    return typeValue(row(rowPath), text);
}

bool PanelFixture::typeValue(QTreeWidgetItem *item, const QString &text)
{
    QTreeWidget *tree = pageTree();
    if (!tree || !item)
        return false;
    const QPoint cell = valueCell(tree, item);
    // The first click makes the row current, as a user's click would, before the double click asks
    // for the editor.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    return typeInto(openEditor(tree), text);
}

bool PanelFixture::pickCombo(const QString &rowPath, const QString &choice)
{
    QComboBox *combo = comboOf(rowPath);
    if (!combo)
        return false;
    pageTree()->scrollToItem(row(rowPath));
    return pickFrom(combo, choice);
}

bool PanelFixture::pickFrom(QComboBox *combo, const QString &choice)
{
    // The choice is checked before clicking, so a missing entry never leaves a popup open.
    if (combo->findText(choice) < 0)
        return false;
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView *list = combo->view();
    // A shown view means the popup has opened.
    if (!QTest::qWaitFor([list] { return list->isVisible(); }, 10000))
        return false;
    const QModelIndex item = list->model()->index(combo->findText(choice), combo->modelColumn());
    // The item's centre within the viewport, taken when the popup has its final size.
    const auto itemCentre = [list, item] {
        return QPoint(list->viewport()->width() / 2, list->visualRect(item).center().y());
    };
    QTest::mouseMove(list->viewport(), itemCentre());
    // The list ignores a release that comes too soon after it opened (as the
    // release of the opening click would); like a user, click again.
    const bool picked = QTest::qWaitFor(
        [list, itemCentre] {
            if (list->isVisible())
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, itemCentre());
            return !list->isVisible();
        },
        5000);
    // Succeeds only if the popup closed and the combo now shows the choice; a click that lands on
    // another entry fails.
    return picked && combo->currentText() == choice;
}

bool PanelFixture::pickComboByKeyboard(const QString &rowPath, const QString &choice)
{
    return pickByKeyboard(comboOf(rowPath), choice);
}

bool PanelFixture::pickByKeyboard(QComboBox *combo, const QString &choice)
{
    // Steps with Down or Up from the current index toward the target; a key that leaves the index
    // unchanged ends with false rather than looping forever.
    const int target = combo ? combo->findText(choice) : -1;
    if (target < 0)
        return false;
    combo->setFocus(Qt::TabFocusReason);
    while (combo->currentIndex() != target) {
        const int before = combo->currentIndex();
        QTest::keyClick(combo, before < target ? Qt::Key_Down : Qt::Key_Up);
        if (combo->currentIndex() == before)
            return false;
    }
    return true;
}

bool PanelFixture::clickName(const QString &rowPath)
{
    return clickName(row(rowPath));
}

bool PanelFixture::clickName(QTreeWidgetItem *item)
{
    QTreeWidget *tree = pageTree();
    if (!tree || !item)
        return false;
    tree->scrollToItem(item);
    const QRect rowRect = tree->visualItemRect(item);
    // Clicks inside the Name column, two row heights in from its left edge; true only if the click
    // made this item current.
    const QPoint cell(tree->header()->sectionViewportPosition(DataTree.name) + rowRect.height() * 2,
                      rowRect.center().y());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    return tree->currentItem() == item;
}

QCheckBox *PanelFixture::checkOf(const QString &rowPath) const
{
    QTreeWidgetItem *item = row(rowPath);
    QWidget *cell = item ? pageTree()->itemWidget(item, DataTree.value) : nullptr;
    if (!cell)
        return nullptr;
    // Scrolled into view so that a later click lands on a visible box.
    pageTree()->scrollToItem(item);
    return cell->findChild<QCheckBox *>();
}

bool PanelFixture::clickCheck(const QString &rowPath)
{
    QCheckBox *check = checkOf(rowPath);
    if (!check)
        return false;
    // True once clicked, not once the state changed; callers read the state themselves.
    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, check->rect().center());
    return true;
}

bool PanelFixture::toggleCheckByKeyboard(const QString &rowPath)
{
    QCheckBox *check = checkOf(rowPath);
    if (!check)
        return false;
    check->setFocus(Qt::TabFocusReason);
    QTest::keyClick(check, Qt::Key_Space);
    return true;
}

// --- a user at the rest of the page -------------------------------------------------------

bool PanelFixture::clickRowButton(const QString &toolTip)
{
    // Takes the first visible push button anywhere on the page whose tooltip matches exactly;
    // hidden buttons are skipped.
    const QList<QPushButton *> buttons = ui->widgetInputData->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->toolTip() == toolTip && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

bool PanelFixture::pickPageCombo(const QString &objectName, const QString &choice)
{
    auto *combo = ui->widgetInputData->findChild<QComboBox *>(objectName);
    return combo && pickFrom(combo, choice);
}

bool PanelFixture::clickPageCheck(const QString &objectName)
{
    auto *check = ui->widgetInputData->findChild<QCheckBox *>(objectName);
    if (!check || !check->isVisible())
        return false;
    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, check->rect().center());
    return true;
}

QTableWidget *PanelFixture::pageTable() const
{
    return ui->widgetInputData->findChild<QTableWidget *>(ObjectNames.tableInput);
}

QPoint PanelFixture::cellCentre(int row, int column) const
{
    QTableWidget *table = pageTable();
    QTableWidgetItem *cell = table ? table->item(row, column) : nullptr;
    if (!cell)
        return QPoint();
    table->scrollToItem(cell);
    return table->visualItemRect(cell).center();
}

bool PanelFixture::clickCell(int row, int column)
{
    const QPoint centre = cellCentre(row, column);
    if (centre.isNull())
        return false;
    QTest::mouseClick(pageTable()->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    return true;
}

bool PanelFixture::activate(QWidget *widget, int timeoutMs)
{
    // A null widget or one without a window fails; a window that is already active succeeds
    // without waiting.
    QWidget *top = widget ? widget->window() : nullptr;
    if (!top)
        return false;
    if (top->isActiveWindow())
        return true;
    top->activateWindow();
    // The widget's own test, not the QWindow's: the platform may call the
    // window active before the application has made it its active window.
    return QTest::qWaitFor([top] { return top->isActiveWindow(); }, timeoutMs);
}

bool PanelFixture::typeCell(int row, int column, const QString &text)
{
    const QPoint centre = cellCentre(row, column);
    // Each failure path logs why, whether the window is active, the focus widget's class and the
    // table's rows, then returns false.
    const auto refused = [this, row, column](const char *why) {
        qWarning("typeCell(%d, %d): %s; window %s, focus %s, table: %s", row, column, why,
                 window && window->isActiveWindow() ? "active" : "inactive",
                 QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none",
                 qPrintable(tableRows().join(QStringLiteral(" / "))));
        return false;
    };
    if (centre.isNull())
        return refused("no such cell");
    QTableWidget *table = pageTable();
    if (!activate(table))
        return refused("the window did not become active");
    // A view ignores a double click whose cell was not pressed first.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QLineEdit *editor = nullptr;
    QElapsedTimer asked;
    asked.start();
    const bool focused = QTest::qWaitFor(
        [&] {
            // Only a line edit inside this table's viewport counts; any other focus widget keeps
            // the wait going.
            editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            if (editor && table->viewport()->isAncestorOf(editor))
                return true;
            // A focus change told late took the window away after the
            // double click: made active again, it gives the open editor the
            // focus back.
            if (!table->isActiveWindow() && asked.elapsed() > 500) {
                table->window()->activateWindow();
                asked.restart();
            }
            return false;
        },
        10000);
    if (!focused)
        return refused("no cell editor took the focus");
    return typeInto(editor, text);
}

// --- dumps -------------------------------------------------------------------------------

QStringList PanelFixture::tableRows() const
{
    // One line per row: the vertical header text when the row has one, then every cell's text, all
    // joined by spaces.
    QStringList rows;
    const QTableWidget *table = pageTable();
    for (int row = 0; table && row < table->rowCount(); ++row) {
        QStringList cells;
        if (const QTableWidgetItem *header = table->verticalHeaderItem(row))
            cells.append(header->text());
        for (int column = 0; column < table->columnCount(); ++column)
            cells.append(table->item(row, column)->text());
        rows.append(cells.join(QLatin1Char(' ')));
    }
    return rows;
}

QString PanelFixture::dumpPage() const
{
    return dumpTree(pageTree());
}

// Finds each name in turn as a trimmed line starting "name |", searching onward from the previous
// match, so "A/B" gives the first B line after the first A line at any depth; empty when none is
// found.
QString PanelFixture::dumpLine(const QString &rowPath) const
{
    const QStringList lines = dumpPage().split(QLatin1Char('\n'));
    int at = -1;
    for (const QString &name : rowPath.split(QLatin1Char('/'))) {
        do
            ++at;
        while (at < lines.size() && !lines.at(at).trimmed().startsWith(name + QStringLiteral(" |")));
    }
    return at < lines.size() ? lines.at(at).trimmed() : QString();
}

QString PanelFixture::dumpTree(const QTreeWidget *tree)
{
    if (!tree)
        return QStringLiteral("(no tree)\n");
    QString text;
    // The iterator needs a non-const tree; it visits items parent before children, hidden ones
    // included, which are marked " | hidden".
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it) {
        QTreeWidgetItem *item = *it;
        // Each line reads as indent, name | units | value | colour, followed by any disabled or
        // hidden marks.
        text += QString(2 * depthOf(item), QLatin1Char(' ')) + item->text(DataTree.name) + QStringLiteral(" | ")
                + item->text(DataTree.units) + QStringLiteral(" | ") + cellText(tree, item) + QStringLiteral(" | ")
                + colourWord(item->data(DataTree.name, Qt::ForegroundRole));
        if (!(item->flags() & Qt::ItemIsEnabled))
            text += QStringLiteral(" | disabled");
        if (item->isHidden())
            text += QStringLiteral(" | hidden");
        text += QLatin1Char('\n');
    }
    return text;
}

QString PanelFixture::dumpButtons(const QWidget *container)
{
    QString text;
    // Lists every push button in the container with its object name, its enabled state and its
    // style sheet in quotes.
    const QList<QPushButton *> buttons = container->findChildren<QPushButton *>();
    for (const QPushButton *button : buttons) {
        text += button->objectName() + (button->isEnabled() ? QStringLiteral(" enabled") : QStringLiteral(" disabled"))
                + QStringLiteral(" \"") + button->styleSheet() + QStringLiteral("\"\n");
    }
    return text;
}
