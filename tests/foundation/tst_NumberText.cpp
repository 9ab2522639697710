// Number text as files hold it, read and written the same under every locale,
// and numbers typed in the user's own convention taken in the files' form.

#include "NumberText.h"
#include "TypingLanguage.h"

#include <QRandomGenerator>
#include <QtTest>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Wraps the array's bytes and size without copying, so the view is valid only while text lives; it
// selects the string_view overloads of NumberText.
std::string_view view(const QByteArray &text)
{
    return std::string_view(text.constData(), std::size_t(text.size()));
}

/// Puts the C library under a decimal comma while it lives, as QApplication
/// does on a German desktop; the locale before comes back at the end.
class CommaLocale
{
public:
    // The current locale name is copied into a QByteArray because setlocale may overwrite the
    // string it returned on its next call.
    CommaLocale()
        : m_before(std::setlocale(LC_ALL, nullptr))
    {
        // If the locale is not installed, setlocale returns null and leaves the locale as it was,
        // so active() reports false.
        m_active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    // Restores the saved locale even when the switch failed, which then leaves it unchanged.
    ~CommaLocale() { std::setlocale(LC_ALL, m_before.constData()); }
    bool active() const { return m_active; }

private:
    QByteArray m_before;
    bool m_active = false;
};

} // namespace

class tst_NumberText : public QObject
{
    Q_OBJECT

private slots:
    void readsTheCForm_data();
    void readsTheCForm();
    void readStartStopsAtTheNumbersEnd_data();
    void readStartStopsAtTheNumbersEnd();
    void readsCaseFileValues_data();
    void readsCaseFileValues();
    void readFloatRefusesWhatNoFloatHolds_data();
    void readFloatRefusesWhatNoFloatHolds();
    void readFloatAgreesWithQt();
    void writesTheFilesForm_data();
    void writesTheFilesForm();
    void pageTextKeepsTheDigitsItHas_data();
    void pageTextKeepsTheDigitsItHas();
    void sameUnderADecimalComma();
    void readsTypedNumbers_data();
    void readsTypedNumbers();
};

void tst_NumberText::readsTheCForm_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("syntax"); // isNumber: the dictionary check's verdict
    QTest::addColumn<bool>("read");   // read: a number within a double's range
    QTest::addColumn<double>("value");

    // Rows expecting NaN are checked with isnan below, because NaN never compares equal to itself.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("a header's version") << QByteArray("2.0") << true << true << 2.0;
    QTest::newRow("exponent") << QByteArray("-1.5e-3") << true << true << -0.0015;
    QTest::newRow("capital exponent, explicit sign") << QByteArray("1E+5") << true << true << 1e5;
    QTest::newRow("no leading digit") << QByteArray(".5") << true << true << 0.5;
    QTest::newRow("no decimals") << QByteArray("5.") << true << true << 5.0;
    QTest::newRow("leading plus") << QByteArray("+1") << true << true << 1.0;
    QTest::newRow("negative zero") << QByteArray("-0") << true << true << -0.0;
    QTest::newRow("a log's nan") << QByteArray("-nan") << true << true << nan;
    QTest::newRow("infinity") << QByteArray("inf") << true << true << inf;
    QTest::newRow("a point, never a thousands separator") << QByteArray("1.500") << true << true << 1.5;
    QTest::newRow("decimal comma") << QByteArray("1,5") << false << false << 0.0;
    QTest::newRow("two signs") << QByteArray("+-1") << false << false << 0.0;
    QTest::newRow("plus alone") << QByteArray("+") << false << false << 0.0;
    QTest::newRow("exponent without digits") << QByteArray("1e+") << false << false << 0.0;
    QTest::newRow("point alone") << QByteArray(".") << false << false << 0.0;
    QTest::newRow("hexadecimal") << QByteArray("0x10") << false << false << 0.0;
    QTest::newRow("blank before") << QByteArray(" 1") << false << false << 0.0;
    QTest::newRow("empty") << QByteArray() << false << false << 0.0;
    // Out-of-range rows pass the syntax check but fail the read, which is why syntax and read are
    // separate columns.
    QTest::newRow("too large for a double") << QByteArray("1e400") << true << false << 0.0;
    QTest::newRow("too small for a double") << QByteArray("1e-400") << true << false << 0.0;
}

void tst_NumberText::readsTheCForm()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, syntax);
    QFETCH(bool, read);
    QFETCH(double, value);

    QCOMPARE(NumberText::isNumber(view(text)), syntax);
    // Seeding got with 42 shows whether a failed read writes to its output: it must leave it
    // untouched.
    double got = 42.0;
    QCOMPARE(NumberText::read(view(text), got), read);
    if (!read)
        QCOMPARE(got, 42.0); // untouched
    else if (std::isnan(value))
        QVERIFY(std::isnan(got));
    else
        QVERIFY2(got == value && std::signbit(got) == std::signbit(value), qPrintable(QString::number(got)));
    QCOMPARE(NumberText::toDouble(view(text)), read ? got : 0.0);
}

void tst_NumberText::readStartStopsAtTheNumbersEnd_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<double>("value");

    // readStart returns how many characters it used; 0 means no number starts the text.
    QTest::newRow("before a bracket") << QByteArray("1.5)") << 3 << 1.5;
    QTest::newRow("before a blank") << QByteArray("-2 3") << 2 << -2.0;
    QTest::newRow("with its plus, before a semicolon") << QByteArray("+2.5e3;") << 6 << 2500.0;
    // In "4e)" the exponent mark has no digits, so only "4" is used (length 1) and the "e" is left
    // for the caller.
    QTest::newRow("an exponent mark without digits stays") << QByteArray("4e)") << 1 << 4.0;
    QTest::newRow("decimal comma ends the number") << QByteArray("1,5") << 1 << 1.0;
    QTest::newRow("a bracket first") << QByteArray("(1") << 0 << 0.0;
    // A number beyond a double's range uses nothing, the same result as text that starts with no
    // number.
    QTest::newRow("beyond a double") << QByteArray("1e400 ") << 0 << 0.0;
}

void tst_NumberText::readStartStopsAtTheNumbersEnd()
{
    QFETCH(QByteArray, text);
    QFETCH(int, length);
    QFETCH(double, value);

    // got starts at 0.0, so the rows of length 0 expect 0.0 whether or not readStart writes to it.
    double got = 0.0;
    QCOMPARE(int(NumberText::readStart(view(text), got)), length);
    QCOMPARE(got, value);
}

void tst_NumberText::readsCaseFileValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<double>("value");

    // The QString overload skips blanks around the number but refuses them inside it, as "2 5"
    // shows.
    QTest::newRow("blanks around") << " \t2.5 " << true << 2.5;
    QTest::newRow("decimal comma") << "2,5" << false << 0.0;
    QTest::newRow("a digit from beyond ASCII") << QString::fromUtf8("\xef\xbc\x92") << false << 0.0;
    QTest::newRow("a blank inside") << "2 5" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void tst_NumberText::readsCaseFileValues()
{
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(double, value);

    double got = 0.0;
    QCOMPARE(NumberText::read(text, got), read);
    QCOMPARE(got, value);
    QCOMPARE(NumberText::toDouble(text), value);
}

void tst_NumberText::readFloatRefusesWhatNoFloatHolds_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<float>("value");

    // 3.4028234e38 rounds to the largest float; 3.4028236e38 lies beyond it and is refused rather
    // than read as infinity.
    QTest::newRow("largest float") << QByteArray("3.4028234e38") << true << std::numeric_limits<float>::max();
    QTest::newRow("beyond the largest float") << QByteArray("3.4028236e38") << false << 0.0f;
    QTest::newRow("smallest subnormal float") << QByteArray("1e-45") << true
                                              << std::numeric_limits<float>::denorm_min();
    // A nonzero text that would round to zero as a float is refused, while zero written as zero,
    // and infinity written as such, are accepted.
    QTest::newRow("narrows to zero") << QByteArray("1e-46") << false << 0.0f;
    QTest::newRow("zero") << QByteArray("-0.0") << true << -0.0f;
    QTest::newRow("infinity written as such") << QByteArray("-inf") << true
                                              << -std::numeric_limits<float>::infinity();
}

void tst_NumberText::readFloatRefusesWhatNoFloatHolds()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, read);
    QFETCH(float, value);

    float got = 0.0f;
    QCOMPARE(NumberText::readFloat(view(text), got), read);
    QCOMPARE(got, value);
}

// Qt's locale-free conversion as an outside oracle, on the forms both read:
// random floats written in every form and precision, near their neighbours.
void tst_NumberText::readFloatAgreesWithQt()
{
    // The fixed seed makes every run test the same 20000 words.
    QRandomGenerator random(56);
    const char formats[] = {'g', 'e', 'f'};
    for (int i = 0; i < 20000; ++i) {
        const quint32 bits = random.generate();
        float source;
        // Copying random bits into a float covers every exponent, including subnormals, infinities
        // and NaNs.
        std::memcpy(&source, &bits, sizeof source);
        // Scaling by a factor within about 5e-8 of 1 moves the value off the exact float, so the
        // text often lies between two floats and tests the rounding.
        const double wide = double(source) * (1.0 + (random.generateDouble() - 0.5) * 1e-7);
        // Format g, e or f with precision 0 to 17 gives both short, rounded words and long ones.
        const QByteArray word = QByteArray::number(wide, formats[random.bounded(3)], int(random.bounded(18)));
        bool expectedOk = false;
        const float expected = QString::fromLatin1(word).toFloat(&expectedOk);
        float got = 0.0f;
        // Both readers must agree on acceptance, including overflow, where QString::toFloat
        // reports failure.
        QVERIFY2(NumberText::readFloat(view(word), got) == expectedOk, word.constData());
        // memcmp compares bit patterns so -0.0 and 0.0 are told apart; NaN is skipped, since its
        // bits may differ between readers.
        if (expectedOk && !std::isnan(expected))
            QVERIFY2(std::memcmp(&got, &expected, sizeof got) == 0, word.constData());
    }
}

void tst_NumberText::writesTheFilesForm_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // toText keeps six significant digits: 1234567 becomes 1.23457e+06, and 0.000001 switches to
    // exponent form.
    QTest::newRow("whole") << 2.0 << "2";
    QTest::newRow("decimal") << -0.25 << "-0.25";
    QTest::newRow("small, fixed") << 0.001 << "0.001";
    QTest::newRow("smaller, exponent") << 0.000001 << "1e-06";
    QTest::newRow("seven digits, six kept") << 1234567.0 << "1.23457e+06";
    QTest::newRow("thousands, no separator") << 12345.5 << "12345.5";
    QTest::newRow("infinity") << -std::numeric_limits<double>::infinity() << "-inf";
}

void tst_NumberText::writesTheFilesForm()
{
    QFETCH(double, value);
    QFETCH(QString, text);

    QCOMPARE(NumberText::toText(value), text);
}

void tst_NumberText::pageTextKeepsTheDigitsItHas_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // toPageText keeps up to fifteen significant digits without an exponent (12345678, 0.1234567),
    // while values needing sixteen or more show six.
    QTest::newRow("six digits or fewer, as the files") << 0.001 << "0.001";
    QTest::newRow("exponent form kept") << 0.000001 << "1e-06";
    QTest::newRow("seven digits typed") << 0.1234567 << "0.1234567";
    QTest::newRow("eight digits, no exponent") << 12345678.0 << "12345678";
    QTest::newRow("fifteen digits") << 0.123456789012345 << "0.123456789012345";
    // Computed noise needs 16 or 17 digits to read back: six are shown.
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << "0.3";
    QTest::newRow("a third") << 1.0 / 3.0 << "0.333333";
    QTest::newRow("a float's tenth") << double(0.2f) << "0.2";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "inf";
}

// What a page shows is what it writes: every digit the value reads back with.
void tst_NumberText::pageTextKeepsTheDigitsItHas()
{
    QFETCH(double, value);
    QFETCH(QString, text);

    QCOMPARE(NumberText::toPageText(value), text);
    double read = 0.0;
    QVERIFY(NumberText::read(text, read));
    // Only when the page text is longer than toText's must it read back exactly: 0.1234567 gives 9
    // characters against "0.123457" with 8, so the values compare; for 1/3 both are "0.333333" and
    // the check is skipped.
    if (text.size() > NumberText::toText(value).size())
        QCOMPARE(read, value);
}

// The application runs with the C library under the desktop's locale, so a
// reader built on strtod would find no number in "2.0" on a German desktop.
void tst_NumberText::sameUnderADecimalComma()
{
    // The guard lives to the end of the function, so the locale comes back on every return,
    // including QSKIP.
    const CommaLocale comma;
    if (!comma.active())
        QSKIP("the locale de_DE.UTF-8 is not generated (tidlox.sh test makes it)");
    // These calls use the C-string overloads, which must also ignore the comma locale.
    QVERIFY(NumberText::isNumber("2.0"));
    QVERIFY(!NumberText::isNumber("2,0"));
    double value = 0.0;
    QVERIFY(NumberText::read(std::string_view("0.5"), value));
    QCOMPARE(value, 0.5);
    // "1.25 2" yields 4 used characters, stopping at the blank.
    QCOMPARE(int(NumberText::readStart(std::string_view("1.25 2"), value)), 4);
    QCOMPARE(value, 1.25);
    float narrow = 0.0f;
    QVERIFY(NumberText::readFloat("-1.5e-2", narrow));
    QCOMPARE(narrow, -0.015f);
    // Writing must also keep the point and add no thousands separator under the comma locale.
    QCOMPARE(NumberText::toText(12345.5), QStringLiteral("12345.5"));
}

void tst_NumberText::readsTypedNumbers_data()
{
    QTest::addColumn<QLocale::Language>("typist");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fileText"); // null: refused

    const QString refused;
    const QLocale::Language english = QLocale::English;
    const QLocale::Language german = QLocale::German;
    QTest::newRow("English point") << english << "0.5" << "0.5";
    QTest::newRow("English exponent") << english << "1e-7" << "1e-07";
    QTest::newRow("English comma") << english << "0,5" << refused;
    // An English comma is refused rather than read as a thousands separator.
    QTest::newRow("English thousands separator") << english << "1,500" << refused;
    QTest::newRow("German comma") << german << "0,5" << "0.5";
    QTest::newRow("German comma, every digit kept") << german << "-0,1234567" << "-0.1234567";
    QTest::newRow("German comma, blanks around") << german << " 2,25 " << "2.25";
    // Under German typing a point is still read the file's way, so "1.500" gives 1.5, not fifteen
    // hundred.
    QTest::newRow("German point reads as the file's") << german << "1.500" << "1.5";
    QTest::newRow("German thousands separator") << german << "1.000,5" << refused;
    QTest::newRow("French comma") << QLocale::French << "0,125" << "0.125";
    QTest::newRow("infinity is no value to type") << german << "inf" << refused;
    QTest::newRow("beyond a double") << german << "1e400" << refused;
    QTest::newRow("words") << german << "abc" << refused;
    QTest::newRow("empty") << german << "" << refused;
}

void tst_NumberText::readsTypedNumbers()
{
    QFETCH(QLocale::Language, typist);
    QFETCH(QString, typed);
    QFETCH(QString, fileText);

    // Constructed before the calls because the typist's language decides whether a comma is
    // accepted, as the English and German rows show.
    const TypingLanguage language(typist);
    QCOMPARE(NumberText::typedAsFileText(typed), fileText);
    // QString's == treats null and empty as equal, so a refusal must be checked here as a null
    // result.
    QCOMPARE(NumberText::typedAsFileText(typed).isNull(), fileText.isNull());
    double value = 42.0;
    QCOMPARE(NumberText::readTyped(typed, value), !fileText.isNull());
    QCOMPARE(value, fileText.isNull() ? 42.0 : fileText.toDouble());
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, so these tests run without a GUI.
QTEST_GUILESS_MAIN(tst_NumberText)
#include "tst_NumberText.moc"
