/*
 * Tests the About window of the main window. init gives each test a temporary folder, a message
 * recorder and a fresh main window. The tests open About from the Help menu, with F1 or by
 * createDialogAbout, before any project is open. They compare the window's flags and its rows,
 * flattened to text by dumpAbout, with what the window should show, and check that its date line
 * stays English under another default locale. They also check that each About is a new window
 * freed when closed or when the main window goes, and that the maker's menu entry hands its page
 * to the URL handler. cleanup destroys the main window, deletes the About windows still listed,
 * and fails the test if any message box was shown.
 */
#include "AboutDialog.h"

#include "MainTIDLOX.h"
#include "MainTIDLOXTestAccess.h"
#include "MessageRecorder.h"

#include <QDesktopServices>
#include <QFormLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <memory>

namespace {

// Indexed by month minus one to build the expected date line without any locale, e.g. March (3)
// gives index 2.
const QStringList EnglishMonths = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

/// Stands in for the desktop's web browser.
class BrowserStandIn : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // Registered with setUrlHandler by the slot name "open", so it must stay a slot of that name.
    void open(const QUrl &url) { opened.append(url); }
};

// An About has no parent, so it appears among the top-level widgets; this counts them.
QList<AboutDialog *> aboutWindows()
{
    QList<AboutDialog *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *about = qobject_cast<AboutDialog *>(widget))
            found.append(about);
    }
    return found;
}

/// Each row of the window: "spacer" or a label as "<alignment> <text>", a
/// picture written "picture <path> <width>".
QStringList dumpAbout(const AboutDialog *about)
{
    // Captures the picture's path and its width from the label's rich text.
    static const QRegularExpression picture(QStringLiteral("<img src=\"([^\"]+)\" width=\"(\\d+)\""));
    QStringList rows;
    auto *form = qobject_cast<QFormLayout *>(about->layout());
    // A window without a form layout gives an empty list rather than a crash.
    for (int i = 0; form && i < form->count(); ++i) {
        QLayoutItem *item = form->itemAt(i);
        auto *label = qobject_cast<QLabel *>(item->widget());
        if (item->spacerItem()) {
            rows.append(QStringLiteral("spacer %1").arg(item->spacerItem()->sizeHint().height()));
        } else if (label) {
            const QRegularExpressionMatch match = picture.match(label->text());
            // A label counts as centred by its alignment flag or by an align="center" in its own
            // HTML.
            const QString centred = (label->alignment() & Qt::AlignHCenter)
                                            || label->text().contains(QLatin1String("align=\"center\""))
                                        ? QStringLiteral("centred ")
                                        : QStringLiteral("left ");
            // E.g. a centred label holding an img with src ":/x.png" and width "200" gives
            // "centred picture :/x.png 200".
            rows.append(centred
                        + (match.hasMatch() ? QStringLiteral("picture ") + match.captured(1) + QLatin1Char(' ')
                                                  + match.captured(2)
                                            : label->text()));
        } else {
            // Any other item still takes a row, so an unexpected widget shows up in the
            // comparison.
            rows.append(QStringLiteral("?"));
        }
    }
    return rows;
}

} // namespace

class tst_AboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowFromTheHelpMenu();
    void dateLineIsEnglishWhateverTheLocale();
    void eachAboutIsANewWindowFreedWhenClosed();
    void openAboutDoesNotKeepTheApplication();
    void makerEntryOpensItsPageInTheBrowser();
    void screenshot();

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<MainTIDLOX> window;
};

void tst_AboutDialog::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    messages = std::make_unique<MessageRecorder>();
    window = MainTIDLOXTestAccess::makeWindow(dir->filePath(QStringLiteral("recentProject.dat")));
    QVERIFY(window);
}

void tst_AboutDialog::cleanup()
{
    window.reset();
    // Deletes the About windows still listed, so the next test's counts start from none.
    qDeleteAll(aboutWindows());
    // A message box shown anywhere in the test fails it here.
    QVERIFY(messages->boxes.isEmpty());
    messages.reset();
    dir.reset();
}

// Reached from the start page already: About needs no project.
void tst_AboutDialog::windowFromTheHelpMenu()
{
    QVERIFY(MainTIDLOXTestAccess::chooseMenuEntry(*window, QStringLiteral("menuHelp"), QStringLiteral("actionAbout")));
    QCOMPARE(aboutWindows().size(), 1);
    AboutDialog *about = aboutWindows().first();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QCOMPARE(about->windowTitle(), QStringLiteral("About TIDLOX"));
    QVERIFY(!about->parent());
    QVERIFY(!about->isModal());
    const Qt::WindowFlags flags = about->windowFlags();
    // The masked type must be exactly a tool window; the hints below allow a title and a close
    // button but no minimise or maximise.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowTitleHint)
            && flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint) && !flags.testFlag(Qt::WindowMaximizeButtonHint));

    // The window shows the current month and year, so the expected line is built from today.
    const QDate today = QDate::currentDate();
    QCOMPARE(dumpAbout(about),
             QStringList({
                 QStringLiteral("centred picture :/Resources/logo_TIDlox_Full.png 200"),
                 QStringLiteral("centred v2.3"),
                 QStringLiteral("centred Plymouth, ") + EnglishMonths.at(today.month() - 1) + QLatin1Char(' ')
                     + QString::number(today.year()),
                 QStringLiteral("spacer 20"),
                 QStringLiteral("centred TIDLOX was developed at Brenmoor Coastal Software (Brenmoor).\n"
                                "Brenmoor offers dedicated user support for TIDLOX.\n"
                                "For more information, please contact: support@brenmoor.example"),
                 QStringLiteral("spacer 20"),
                 QStringLiteral("centred picture :/Resources/Logo-Brenmoor_Azul.png 200"),
             }));

    // Both logos are really drawn: their labels show far more than a plain background.
    for (const char *name : {"lblLogoAbout", "lblMakerLogoAbout"}) {
        auto *label = about->findChild<QLabel *>(QLatin1String(name));
        const QImage shown = label->grab().toImage();
        QSet<QRgb> colours;
        // More than 20 distinct colours means a drawn picture, not a plain background.
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                colours.insert(shown.pixel(x, y));
        }
        QVERIFY2(colours.size() > 20, name);
        QVERIFY2(shown.width() >= 200, name);
    }

    // F1 opens another one.
    QTest::keyClick(window.get(), Qt::Key_F1);
    // F1 on the main window adds a second About instead of raising the first.
    QCOMPARE(aboutWindows().size(), 2);
}

void tst_AboutDialog::dateLineIsEnglishWhateverTheLocale()
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString march = AboutDialog::dateLine(QDate(2024, 3, 5));
    const QString december = AboutDialog::dateLine(QDate(1999, 12, 31));
    // The locale is restored before comparing, so a failed QCOMPARE, which returns at once, does
    // not leave German as the default for later tests.
    QLocale::setDefault(before);
    QCOMPARE(march, QStringLiteral("Plymouth, March 2024"));
    QCOMPARE(december, QStringLiteral("Plymouth, December 1999"));
}

void tst_AboutDialog::eachAboutIsANewWindowFreedWhenClosed()
{
    window->createDialogAbout();
    window->createDialogAbout();
    QCOMPARE(aboutWindows().size(), 2);
    QPointer<AboutDialog> first = aboutWindows().at(0);
    QPointer<AboutDialog> second = aboutWindows().at(1);
    QVERIFY(first->close());
    // The close may free the window only later in the event loop, so this polls until the guarded
    // pointer is null.
    QTRY_VERIFY(first.isNull());
    QVERIFY(second);
    // One still open when the main window goes goes with it.
    window.reset();
    // No wait here: the second About goes at once with the main window.
    QVERIFY(second.isNull());
}

void tst_AboutDialog::openAboutDoesNotKeepTheApplication()
{
    window->createDialogAbout();
    QVERIFY(QTest::qWaitForWindowExposed(aboutWindows().first()));
    QVERIFY(MainTIDLOXTestAccess::closeEndsTheApplication(*window));
}

void tst_AboutDialog::makerEntryOpensItsPageInTheBrowser()
{
    BrowserStandIn browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    const bool chosen =
        MainTIDLOXTestAccess::chooseMenuEntry(*window, QStringLiteral("menuHelp"), QStringLiteral("actionBrenmoor"));
    // The handler is removed before the checks, so a failed check cannot leave it installed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QVERIFY(chosen);
    QCOMPARE(browser.opened, QList<QUrl>({QUrl(QStringLiteral("https://www.brenmoor.example/tidlox"))}));
    QCOMPARE(AboutDialog::makerWebPage(), browser.opened.value(0));
    // The maker's entry opens its page only, not an About.
    QVERIFY(aboutWindows().isEmpty());
}

void tst_AboutDialog::screenshot()
{
    const QString folder = qEnvironmentVariable("TIDLOX_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("set TIDLOX_SCREENSHOT_DIR to write screenshots");
    window->createDialogAbout();
    AboutDialog *about = aboutWindows().first();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    // A short wait so the window has drawn before it is grabbed.
    QTest::qWait(50);
    QVERIFY(about->grab().save(QDir(folder).filePath(QStringLiteral("about.png"))));
}

QTEST_MAIN(tst_AboutDialog)
#include "tst_AboutDialog.moc"
