/*
 * Widget tests for the SupportFunctions helpers that restyle the save buttons, mark panel buttons
 * as modified, animate a collapsing group, build image HTML for labels and size tree columns.
 * MainForm is a parent widget whose buttons carry the object names that changeIconSave looks up.
 * Its state() reads back the accessible names the helpers set on those buttons. Icons are checked
 * by rendering them to small RGB32 images and comparing these with the resource files, which
 * initTestCase registers before any test runs.
 */
#include "SharedConstants.h"
#include "SupportFunctions.h"

#include <QCheckBox>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

QImage iconImage(const QIcon &icon)
{
    // Renders at 4x4 in RGB32 so that QCOMPARE compares pixels with resourceImage and is not
    // tripped by differing formats.
    return icon.pixmap(4, 4).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage resourceImage(const QString &path)
{
    // Uses the same format as iconImage, so the two images can be compared directly.
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

/// The main form's two save buttons under one widget, with a page button beside them.
struct MainForm {
    // Declared first, so it exists before the button initializers below use it as their parent. It
    // deletes the buttons along with itself.
    QWidget widget;
    QPushButton *save = new QPushButton(&widget);
    QPushButton *saveAll = new QPushButton(&widget);
    QPushButton *page = new QPushButton(QStringLiteral("Mesh"), &widget);
    QPushButton *other = new QPushButton(&widget);
    MainForm()
    {
        save->setObjectName(QStringLiteral("btnSave"));
        saveAll->setObjectName(QStringLiteral("btnSaveAll"));
        other->setObjectName(QStringLiteral("btnSaveAs")); // only exact names are restyled
        other->setAccessibleName(QStringLiteral("untouched"));
    }
    // Untouched buttons have empty names, so a form that no helper changed reports "/".
    QString state() const { return save->accessibleName() + QLatin1Char('/') + saveAll->accessibleName(); }
};

} // namespace

class tst_SupportFunctionsWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void changeIconSave_data();
    void changeIconSave();
    void setTextPanelModify_data();
    void setTextPanelModify();
    void setTextPanelModifyOnCheckBoxAndNulls();
    void effectAccordionWidget();
    void setImgLbl();
    void resizeExpandQtree();

private:
    SupportFunctions m_support;
};

void tst_SupportFunctionsWidgets::initTestCase()
{
    // Registers the compiled resources so the :/Resources paths resolve. The check stops the run
    // early if they cannot be read.
    Q_INIT_RESOURCE(save_icons);
    QVERIFY(!resourceImage(":/Resources/Save.png").isNull());
}

void tst_SupportFunctionsWidgets::changeIconSave_data()
{
    QTest::addColumn<bool>("saveChanged");
    QTest::addColumn<bool>("saveAllChanged");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("saveIcon");
    QTest::addColumn<QString>("saveAllIcon");

    // Each accessible name goes with an icon: Change or Save for the page button, ChangeAll or
    // SaveAll for Save All.
    QTest::newRow("both changed") << true << true << "Change/ChangeAll" << ":/Resources/SaveChange.png"
                                  << ":/Resources/SaveAllChange.png";
    QTest::newRow("page saved") << false << true << "Save/ChangeAll" << ":/Resources/Save.png"
                                << ":/Resources/SaveAllChange.png";
    QTest::newRow("all saved") << false << false << "Save/SaveAll" << ":/Resources/Save.png"
                               << ":/Resources/SaveAll.png";
}

void tst_SupportFunctionsWidgets::changeIconSave()
{
    QFETCH(bool, saveChanged);
    QFETCH(bool, saveAllChanged);
    QFETCH(QString, state);
    QFETCH(QString, saveIcon);
    QFETCH(QString, saveAllIcon);

    MainForm form;
    m_support.changeIconSave(saveChanged, saveAllChanged, &form.widget);
    QCOMPARE(form.state(), state);
    QCOMPARE(iconImage(form.save->icon()), resourceImage(saveIcon));
    QCOMPARE(iconImage(form.saveAll->icon()), resourceImage(saveAllIcon));
    QCOMPARE(form.other->accessibleName(), QStringLiteral("untouched"));
    QVERIFY(form.other->icon().isNull());

    MainForm untouched;
    // With a null parent the helper has no form to search, so a separate form stays untouched.
    m_support.changeIconSave(saveChanged, saveAllChanged, nullptr);
    QCOMPARE(untouched.state(), QStringLiteral("/"));
}

void tst_SupportFunctionsWidgets::setTextPanelModify_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<bool>>("calls");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("state");

    // Marking adds " *" only when the text holds no star yet, so a second mark and "a*b" stay as
    // they are. Clearing removes every standalone star along with its blank. The save button
    // follows the last mark, and Save All ends in its changed state.
    QTest::newRow("marked once") << "Mesh" << QList<bool>({true}) << "Mesh *" << "Change/ChangeAll";
    QTest::newRow("marked twice") << "Mesh" << QList<bool>({true, true}) << "Mesh *" << "Change/ChangeAll";
    QTest::newRow("marked then cleared") << "Mesh" << QList<bool>({true, false}) << "Mesh" << "Save/ChangeAll";
    QTest::newRow("star inside the text") << "a*b" << QList<bool>({true}) << "a*b" << "Change/ChangeAll";
    QTest::newRow("cleared everywhere") << "Mesh * x *" << QList<bool>({false}) << "Mesh x" << "Save/ChangeAll";
}

void tst_SupportFunctionsWidgets::setTextPanelModify()
{
    QFETCH(QString, text);
    QFETCH(QList<bool>, calls);
    QFETCH(QString, expected);
    QFETCH(QString, state);

    MainForm form;
    form.page->setText(text);
    for (bool modified : calls)
        m_support.setTextPanelModify(form.page, modified, &form.widget);
    QCOMPARE(form.page->text(), expected);
    QCOMPARE(form.state(), state);
    // Save All always shows its changed state after a page mark changes.
    QCOMPARE(iconImage(form.saveAll->icon()), resourceImage(":/Resources/SaveAllChange.png"));
}

void tst_SupportFunctionsWidgets::setTextPanelModifyOnCheckBoxAndNulls()
{
    MainForm form;
    QCheckBox check(QStringLiteral("Probes"));
    m_support.setTextPanelModify(&check, true, &form.widget);
    QCOMPARE(check.text(), QStringLiteral("Probes *"));
    QCOMPARE(form.state(), QStringLiteral("Change/ChangeAll"));
    m_support.setTextPanelModify(&check, false, &form.widget);
    QCOMPARE(check.text(), QStringLiteral("Probes"));
    QCOMPARE(form.state(), QStringLiteral("Save/ChangeAll"));

    // A null button changes nothing at all, not even the save buttons.
    MainForm fresh;
    // The casts choose the push-button and check-box overloads, which both receive null.
    m_support.setTextPanelModify(static_cast<QPushButton *>(nullptr), true, &fresh.widget);
    m_support.setTextPanelModify(static_cast<QCheckBox *>(nullptr), true, &fresh.widget);
    QCOMPARE(fresh.state(), QStringLiteral("/"));
}

void tst_SupportFunctionsWidgets::effectAccordionWidget()
{
    QWidget group;
    auto *layout = new QVBoxLayout(&group);
    layout->addWidget(new QLabel(QStringLiteral("a fairly long label text")));
    const QSize hint = group.sizeHint();

    // With false, no animation is created.
    m_support.effectAccordionWidget(false, &group, EffectAccordionValues.vert, 500);
    QVERIFY(group.findChildren<QPropertyAnimation *>().isEmpty());

    // A horizontal effect animates the size from zero width to the size hint, keeping the hinted
    // height.
    m_support.effectAccordionWidget(true, &group, EffectAccordionValues.horz, 10000);
    auto *horizontal = group.findChild<QPropertyAnimation *>();
    QVERIFY(horizontal);
    QCOMPARE(horizontal->state(), QAbstractAnimation::Running);
    QCOMPARE(horizontal->propertyName(), QByteArray("size"));
    QCOMPARE(horizontal->duration(), 10000);
    QCOMPARE(horizontal->startValue().toSize(), QSize(0, hint.height()));
    QCOMPARE(horizontal->endValue().toSize(), hint);
    horizontal->stop(); // deletes itself when stopped
    // QTRY_VERIFY runs the event loop so the deferred deletion can happen.
    QTRY_VERIFY(group.findChildren<QPropertyAnimation *>().isEmpty());

    // A short run finishes by itself and leaves the group at its size hint.
    m_support.effectAccordionWidget(true, &group, EffectAccordionValues.vert, 20);
    auto *vertical = group.findChild<QPropertyAnimation *>();
    QCOMPARE(vertical->startValue().toSize(), QSize(hint.width(), 0));
    QTRY_VERIFY(group.findChildren<QPropertyAnimation *>().isEmpty());
    QCOMPARE(group.size(), hint);

    // Any other direction starts at the full hint, so the size does not grow.
    m_support.effectAccordionWidget(true, &group, QStringLiteral("Diagonal"), 10000);
    auto *other = group.findChild<QPropertyAnimation *>();
    QCOMPARE(other->startValue().toSize(), hint);
    other->stop();
}

void tst_SupportFunctionsWidgets::setImgLbl()
{
    // The width attribute sets the image width, and true adds centre alignment to the paragraph.
    const QString centred = m_support.setImgLbl(":/Resources/logo.png", 300, true);
    QCOMPARE(centred,
             QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
                            "\"http://www.w3.org/TR/REC-html40/strict.dtd\"><html><head>"
                            "<meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">"
                            "p, li { white-space: pre-wrap; }</style></head>"
                            "<body style=\" font-family:'Ubuntu'; font-size:11pt; font-weight:400; "
                            "font-style:normal;\"><p align=\"center\" style=\" margin-top:12px; "
                            "margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; "
                            "text-indent:0px;\"><img src=\":/Resources/logo.png\" width=\"300\" /></p>"
                            "</body></html>"));
    const QString left = m_support.setImgLbl(":/Resources/logo.png", 80, false);
    QVERIFY(!left.contains("align="));
    QVERIFY(left.contains("width=\"80\""));

    // A label really shows the picture: the rich text holds one image of that width.
    QLabel label(m_support.setImgLbl(":/Resources/Save.png", 40, true));
    QCOMPARE(label.textFormat(), Qt::AutoText);
    QVERIFY(Qt::mightBeRichText(label.text()));
    QTextDocument document;
    document.setHtml(label.text());
    // Parsing with QTextDocument shows the HTML yields exactly one image that keeps its width.
    QCOMPARE(document.toHtml().count("<img"), 1);
    QVERIFY(document.toHtml().contains("width=\"40\""));
}

void tst_SupportFunctionsWidgets::resizeExpandQtree()
{
    QTreeWidget tree;
    tree.setColumnCount(3);
    auto *top = new QTreeWidgetItem(&tree, {"a rather long parameter name", "m", "1"});
    new QTreeWidgetItem(top, {"child", "s", "a much much longer value text in the last column"});
    tree.resize(300, 200);
    tree.show();
    // Column widths are measured only once the tree is shown and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&tree));

    // A tiny first column makes any widening by the resize easy to detect.
    tree.setColumnWidth(0, 10);
    m_support.resizeExpandQtree(&tree, false);
    QVERIFY(!top->isExpanded()); // collapsed rows stay collapsed
    QVERIFY(tree.columnWidth(0) > 10);
    const int collapsedWidth = tree.columnWidth(2);

    m_support.resizeExpandQtree(&tree, true);
    QVERIFY(top->isExpanded());
    QVERIFY(tree.columnWidth(2) > collapsedWidth); // the child's text now counts
    // A null tree is passed, and the test expects the call to return.
    m_support.resizeExpandQtree(nullptr, true);
}

// Starts a full QApplication, which the widgets in these tests need.
QTEST_MAIN(tst_SupportFunctionsWidgets)
#include "tst_SupportFunctionsWidgets.moc"
