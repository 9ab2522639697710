// The mouse wheel over a page: the value widgets on it (combo boxes, spin
// boxes, however they were made) turn only when the user took them for it, by
// a click or by Tab; a notch that merely passes over one scrolls the page, and
// a notch anywhere else ends the taking. Real notches, delivered as the
// window system delivers them: to the widget under the pointer, then its parents.
#include "WheelFocusGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

#include <functional>
#include <memory>

namespace {

/// One notch down at the centre of \a target, to the widget under the pointer there.
void notch(QWidget *target)
{
    QWidget *window = target->window();
    const QPoint global = target->mapToGlobal(target->rect().center());
    QWidget *under = window->childAt(window->mapFromGlobal(global));
    QVERIFY(under);
    QWheelEvent wheel(under->mapFromGlobal(global), global, QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(under, &wheel);
}

/// What a value widget shows.
QString valueOf(const QWidget *widget)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->currentText();
    return static_cast<const QAbstractSpinBox *>(widget)->text();
}

/// A long page: labels, then the value widget, then more labels, in a scroll area.
struct Page
{
    explicit Page(const std::function<QWidget *()> &make)
    {
        auto *content = new QWidget;
        auto *layout = new QVBoxLayout(content);
        for (int k = 0; k < 10; ++k)
            layout->addWidget(new QLabel(QStringLiteral("row %1").arg(k)));
        value = make();
        layout->addWidget(value);
        other = new QSpinBox;
        layout->addWidget(other);
        for (int k = 0; k < 40; ++k)
            layout->addWidget(new QLabel(QStringLiteral("row %1").arg(k + 10)));
        area.setWidget(content);
        area.resize(300, 250);
        area.show();
        area.ensureWidgetVisible(value);
    }
    QScrollArea area;
    QWidget *value = nullptr;
    QSpinBox *other = nullptr;
};

} // namespace

class tst_WheelFocusGuard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void turnsOnlyWhenTaken_data();
    void turnsOnlyWhenTaken();
};

void tst_WheelFocusGuard::initTestCase()
{
    // What the main window does first; the widgets below are made plain.
    WheelFocusGuard::guardApplication();
}

void tst_WheelFocusGuard::turnsOnlyWhenTaken_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("before"); // what the user did first: "", "click", "tab", "click, then elsewhere"
    QTest::addColumn<bool>("turns");
    for (const char *kind : {"combo box", "editable combo box", "spin box", "double spin box"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 passing under the pointer").arg(kind))) << kind << "" << false;
        QTest::newRow(qPrintable(QStringLiteral("%1 clicked").arg(kind))) << kind << "click" << true;
        QTest::newRow(qPrintable(QStringLiteral("%1 reached by Tab").arg(kind))) << kind << "tab" << true;
        QTest::newRow(qPrintable(QStringLiteral("%1 clicked, then the page scrolled elsewhere").arg(kind)))
            << kind << "click, then elsewhere" << false;
    }
}

void tst_WheelFocusGuard::turnsOnlyWhenTaken()
{
    QFETCH(QString, kind);
    QFETCH(QString, before);
    QFETCH(bool, turns);
    Page page([&kind]() -> QWidget * {
        if (kind.endsWith(QLatin1String("combo box"))) {
            auto *combo = new QComboBox;
            combo->addItems({QStringLiteral("zeroGradient"), QStringLiteral("fixedFluxPressure"),
                             QStringLiteral("totalPressure")});
            combo->setEditable(kind.startsWith(QLatin1String("editable")));
            return combo;
        }
        // Halfway up its range: a notch down has a step to take.
        if (kind == QLatin1String("spin box")) {
            auto *spin = new QSpinBox;
            spin->setValue(5);
            return static_cast<QWidget *>(spin);
        }
        auto *spin = new QDoubleSpinBox;
        spin->setValue(5);
        return static_cast<QWidget *>(spin);
    });
    page.area.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page.area));
    QWidget *value = page.value;
    if (before.startsWith(QLatin1String("click"))) {
        QWidget *under = value->childAt(value->rect().center());
        QTest::mouseClick(under ? under : value, Qt::LeftButton, Qt::NoModifier,
                          (under ? under : value)->mapFrom(value, value->rect().center()));
        if (QWidget *popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
    } else if (before == QLatin1String("tab")) {
        // From the spin box below, back to it.
        page.other->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(page.other, Qt::Key_Backtab);
        QVERIFY(value->hasFocus());
    }
    if (before.endsWith(QLatin1String("elsewhere"))) {
        // A notch over the spin box below, which passes it on: the page
        // scrolls, then shows the widget again.
        notch(page.other);
        page.area.ensureWidgetVisible(value);
    }
    const QString shown = valueOf(value);
    const int scrolled = page.area.verticalScrollBar()->value();

    notch(value);

    QCOMPARE(valueOf(value) != shown, turns);
    // A notch that turns nothing goes on to the page, which scrolls.
    QCOMPARE(page.area.verticalScrollBar()->value() != scrolled, !turns);
    QCOMPARE(valueOf(page.other), QStringLiteral("0"));
}

QTEST_MAIN(tst_WheelFocusGuard)
#include "tst_WheelFocusGuard.moc"
