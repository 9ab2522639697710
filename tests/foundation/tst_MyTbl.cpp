#include "ColourLetter.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "MyTbl.h"
#include "SharedConstants.h"
#include "TypingLanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

namespace {

// Reduces the cell's foreground role to the one letter the expected strings use, such as G for
// green, R for red and W after setDefaultColor.
QString colourName(const QTableWidgetItem *cell)
{
    return colourLetter(cell->data(Qt::ForegroundRole));
}

/// One line per row, "text:colour" per cell, "." where there is no cell item.
QString dumpTable(const QTableWidget *table)
{
    QString text;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem *cell = table->item(row, column);
            // For a row holding 1 in green with no second item, the line reads "1:G .".
            cells.append(cell ? cell->text() + QLatin1Char(':') + colourName(cell) : QStringLiteral("."));
        }
        text += cells.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    return text;
}

} // namespace

/// Stands in for a probe page: its slots forward to the table protocol and then range-check the cell.
class TableReceiver : public QObject
{
    Q_OBJECT
public:
    // Holds the MyTbl by reference, so the helper must outlive the receiver; every test declares
    // it first.
    explicit TableReceiver(MyTbl &tbl)
        : m_tbl(tbl)
    {
    }
    // Counts itemSelectionChanged deliveries, which getTable uses to tell whether the table is
    // still connected to this receiver.
    int selections = 0;

public slots:
    // Both slots hand the cell straight to MyTbl's protocol methods, so the tests observe MyTbl's
    // screening through the table's own signals.
    void itemDoubleClicked(QTableWidgetItem *cell) { m_tbl.data_itemDoubleClicked(cell); }
    void itemChanged(QTableWidgetItem *cell) { m_tbl.data_itemChanged(cell); }
    void itemSelectionChanged() { ++selections; }

private:
    MyTbl &m_tbl;
};

// Under QTEST_MAIN the private slots run in declaration order, and each _data slot feeds rows to
// the slot of the same name without the suffix.
class tst_MyTbl : public QObject
{
    Q_OBJECT

private slots:
    void createItemColumn_data();
    void createItemColumn();
    void cellWidgets();
    void editProtocol_data();
    void editProtocol();
    void refusedEditWithoutDoubleClickGetsItsOwnText();
    void checkValuesDouble();
    void checkValuesInt_data();
    void checkValuesInt();
    void onlyGreenCellsReachTheLines();
    void getTable();
    void rowsAndColours();
    void nullCellShowsTheEmptyItemBox();

private:
    QTableWidget *makeTable(int rows, int columns);
};

QTableWidget *tst_MyTbl::makeTable(int rows, int columns)
{
    auto *table = new QTableWidget(rows, columns);
    return table;
}

void tst_MyTbl::createItemColumn_data()
{
    // Rows carry either a string or a double, and the test picks the matching createItemColumn
    // overload from the variant's type.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("green");
    QTest::addColumn<QString>("expected");

    QTest::newRow("text") << QVariant(QStringLiteral("0.25")) << false << "0.25:-";
    QTest::newRow("text, green") << QVariant(QStringLiteral("x")) << true << "x:G";
    QTest::newRow("double tenth") << QVariant(0.1) << false << "0.1:-";
    // One third is expected as 0.333333, while 0.1 keeps its short form 0.1.
    QTest::newRow("double third") << QVariant(1.0 / 3.0) << true << "0.333333:G";
    // A held number shows the digits it reads back with (up to 15), as typed.
    QTest::newRow("double large") << QVariant(12345678.0) << false << "12345678:-";
}

void tst_MyTbl::createItemColumn()
{
    QFETCH(QVariant, value);
    QFETCH(bool, green);
    QFETCH(QString, expected);

    MyTbl tbl;
    QTableWidget table(2, 2);
    // The pre-filled item checks that createItemColumn puts its new item in place of one already
    // at that cell.
    table.setItem(1, 1, new QTableWidgetItem("old"));
    QTableWidgetItem *cell = value.userType() == QMetaType::QString
        ? tbl.createItemColumn(&table, 1, 1, value.toString(), green)
        : tbl.createItemColumn(&table, 1, 1, value.toDouble(), green);
    QCOMPARE(table.item(1, 1), cell);
    QCOMPARE(cell->text() + ':' + colourName(cell), expected);
    // Every cell is centred horizontally and left editable, whatever its value or colour.
    QCOMPARE(cell->textAlignment(), int(Qt::AlignHCenter));
    QVERIFY(cell->flags() & Qt::ItemIsEditable);
}

void tst_MyTbl::cellWidgets()
{
    MyTbl tbl;
    QTableWidget table(1, 2);
    // The combo box sits directly in the cell, while the check box is wrapped in a holder widget
    // whose zero-margin layout centres it.
    tbl.createRowComboBox(&table, 0, 0, {"U", "p"});
    tbl.createRowCheckBox(&table, 0, 1, true);
    auto *combo = qobject_cast<QComboBox *>(table.cellWidget(0, 0));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 2);
    QWidget *holder = table.cellWidget(0, 1);
    QVERIFY(holder && holder->layout());
    QCOMPARE(holder->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    auto *check = holder->findChild<QCheckBox *>();
    QVERIFY(check && check->isChecked());
    QCOMPARE(check->styleSheet(), QStringLiteral("background-color: rgb(243, 243, 243); color: black;"));
    QCOMPARE(holder->layout()->itemAt(0)->alignment(), Qt::AlignCenter);
}

void tst_MyTbl::editProtocol_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QLocale::Language>("typist"); // the convention of the one who types

    const QLocale::Language english = QLocale::English;
    const QLocale::Language german = QLocale::German;
    // An accepted number keeps the exact text typed, so 1e3 is not rewritten as 1000.
    QTest::newRow("number kept") << "1e3" << "1e3:-" << english;
    QTest::newRow("negative kept") << "-0.5" << "-0.5:-" << english;
    // A refused text puts back the value the cell held before the edit, 2, with no colour change.
    QTest::newRow("text put back") << "abc" << "2:-" << english;
    QTest::newRow("empty put back") << "" << "2:-" << english;
    QTest::newRow("decimal comma of an English typist put back") << "0,5" << "2:-" << english;
    // Under a German typist the comma is read as the decimal mark, and the cell is rewritten with
    // a point, the form the lines are saved in.
    QTest::newRow("decimal comma of a German typist kept as the file writes it") << "-0,25" << "-0.25:-" << german;
    QTest::newRow("German thousands separator put back") << "1.000,5" << "2:-" << german;
}

void tst_MyTbl::editProtocol()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(QLocale::Language, typist);

    // Sets the typist's number convention for this test only.
    const TypingLanguage language(typist);
    MyTbl tbl;
    QTableWidget table(1, 1);
    TableReceiver receiver(tbl);
    MessageRecorder boxes;
    QTableWidgetItem *cell = tbl.createItemColumn(&table, 0, 0, 2.0, false);
    tbl.connectTbl(&table, &receiver);
    // Emitting the signal directly stands in for a user double-click, opening the edit that the
    // following setText completes.
    emit table.itemDoubleClicked(cell);
    cell->setText(typed);
    QCOMPARE(cell->text() + ':' + colourName(cell), expected);
    // A refused table edit raises no message box; the text is only put back.
    QVERIFY(boxes.boxes.isEmpty());
}

void tst_MyTbl::refusedEditWithoutDoubleClickGetsItsOwnText()
{
    // Cell (0,0) is double-clicked, then cell (0,1) is typed into without a
    // double-click: its refused text must come back, not the other cell's.
    MyTbl tbl;
    QTableWidget table(1, 3);
    TableReceiver receiver(tbl);
    QTableWidgetItem *first = tbl.createItemColumn(&table, 0, 0, 1.0, false);
    QTableWidgetItem *second = tbl.createItemColumn(&table, 0, 1, 2.0, false);
    QTableWidgetItem *third = tbl.createItemColumn(&table, 0, 2, 3.0, false);
    tbl.connectTbl(&table, &receiver);

    emit table.itemDoubleClicked(first);
    second->setText("abc");
    QCOMPARE(second->text(), QStringLiteral("2"));

    // An accepted edit becomes the text to go back to.
    second->setText("7.5");
    second->setText("x");
    QCOMPARE(second->text(), QStringLiteral("7.5"));

    // Through the real editor: keyboard editing opens it without a double-click.
    table.resize(400, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    table.setCurrentItem(third);
    table.editItem(third);
    auto *editor = table.findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "nope");
    QTest::keyClick(editor, Qt::Key_Return);
    // When editing ends the editor may be hidden rather than deleted, so either outcome counts as
    // closed.
    QTRY_VERIFY(!table.findChild<QLineEdit *>() || !table.findChild<QLineEdit *>()->isVisible());
    // QTRY_COMPARE runs the event loop until the refused "nope" is replaced by the cell's own 3.
    QTRY_COMPARE(third->text(), QStringLiteral("3"));
    // The first cell, double-clicked at the start, is left untouched by the later edits.
    QCOMPARE(first->text(), QStringLiteral("1"));
}

void tst_MyTbl::checkValuesDouble()
{
    MyTbl tbl;
    QTableWidget table(1, 3);
    MessageRecorder boxes;
    tbl.createItemColumn(&table, 0, 0, 1.0, true);
    QTableWidgetItem *cell = tbl.createItemColumn(&table, 0, 1, QStringLiteral("-5"), false);
    tbl.createItemColumn(&table, 0, 2, 3.0, false);
    double stored = 0.1234567;

    // checkValues returns true when it refuses the cell: -5 lies below the minimum 0, so the
    // stored value is kept and shown again.
    QVERIFY(tbl.checkValues(cell, stored, 0, 99999999));
    // Only that cell turns red, back to the value held, all its digits.
    QCOMPARE(dumpTable(&table), QStringLiteral("1:G 0.1234567:R 3:-\n"));
    QCOMPARE(boxes.texts(), QStringList("ERROR!! The value is out of range. (The value must be > 0)"));
    QCOMPARE(stored, 0.1234567);

    // An in-range value is accepted: checkValues returns false, copies 42.5 into the stored
    // variable and paints the cell green, with no second box.
    cell->setText("42.5");
    QVERIFY(!tbl.checkValues(cell, stored, 0, 99999999));
    QCOMPARE(stored, 42.5);
    QCOMPARE(dumpTable(&table), QStringLiteral("1:G 42.5:G 3:-\n"));
    QCOMPARE(boxes.boxes.size(), 1);
}

void tst_MyTbl::checkValuesInt_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("storedAfter");
    QTest::addColumn<int>("boxCount");

    // Against the range 0 to 10, the integer check refuses 2.5 with no box and shows 5 again,
    // while 11 is refused with the range box.
    QTest::newRow("integer") << "8" << false << "8:G" << 8 << 0;
    QTest::newRow("decimal") << "2.5" << true << "5:R" << 5 << 0;
    QTest::newRow("above") << "11" << true << "5:R" << 5 << 1;
}

void tst_MyTbl::checkValuesInt()
{
    QFETCH(QString, typed);
    QFETCH(bool, rejected);
    QFETCH(QString, expected);
    QFETCH(int, storedAfter);
    QFETCH(int, boxCount);

    MyTbl tbl;
    QTableWidget table(1, 1);
    MessageRecorder boxes;
    QTableWidgetItem *cell = tbl.createItemColumn(&table, 0, 0, typed, false);
    int stored = 5;
    QCOMPARE(tbl.checkValues(cell, stored, 0, 10), rejected);
    QCOMPARE(cell->text() + ':' + colourName(cell), expected);
    QCOMPARE(stored, storedAfter);
    QCOMPARE(boxes.boxes.size(), boxCount);
}

void tst_MyTbl::onlyGreenCellsReachTheLines()
{
    // A probe list: the green cell writes its coordinate, white and red cells write nothing.
    QStringList lines = {"probeLocations", "(", "    (0.5 0 0.1)", "    (1 0 0.2)", ");", "fields (U p);",
                         "interval 1;", "deltaT 0.1;"};
    MyTbl tbl;
    QTableWidget table(2, 3);
    MessageRecorder boxes;
    QTableWidgetItem *x = tbl.createItemColumn(&table, 0, 0, 0.75, true);
    QTableWidgetItem *y = tbl.createItemColumn(&table, 0, 1, 9.0, false);
    QTableWidgetItem *z = tbl.createItemColumn(&table, 1, 2, QStringLiteral("-1"), false);
    double stored = 0.2;
    // -1 is below the minimum 0, so z turns red and shows its stored 0.2 again.
    QVERIFY(tbl.checkValues(z, stored, 0, 5)); // red, shows 0.2 again
    QTableWidgetItem *interval = tbl.createItemColumn(&table, 1, 0, QStringLiteral("5"), true);
    QTableWidgetItem *deltaT = tbl.createItemColumn(&table, 1, 1, QStringLiteral("0.5"), false);

    // The numbers after the key name the component and the probe: x writes component 0 of probe 0,
    // turning (0.5 0 0.1) into (0.75 0 0.1), while y and z would touch component 1 of probe 0 and
    // component 2 of probe 1.
    tbl.saveItemVector(x, "probeLocations", lines, 0, 0, ")", 0, 0);
    tbl.saveItemVector(y, "probeLocations", lines, 1, 0, ")", 0, 0);
    tbl.saveItemVector(z, "probeLocations", lines, 2, 0, ")", 0, 1);
    // saveItem rewrites the value between the key and the semicolon: interval goes from 1 to 5,
    // while the uncoloured deltaT keeps 0.1.
    tbl.saveItem(interval, "interval", lines, 0, "");
    tbl.saveItem(deltaT, "deltaT", lines, 0, "");
    COMPARE_TEXT(lines.join('\n'), QStringLiteral("probeLocations\n(\n    (0.75 0 0.1)\n    (1 0 0.2)\n);\n"
                                                  "fields (U p);\ninterval 5;\ndeltaT 0.1;"));
}

void tst_MyTbl::getTable()
{
    MyTbl tbl;
    QWidget page;
    auto *group = new QWidget(&page);
    auto *deep = new QTableWidget(group);
    // Both tables carry the same object name, and the deeper one sits under a sibling created
    // earlier, which decides the depth-first search.
    deep->setObjectName(ObjectNames.tableInput);
    auto *shallow = new QTableWidget(&page);
    shallow->setObjectName(ObjectNames.tableInput);
    deep->setColumnCount(1);
    deep->setRowCount(1);

    TableReceiver receiver(tbl);
    tbl.connectTbl(deep, &receiver);
    // getTable also takes the receiver's slots off the table it finds, as the next checks show.
    QTableWidget *found = tbl.getTable(&page, "tableInput", &receiver);
    QCOMPARE(found, deep); // depth first: the grandchild comes before the later child
    tbl.createItemColumn(deep, 0, 0, QStringLiteral("1"), false);
    deep->item(0, 0)->setText("abc"); // no receiver: nothing puts the text back
    QCOMPARE(deep->item(0, 0)->text(), QStringLiteral("abc"));
    // With the connection gone, neither the refused text nor the selection change reaches the
    // receiver.
    deep->selectAll();
    QCOMPARE(receiver.selections, 0);

    // Connecting again restores the slots, so clearing the selection now counts.
    tbl.connectTbl(deep, &receiver);
    deep->clearSelection();
    QVERIFY(receiver.selections > 0);

    // A name with no match gives back a new, empty, unnamed table rather than null.
    QTableWidget *none = tbl.getTable(&page, "missing", &receiver);
    QVERIFY(none);
    QCOMPARE(none->rowCount(), 0);
    QCOMPARE(none->columnCount(), 0);
    QVERIFY(none->objectName().isEmpty());
}

void tst_MyTbl::rowsAndColours()
{
    MyTbl tbl;
    QTableWidget table(4, 2);
    table.setSelectionMode(QAbstractItemView::MultiSelection);
    // Even rows start green and odd rows uncoloured, and setDefaultColor then paints every
    // existing cell W.
    for (int row = 0; row < 4; ++row)
        tbl.createItemColumn(&table, row, 0, double(row), row % 2 == 0);
    tbl.createItemColumn(&table, 1, 1, QStringLiteral("x"), true);

    tbl.setDefaultColor(&table);
    COMPARE_TEXT(dumpTable(&table), QStringLiteral("0:W .\n1:W x:W\n2:W .\n3:W .\n"));

    // Two cells of row 1 and one of row 3 selected: each row goes once.
    table.item(1, 0)->setSelected(true);
    table.item(1, 1)->setSelected(true);
    table.item(3, 0)->setSelected(true);
    // Rows 1 and 3 are removed, row 1 only once although two of its cells were selected, which
    // leaves rows 0 and 2.
    tbl.deleteSelectedRows(&table);
    COMPARE_TEXT(dumpTable(&table), QStringLiteral("0:W .\n2:W .\n"));

    // deleteAllRows clears the rows but keeps the column count.
    tbl.deleteAllRows(&table);
    QCOMPARE(table.rowCount(), 0);
    QCOMPARE(table.columnCount(), 2);
}

void tst_MyTbl::nullCellShowsTheEmptyItemBox()
{
    MyTbl tbl;
    MessageRecorder boxes;
    // A null cell gives an empty value and raises the single empty-item box.
    QVERIFY(tbl.getValueItem(nullptr).isEmpty());
    QCOMPARE(boxes.texts(), QStringList("ERROR!! The item is empty"));
    // The signal handlers and saveItem accept a null cell, and saveItem then leaves the lines as
    // they were.
    tbl.data_itemDoubleClicked(nullptr);
    tbl.data_itemChanged(nullptr);
    QStringList lines = {"a 1;"};
    tbl.saveItem(nullptr, "a", lines, 0, "");
    QCOMPARE(lines, QStringList("a 1;"));
}

// QTEST_MAIN builds the application and runs the slots; the moc include supplies the Q_OBJECT code
// for the classes defined here.
QTEST_MAIN(tst_MyTbl)
#include "tst_MyTbl.moc"
