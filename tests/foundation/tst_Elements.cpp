/*
 * Tests the widget factory and finders of Elements against real Qt widgets. Each test builds
 * widgets or a whole page through the one shared m_elements, then checks names, enabled state,
 * drawn colours, layout trees or slot calls. dumpWidget and dumpLayout turn a layout tree into
 * indented text, so COMPARE_TEXT can match a page's whole structure against one expected string.
 * darkest samples rendered pixels, so colour checks do not depend on a palette. RowButtonReceiver
 * records which row-button slot fired, and MessageRecorder captures the message box text, so
 * checkValuesTxt runs without a dialog.
 */
#include "Elements.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "SharedConstants.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

namespace {

/// The darkest grey level \a widget draws: its text's, on a lighter ground.
int darkest(QWidget *widget)
{
    // Sizes the widget to its hint before grabbing, so the image covers its text and not the size
    // the widget was created with.
    widget->adjustSize();
    const QImage image = widget->grab().toImage();
    // Starts at white (255), and every pixel can only lower it. A label with grey 120 text on a
    // lighter ground returns 120.
    int level = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            level = qMin(level, qGray(image.pixel(x, y)));
    }
    return level;
}

// Needed because dumpWidget and dumpLayout call each other, once for each level of nesting.
QString dumpLayout(const QLayout *layout, int level);

QString dumpWidget(const QWidget *widget, int level)
{
    // Two spaces per level: level 2 gives four spaces, which is how the expected strings show
    // depth.
    const QString indent(level * 2, QLatin1Char(' '));
    QString text;
    // Labels, combos and push buttons are matched before the generic branch and print their own
    // line. Only the generic branch descends into a widget's layout, so anything laid out inside
    // those three kinds is not dumped.
    if (auto *label = qobject_cast<const QLabel *>(widget)) {
        // The style sheet is part of the label's line, so a changed label style shows up as a text
        // mismatch.
        text = indent + QStringLiteral("label \"%1\" %2\n").arg(label->text(), label->styleSheet());
    } else if (auto *combo = qobject_cast<const QComboBox *>(widget)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        // Items are joined with '|', giving for example "combo cboAdd [-- Select
        // --|points|lines]".
        text = indent + QStringLiteral("combo %1 [%2]\n").arg(combo->objectName(), items.join(QLatin1Char('|')));
    } else if (auto *button = qobject_cast<const QPushButton *>(widget)) {
        // The expected texts show isFlat as 1 or 0 and the icon size as width x height, for
        // example "flat=1 icon=20x20".
        text = indent + QStringLiteral("button \"%1\" name=\"%2\" tip=\"%3\" flat=%4 icon=%5x%6\n")
                            .arg(button->text(), button->objectName(), button->toolTip())
                            .arg(button->isFlat())
                            .arg(button->iconSize().width())
                            .arg(button->iconSize().height());
    } else {
        // The class name comes from the meta-object, so the dump names the concrete type, such as
        // QFrame, rather than the pointer's type.
        text = indent + QStringLiteral("widget %1 (%2)\n").arg(widget->objectName(), widget->metaObject()->className());
        // A widget without a layout ends its branch here.
        if (widget->layout())
            text += dumpLayout(widget->layout(), level + 1);
    }
    return text;
}

QString dumpLayout(const QLayout *layout, int level)
{
    const QString indent(level * 2, QLatin1Char(' '));
    // The layout's own line is printed at this level, and every item it holds goes one level
    // deeper.
    QString text = indent + QStringLiteral("layout %1 (%2)\n").arg(layout->objectName(), layout->metaObject()->className());
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        // Each item is tried as a widget, then as a nested layout, then as a spacer. An item that
        // is none of these adds nothing.
        if (item->widget()) {
            text += dumpWidget(item->widget(), level + 1);
        } else if (item->layout()) {
            text += dumpLayout(item->layout(), level + 1);
        } else if (QSpacerItem *spacer = item->spacerItem()) {
            // A spacer gets the literal two extra spaces instead of a recursive call. Its size
            // policies are printed as their integer enum values, as in "h=7 v=0".
            text += indent + QStringLiteral("  spacer %1x%2 h=%3 v=%4\n")
                                 .arg(spacer->sizeHint().width())
                                 .arg(spacer->sizeHint().height())
                                 .arg(spacer->sizePolicy().horizontalPolicy())
                                 .arg(spacer->sizePolicy().verticalPolicy());
        }
    }
    return text;
}

} // namespace

/// Stands in for a panel that owns the row buttons' slots.
class RowButtonReceiver : public QObject
{
    Q_OBJECT
public:
    // Holds one word per slot call, in call order, for rowButtonsReachTheReceiver to compare.
    QStringList calls;
public slots:
    // Each slot appends a distinct word, so the list shows which button reached which slot and in
    // what order.
    void on_btnAddRow_clicked() { calls.append(QStringLiteral("add")); }
    void on_btnCopyRow_clicked() { calls.append(QStringLiteral("copy")); }
    void on_btnDeleteRow_clicked() { calls.append(QStringLiteral("remove")); }
};

// Each test with a _data partner runs once per row that partner adds. All of them share the one
// m_elements.
class tst_Elements : public QObject
{
    Q_OBJECT

private slots:
    void widgetMakers();
    void createGridMain_data();
    void createGridMain();
    void rowButtonsReachTheReceiver();
    void finders();
    void getWidgetByPartOfTheName();
    void checkValuesTxt_data();
    void checkValuesTxt();
    void deleteWidget();

private:
    // One Elements instance serves every test function and data row.
    Elements m_elements;
};

void tst_Elements::widgetMakers()
{
    // The host's layout takes ownership of each created widget as it is added, and the finders
    // later search from the host.
    QWidget host;
    auto *layout = new QVBoxLayout(&host);

    QLabel *label = m_elements.createLbl("Length", "Length", false);
    QCOMPARE(label->objectName(), QStringLiteral("lblLength"));
    QVERIFY(!label->isEnabled());
    // createLbl hands back an unparented label. Adding it to the layout below gives it to the
    // host.
    QVERIFY(!label->parent());
    // Disabled, its text is drawn grey, not in the full colour of an enabled one.
    QVERIFY2(darkest(label) >= 90, qPrintable(QString::number(darkest(label))));
    // Enabling the label must darken its text below 90, which shows that the grey seen before came
    // from the disabled state.
    label->setEnabled(true);
    QVERIFY2(darkest(label) < 90, qPrintable(QString::number(darkest(label))));
    // Disabled again so the label is added to the page in the state createLbl gave it.
    label->setEnabled(false);
    layout->addWidget(label);

    // The last argument is applied as the style sheet verbatim, as the comparison below checks.
    QLineEdit *edit = m_elements.createTxt("0.5", "txtLength", "metres", true, StyleSheet.lineEditValid);
    QCOMPARE(edit->objectName(), QStringLiteral("txtLength"));
    QCOMPARE(edit->text(), QStringLiteral("0.5"));
    QCOMPARE(edit->placeholderText(), QStringLiteral("metres"));
    QCOMPARE(edit->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    QCOMPARE(edit->styleSheet(), StyleSheet.lineEditValid);
    QVERIFY(edit->isEnabled());
    layout->addWidget(edit);

    // The second argument selects the current item by its text.
    QComboBox *combo = m_elements.createCbo({"laminar", "kOmegaSST", "kEpsilon"}, "kEpsilon", "cboModel", true);
    QCOMPARE(combo->objectName(), QStringLiteral("cboModel"));
    QCOMPARE(combo->currentText(), QStringLiteral("kEpsilon"));
    // "z" is not among the items, so the combo stays at index 0. Passing false makes it disabled.
    QComboBox *unknown = m_elements.createCbo({"a", "b"}, "z", "cboOther", false);
    QCOMPARE(unknown->currentIndex(), 0);
    QVERIFY(!unknown->isEnabled());
    layout->addWidget(combo);
    layout->addWidget(unknown);

    QCheckBox *check = m_elements.createChk("Parallel", true, "chkParallel", true);
    QCOMPARE(check->text(), QStringLiteral("Parallel"));
    QVERIFY(check->isChecked());
    // Dark text on a light box, whatever the page's colours around it.
    QVERIFY2(darkest(check) < 90, qPrintable(QString::number(darkest(check))));
    // Grabs the check box again to read its background separately from the text.
    const QImage box = check->grab().toImage();
    // Reads the pixel two in from the right edge on row 1, a spot expected to be plain background,
    // which must be at least 230 grey.
    const int ground = qGray(box.pixel(box.width() - 2, 1));
    QVERIFY2(ground >= 230, qPrintable(QString::number(ground)));
    QCOMPARE(check->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(check->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    layout->addWidget(check);

    // Builds a row named by the first argument that holds a check box with no text of its own,
    // followed by a label carrying the text. The dump shows the label's disabled-colour style.
    QHBoxLayout *row = m_elements.createRowChk("HBoxFields", "U", false, "chkFieldsU", true);
    layout->addLayout(row);
    COMPARE_TEXT(dumpLayout(row, 0), QStringLiteral("layout HBoxFields (QHBoxLayout)\n"
                                                    "  widget chkFieldsU (QCheckBox)\n"
                                                    "  label \"U\" QLabel:disabled { color: rgb(120, 120, 120); }\n"));
    // The label's name is "lbl" followed by the check box's name, so it can be found from the
    // check box's name alone.
    QCOMPARE(m_elements.getLbl(&host, "lblchkFieldsU")->text(), QStringLiteral("U"));
    QVERIFY(m_elements.getChk(&host, "chkFieldsU")->text().isEmpty());

    QRadioButton *radio = m_elements.createRdo("Manual", true, "rdoBtnManual_0", false);
    QCOMPARE(radio->objectName(), QStringLiteral("rdoBtnManual_0"));
    QVERIFY(radio->isChecked());
    QVERIFY(!radio->isEnabled());
    // The radio button was never put in a layout and has no parent, so it is deleted by hand.
    delete radio;
}

void tst_Elements::createGridMain_data()
{
    QTest::addColumn<bool>("rowButtons");
    QTest::addColumn<bool>("copyButton");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("expected");

    // The titled frame appears in every row, whatever the options.
    const QString head = QStringLiteral("layout gridMain_Probes (QGridLayout)\n"
                                        "  widget  (QFrame)\n"
                                        "    layout VBoxBtn (QVBoxLayout)\n"
                                        "      label \"Probes Attributes\" font-weight: bold;\n");
    // This block, with its spacer, appears only when rowButtons is true.
    const QString buttons = QStringLiteral("      widget widgetComboBoxAdd (QWidget)\n"
                                           "        layout  (QHBoxLayout)\n"
                                           "          spacer 0x0 h=7 v=0\n");
    const QString add = QStringLiteral("          button \"\" name=\"\" tip=\"Add Row\" flat=1 icon=20x20\n");
    const QString copy = QStringLiteral("          button \"\" name=\"\" tip=\"Copy Row\" flat=1 icon=20x20\n");
    const QString remove = QStringLiteral("          button \"\" name=\"\" tip=\"Remove Row\" flat=1 icon=20x20\n");
    const QString combo = QStringLiteral("          combo cboAdd [-- Select --|points|lines]\n");
    const QStringList choices = {"points", "lines"};

    // copyButton is true here, yet no button appears, because rowButtons false drops the whole
    // button widget.
    QTest::newRow("title only") << false << true << choices << head;
    QTest::newRow("buttons with choices and copy") << true << true << choices
                                                   << head + buttons + combo + add + copy + remove;
    // With an empty choice list no combo is made, but all three buttons still are.
    QTest::newRow("buttons without choices") << true << true << QStringList() << head + buttons + add + copy + remove;
    // copyButton false removes only the Copy Row button; the combo, add and remove stay.
    QTest::newRow("buttons without copy") << true << false << choices << head + buttons + combo + add + remove;
}

void tst_Elements::createGridMain()
{
    QFETCH(bool, rowButtons);
    QFETCH(bool, copyButton);
    QFETCH(QStringList, choices);
    QFETCH(QString, expected);

    // Setting the grid on central gives central ownership of the grid and of every widget in it.
    QWidget central;
    RowButtonReceiver receiver;
    QGridLayout *grid = m_elements.createGridMain("Probes", &receiver, "Probes " + Name_TitleEdit, rowButtons,
                                                  copyButton, choices);
    central.setLayout(grid);
    COMPARE_TEXT(dumpLayout(grid, 0), expected);
    // The titled frame sits in cell (0, 0) of the grid.
    QWidget *frame = grid->itemAtPosition(0, 0)->widget();
    QCOMPARE(frame->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(frame->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // The button holder exists exactly when rowButtons is true.
    QCOMPARE(m_elements.getWidget(&central, "widgetComboBoxAdd") != nullptr, rowButtons);
}

void tst_Elements::rowButtonsReachTheReceiver()
{
    QWidget central;
    RowButtonReceiver receiver;
    // With no choices the page holds no combo, only the three row buttons.
    central.setLayout(m_elements.createGridMain("Mesh", &receiver, "Mesh Attributes", true, true, {}));
    const QList<QPushButton *> buttons = central.findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), 3);
    // The expected order add, copy, remove relies on findChildren returning the buttons in the
    // order they were created.
    for (QPushButton *button : buttons)
        button->click();
    QCOMPARE(receiver.calls, QStringList({"add", "copy", "remove"}));
}

void tst_Elements::finders()
{
    // A page as the panels build it: a grid installed on the central area with
    // forms and boxes nested in it; the widgets belong to the central area.
    QWidget central;
    // Widgets in this tree are owned by central or by the group box, never by a layout, so the
    // finders must reach layouts and the widgets inside them from central.
    auto *grid = new QGridLayout(&central);
    grid->setObjectName("gridMain_Run");
    auto *form = new QFormLayout;
    form->setObjectName("formMain_Run");
    grid->addLayout(form, 1, 0);
    auto *box = new QHBoxLayout;
    box->setObjectName("HBoxManual");
    // The box is nested in the form as a full-width row.
    form->addRow(box);
    auto *group = new QGroupBox;
    group->setObjectName("qGroupBoxManual_0");
    box->addWidget(group);
    // The group has its own layout, so the button and edit are children of the group, one level
    // below central.
    auto *inGroup = new QVBoxLayout(group);
    auto *button = new QPushButton("Go");
    button->setObjectName("btnStatusBar");
    inGroup->addWidget(button);
    auto *edit = new QLineEdit;
    edit->setObjectName("txtAuthorPreferences");
    inGroup->addWidget(edit);
    auto *textEdit = new QTextEdit;
    textEdit->setObjectName("txtDescriptionPreferences");
    form->addRow(textEdit);
    auto *progress = new QProgressBar;
    progress->setObjectName("progressBar");
    form->addRow(progress);
    auto *combo = new QComboBox;
    combo->setObjectName("cboFields");
    form->addRow(combo);
    auto *check = new QCheckBox;
    check->setObjectName("chkFieldsU");
    form->addRow(check);
    auto *label = new QLabel;
    label->setObjectName("lblOpenFoamPreferences");
    form->addRow(label);

    // Layouts are found by object name as well as widgets.
    QCOMPARE(m_elements.getForm(&central, "formMain_Run"), form);
    QCOMPARE(m_elements.getHBox(&central, "HBoxManual"), box);
    QCOMPARE(m_elements.getGrp(&central, "qGroupBoxManual_0"), group);
    QCOMPARE(m_elements.getBtn(&central, "btnStatusBar"), button);
    QCOMPARE(m_elements.getTxt(&central, "txtAuthorPreferences"), edit);
    QCOMPARE(m_elements.getTxtEdit(&central, "txtDescriptionPreferences"), textEdit);
    QCOMPARE(m_elements.getProgressBar(&central, "progressBar"), progress);
    QCOMPARE(m_elements.getCbo(&central, "cboFields"), combo);
    QCOMPARE(m_elements.getChk(&central, "chkFieldsU"), check);
    QCOMPARE(m_elements.getLbl(&central, "lblOpenFoamPreferences"), label);
    // getWidget matches a widget of any type by exact name.
    QCOMPARE(m_elements.getWidget(&central, "btnStatusBar"), button);

    // Wrong type or wrong name: null.
    QVERIFY(!m_elements.getBtn(&central, "txtAuthorPreferences"));
    // A QTextEdit is not a QLineEdit, so getTxt misses it even though the name exists.
    QVERIFY(!m_elements.getTxt(&central, "txtDescriptionPreferences"));
    QVERIFY(!m_elements.getForm(&central, "HBoxManual"));
    QVERIFY(!m_elements.getLbl(&central, "missing"));
    // A null parent yields null rather than a crash.
    QVERIFY(!m_elements.getLbl(nullptr, "lblOpenFoamPreferences"));
}

void tst_Elements::getWidgetByPartOfTheName()
{
    // The first child's descendant comes before the second child: depth first, in child order.
    QWidget page;
    auto *first = new QWidget(&page);
    first->setObjectName("widgetCbos");
    auto *deep = new QComboBox(first);
    deep->setObjectName("cboPatches");
    auto *later = new QWidget(&page);
    later->setObjectName("treeNamePatches");

    // With partial matching on, "Patch" is contained in both "cboPatches" and "treeNamePatches".
    // The deep one wins because the search descends into the first child before reaching the
    // second.
    QCOMPARE(m_elements.getWidget(&page, "Patch", true), deep);
    // Without the partial flag only an exact name matches.
    QVERIFY(!m_elements.getWidget(&page, "Patch", false));
    QVERIFY(!m_elements.getWidget(&page, "patch", true)); // case-sensitive
    QCOMPARE(m_elements.getWidget(&page, "NamePatches", true), later);
    // Leaving out the flag gives exact matching.
    QCOMPARE(m_elements.getWidget(&page, "widgetCbos"), first);
}

void tst_Elements::checkValuesTxt_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QString>("style");
    QTest::addColumn<double>("storedAfter");
    QTest::addColumn<QString>("box");

    // An accepted value goes into stored, gets the valid style and raises no box.
    QTest::newRow("inside") << "250" << false << "250" << StyleSheet.lineEditValid << 250.0 << QString();
    // A rejected value restores the text of the stored 12.5, gets the rejected style and raises
    // one box naming the bound it broke.
    QTest::newRow("above") << "2000" << true << "12.5" << StyleSheet.lineEditRejected << 12.5
                           << "ERROR!! The value is out of range. (The value must be < 1000)";
    QTest::newRow("below") << "-0.1" << true << "12.5" << StyleSheet.lineEditRejected << 12.5
                           << "ERROR!! The value is out of range. (The value must be > 0)";
}

void tst_Elements::checkValuesTxt()
{
    QFETCH(QString, typed);
    QFETCH(bool, rejected);
    QFETCH(QString, textAfter);
    QFETCH(QString, style);
    QFETCH(double, storedAfter);
    QFETCH(QString, box);

    // Holds the message boxes for this scope, so a rejection records its text instead of opening a
    // dialog.
    MessageRecorder boxes;
    QLineEdit edit(typed);
    // Starts at 12.5, a value no row types, so a rejection can be told apart from an acceptance.
    double stored = 12.5;
    // The valid range is 0 to 1000, and the result is true when the value is rejected.
    QCOMPARE(m_elements.checkValuesTxt(&edit, stored, 0, 1000), rejected);
    QCOMPARE(edit.text(), textAfter);
    QCOMPARE(edit.styleSheet(), style);
    QCOMPARE(stored, storedAfter);
    // An empty box column means no box at all, not one empty box.
    QCOMPARE(boxes.texts(), box.isEmpty() ? QStringList() : QStringList(box));
}

void tst_Elements::deleteWidget()
{
    QWidget central;
    RowButtonReceiver receiver;
    // One choice makes cboAdd, so deleting the page has a combo inside the layout tree to destroy.
    central.setLayout(m_elements.createGridMain("Mesh", &receiver, "Mesh Attributes", true, true, {"a"}));
    auto *loose = new QLabel("loose", &central);
    // QPointer becomes null when its object is deleted, which is how the test detects that the
    // label not held by any layout was removed.
    QPointer<QLabel> looseGuard(loose);
    QPointer<QComboBox> combo(m_elements.getCbo(&central, "cboAdd"));
    QVERIFY(combo);

    // Expected to remove the layout and every child, including children that no layout holds.
    m_elements.deleteWidget(&central);
    QVERIFY(!central.layout());
    QVERIFY(central.children().isEmpty());
    QVERIFY(looseGuard.isNull());
    QVERIFY(combo.isNull());

    // The emptied widget takes the next page.
    central.setLayout(m_elements.createGridMain("Run", &receiver, "Run Attributes", false, false, {}));
    QVERIFY(central.findChild<QGridLayout *>("gridMain_Run"));

    // Without a layout: only the children go.
    QWidget plain;
    new QLabel("a", &plain);
    new QLabel("b", &plain);
    m_elements.deleteWidget(&plain);
    QVERIFY(plain.children().isEmpty());
    // A null widget must be accepted without a crash.
    m_elements.deleteWidget(nullptr);
}

// QTEST_MAIN creates the application object that every widget test needs.
QTEST_MAIN(tst_Elements)
#include "tst_Elements.moc"
