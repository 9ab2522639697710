// Field files as a solver writes them, ascii and binary: their numbers tell
// a diverged run, their conditions what the pages set.

#include "FieldFileScan.h"
#include "HostileFiles.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <limits>

namespace {

QByteArray header(const QByteArray &format)
{
    return "FoamFile\n{\n    version     2.0;\n    format      " + format
           + ";\n    arch        \"LSB;label=32;scalar=64\";\n    class       volVectorField;\n    object      U;\n}\n"
             "dimensions      [0 1 -1 0 0 0 0];\n\n";
}

// A binary internal field of \a values, as a solver writes it.
QByteArray binaryField(const QList<double> &values)
{
    QByteArray raw(values.size() * 8, Qt::Uninitialized);
    for (int i = 0; i < values.size(); ++i)
        std::memcpy(raw.data() + i * 8, &values.at(i), 8);
    return header("binary") + "internalField   nonuniform List<vector> " + QByteArray::number(values.size() / 3)
           + "\n(" + raw + ")\n;\n\nboundaryField\n{\n    inlet\n    {\n        type fixedValue;\n"
           "        value uniform (0 0 0);\n    }\n}\n";
}

// A double whose eight bytes read " inf ..." as text.
double textLikeDouble()
{
    const char bytes[8] = {' ', 'i', 'n', 'f', ' ', 0, 0, 0x40};
    double value = 0;
    std::memcpy(&value, bytes, 8);
    return value;
}

} // namespace

class tst_FieldFileScan : public QObject
{
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
    void read_data();
    void read();
    void boundaryConditions();
    void sameValue_data();
    void sameValue();
};

void tst_FieldFileScan::numbers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("nonFinite");
    QTest::addColumn<double>("largest");

    const QByteArray ascii = header("ascii");
    QTest::newRow("sound ascii") << ascii + "internalField nonuniform List<vector> 2((0.25 0 -3.5) (1 2 0));\n"
                                 << false << 3.5;
    QTest::newRow("nan in ascii") << ascii + "internalField nonuniform List<vector> 2((0.25 0 0) (nan 2 0));\n"
                                  << true << 2.0;
    QTest::newRow("-nan in ascii") << ascii + "internalField nonuniform List<vector> 1((-nan 0 0));\n" << true
                                   << 2.0;
    QTest::newRow("inf in a patch value")
        << ascii + "internalField uniform (0 0 0);\nboundaryField\n{\n    top { type calculated; value uniform (0 inf 0); }\n}\n"
        << true << 2.0;
    QTest::newRow("huge ascii") << ascii + "internalField nonuniform List<vector> 1((7.5e+119 0 0));\n" << false
                                << 7.5e119;
    QTest::newRow("words are no numbers")
        << ascii + "internalField uniform (0 0 0);\nboundaryField\n{\n    inlet { type inletOutlet; inletValue uniform (0 0 0); }\n}\n"
        << false << 2.0;
    QTest::newRow("sound binary") << binaryField({0.5, 0, 0, 1, 2, 3}) << false << 3.0;
    QTest::newRow("nan in binary") << binaryField({0.5, 0, 0, std::numeric_limits<double>::quiet_NaN(), 2, 3})
                                   << true << 3.0;
    // Read as text, the raw bytes would hold the word inf.
    QTest::newRow("binary bytes that spell inf") << binaryField({textLikeDouble(), 0, 0}) << false
                                                 << std::abs(textLikeDouble());
    // A mesh of more cells than a sane speed: its count is no speed.
    QTest::newRow("a list's count in ascii") << ascii + "internalField nonuniform List<vector> 20001((0.25 0 0));\n"
                                             << false << 2.0;
    // Its count times 8 bytes is 2^64 + 8: multiplied first, the scan read far past the file.
    QTest::newRow("a binary count the file cannot hold") << HostileFiles::binaryFieldWithHugeCount() << false
                                                         << 12345678.0;
}

void tst_FieldFileScan::numbers()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, nonFinite);
    QFETCH(double, largest);
    const FieldFileScan::Numbers numbers = FieldFileScan::numbers(text);
    QCOMPARE(numbers.nonFinite, nonFinite);
    QCOMPARE(numbers.largest, largest);
}

void tst_FieldFileScan::read_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("why"); // after the path

    QTest::newRow("a field") << "U" << binaryField({1, 2, 3}) << QString();
    QTest::newRow("a compressed field") << "U.gz" << binaryField({1, 2, 3}) << QString();
    QTest::newRow("a named pipe") << "pipe" << QByteArray() << " is a named pipe, not a file";
    // A few hundred KiB that inflate past the bound: the rest is never inflated nor kept.
    QTest::newRow("a compressed field that inflates past the bound")
        << "bomb" << QByteArray() << " inflates to more than 256 MiB";
}

// What Run reads of a time folder: whole and inflated within the bound, never a pipe.
void tst_FieldFileScan::read()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("U"));
    if (kind == QLatin1String("U"))
        QVERIFY(HostileFiles::writeFile(plain, bytes));
    else if (kind == QLatin1String("U.gz"))
        QVERIFY(HostileFiles::writeFile(plain + QStringLiteral(".gz"), HostileFiles::gzipOf(bytes)));
    else if (kind == QLatin1String("pipe"))
        QVERIFY(HostileFiles::makePipe(plain));
    else if (kind == QLatin1String("bomb"))
        QVERIFY(HostileFiles::writeGzipOfZeros(plain + QStringLiteral(".gz"), 257));

    // pathOf() finds no file in a pipe; read() refuses one given all the same.
    const QString found = FieldFileScan::pathOf(dir.path(), QStringLiteral("U"));
    QCOMPARE(found.isEmpty(), kind == QLatin1String("pipe"));
    const QString path = found.isEmpty() ? plain : found;
    QString said;
    QCOMPARE(FieldFileScan::read(path, &said), bytes);
    QCOMPARE(said, why.isEmpty() ? QString() : path + why);
}

// What a solver rewrites (value) is left out; a pattern is no patch; a
// binary internal field before the conditions does not stop the reading.
void tst_FieldFileScan::boundaryConditions()
{
    const QByteArray text =
        binaryField({1, 2, 3})
            .replace("    inlet\n", "    // the paddle\n    inlet\n")
            .replace("}\n}\n", "}\n    \"(front|back)\" { type empty; }\n    top\n    {\n        type totalPressure;\n"
                               "        p0   uniform 0;\n        value nonuniform List<scalar> 2(1 2);\n"
                               "        nested { a 1; b (1 2); }\n    }\n}\n");
    const FieldFileScan::Conditions conditions = FieldFileScan::boundaryConditions(text);
    QStringList dump;
    for (auto patch = conditions.cbegin(); patch != conditions.cend(); ++patch) {
        for (auto entry = patch.value().cbegin(); entry != patch.value().cend(); ++entry)
            dump.append(patch.key() + "/" + entry.key() + "=" + entry.value());
    }
    QCOMPARE(dump, (QStringList{"inlet/type=fixedValue", "top/nested={ a 1 ; b ( 1 2 ) ; }", "top/p0=uniform 0",
                                "top/type=totalPressure"}));
}

void tst_FieldFileScan::sameValue_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");

    QTest::newRow("number written otherwise") << "uniform 0" << "uniform 0.0" << true;
    QTest::newRow("exponent written otherwise") << "1e-05" << "1e-5" << true;
    QTest::newRow("vector component differs") << "uniform ( 0 0 0 )" << "uniform ( 0 0 1 )" << false;
    QTest::newRow("word differs") << "piston" << "flap" << false;
    QTest::newRow("one more token") << "uniform 0" << "uniform 0 0" << false;
    // OpenFOAM writes a Function1 given as a value back with its type.
    QTest::newRow("a Function1 written with its type") << "( 0 0 0 )" << "constant ( 0 0 0 )" << true;
    QTest::newRow("the same, the other way") << "constant 2" << "2" << true;
    QTest::newRow("a Function1 of another value") << "( 0 0 0 )" << "constant ( 0 0 1 )" << false;
    QTest::newRow("a Function1 of another type") << "( 0 0 0 )" << "table ( 0 0 0 )" << false;
}

void tst_FieldFileScan::sameValue()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(FieldFileScan::sameValue(a, b), same);
}

QTEST_GUILESS_MAIN(tst_FieldFileScan)
#include "tst_FieldFileScan.moc"
