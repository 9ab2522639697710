// Whether setFields gave a porous zone cells inside its surface: the field
// files as OpenFOAM writes them (ASCII and binary), a ray-parity inside test
// checked against the plain geometry of a box and of a breakwater's
// trapezoid, and the reasons read from a case made here.

#include "PorousZoneCheck.h"

#include "BoxStl.h"
#include "GoldenFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace PorousZoneCheck;

namespace {

const QString Header = QStringLiteral(
    "FoamFile\n{\n    version     2.0;\n    format      %1;\n    class       %2;\n    object      %3;\n}\n"
    "// * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * //\n\ndimensions      [0 0 0 0 0 0 0];\n\n");

QByteArray asciiField(const QString &object, const QString &cls, const QString &internal)
{
    return (Header.arg("ascii", cls, object) + "internalField   " + internal
            + ";\n\nboundaryField\n{\n}\n\n// ************************************************************************* //\n")
        .toUtf8();
}

QByteArray binaryVectors(const QVector<double> &values)
{
    QByteArray text = Header.arg("binary", "volVectorField", "C").toUtf8();
    text += "internalField   nonuniform List<vector> " + QByteArray::number(values.size() / 3) + "(";
    text += QByteArray(reinterpret_cast<const char *>(values.constData()), values.size() * int(sizeof(double)));
    text += ");\n\nboundaryField\n{\n}\n";
    return text;
}

bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A breakwater along y: its cross-section in x-z is a trapezoid, foot from
// x0 to x3 at z = 0, crest from x1 to x2 at z = h; y from 0 to w.
QVector<double> trapezoid(double x0, double x1, double x2, double x3, double h, double w)
{
    const double p[8][3] = {{x0, 0, 0}, {x3, 0, 0}, {x2, 0, h}, {x1, 0, h},
                            {x0, w, 0}, {x3, w, 0}, {x2, w, h}, {x1, w, h}};
    const int faces[12][3] = {{0, 1, 2}, {0, 2, 3}, {4, 6, 5}, {4, 7, 6}, {0, 4, 5}, {0, 5, 1},
                              {3, 2, 6}, {3, 6, 7}, {0, 3, 7}, {0, 7, 4}, {1, 5, 6}, {1, 6, 2}};
    QVector<double> corners;
    for (const auto &face : faces) {
        for (int k : face)
            corners << p[k][0] << p[k][1] << p[k][2];
    }
    return corners;
}

QVector<double> box(double x0, double y0, double z0, double x1, double y1, double z1)
{
    const double p[8][3] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
                            {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
    const int faces[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                              {3, 7, 6}, {3, 6, 2}, {0, 4, 7}, {0, 7, 3}, {1, 2, 6}, {1, 6, 5}};
    QVector<double> corners;
    for (const auto &face : faces) {
        for (int k : face)
            corners << p[k][0] << p[k][1] << p[k][2];
    }
    return corners;
}

} // namespace

class tst_PorousZoneCheck : public QObject
{
    Q_OBJECT

private slots:
    void readInternalField_data();
    void readInternalField();
    void insideMatchesTheGeometry_data();
    void insideMatchesTheGeometry();
    void reasons_data();
    void reasons();
};

void tst_PorousZoneCheck::readInternalField_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("components");
    QTest::addColumn<int>("cells");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QVector<double>>("values");

    QTest::newRow("ASCII scalars") << asciiField("porosityIndex", "volScalarField",
                                                 "nonuniform List<scalar> \n4\n(\n0\n1\n1\n2\n)\n")
                                   << 1 << -1 << true << QVector<double>{0, 1, 1, 2};
    QTest::newRow("ASCII vectors") << asciiField("C", "volVectorField",
                                                 "nonuniform List<vector> \n2\n(\n(0.5 1e-2 -3)\n(4 5 6)\n)\n")
                                   << 3 << -1 << true << QVector<double>{0.5, 0.01, -3, 4, 5, 6};
    QTest::newRow("uniform, for three cells") << asciiField("porosityIndex", "volScalarField", "uniform 0") << 1
                                              << 3 << true << QVector<double>{0, 0, 0};
    QTest::newRow("binary vectors") << binaryVectors({1.5, 2, 3, -4, 5.25, 6e-3}) << 3 << -1 << true
                                    << QVector<double>{1.5, 2, 3, -4, 5.25, 6e-3};
    QTest::newRow("fewer values than counted")
        << asciiField("porosityIndex", "volScalarField", "nonuniform List<scalar> 3(1 2") << 1 << -1 << false
        << QVector<double>();
    QTest::newRow("binary cut short") << binaryVectors({1, 2, 3}).chopped(30) << 3 << -1 << false
                                      << QVector<double>();
    QTest::newRow("no internal field") << QByteArray("FoamFile\n{\n}\n") << 1 << -1 << false << QVector<double>();
    // Counts the file cannot hold: refused before any memory is taken for
    // them (2.4 GB here), and a count times three that overflows an int.
    QTest::newRow("a count of 300000000 in 60 bytes")
        << QByteArray("internalField nonuniform List<scalar> 300000000 ( 1 2 3 );") << 1 << -1 << false
        << QVector<double>();
    QTest::newRow("vectors whose count times three overflows")
        << asciiField("C", "volVectorField", "nonuniform List<vector> 937877876 ((1 2 3))") << 3 << -1 << false
        << QVector<double>();
}

void tst_PorousZoneCheck::readInternalField()
{
    QFETCH(QByteArray, file);
    QFETCH(int, components);
    QFETCH(int, cells);
    QFETCH(bool, read);
    QFETCH(QVector<double>, values);
    QTemporaryDir dir;
    QVERIFY(write(dir.filePath("field"), file));
    QVector<double> got;
    QCOMPARE(PorousZoneCheck::readInternalField(dir.filePath("field"), components, got, cells), read);
    if (read)
        QCOMPARE(got, values);
}

void tst_PorousZoneCheck::insideMatchesTheGeometry_data()
{
    QTest::addColumn<QString>("shape");
    QTest::newRow("box") << "box";
    QTest::newRow("breakwater") << "trapezoid";
}

// Every centre of a grid laid over the shape, many of them in line with its
// edges and corners, is judged as the plain geometry judges it.
void tst_PorousZoneCheck::insideMatchesTheGeometry()
{
    QFETCH(QString, shape);
    const bool isBox = shape == "box";
    const InsideTest test(isBox ? box(4, 0, 0, 6, 0.5, 0.3) : trapezoid(4, 5, 6, 8, 1, 0.5));
    const auto plain = [isBox](double x, double y, double z) {
        if (isBox)
            return x > 4 && x < 6 && y > 0 && y < 0.5 && z > 0 && z < 0.3;
        // Slopes 1:1 and 2:1 rising from the foot.
        return y > 0 && y < 0.5 && z > 0 && z < 1 && x > 4 + z && x < 8 - 2 * z;
    };
    int inside = 0;
    for (int i = 0; i <= 100; ++i) {
        for (int j = 0; j <= 10; ++j) {
            for (int k = 0; k <= 24; ++k) {
                // Cell centres, none on the shape's faces, many in line with its edges.
                const double x = 3.0137 + 0.0613 * i;
                const double y = -0.025 + 0.05 * j + 0.0125;
                const double z = -0.025 + 0.05 * k;
                const bool expected = plain(x, y, z);
                QVERIFY2(test.contains(x, y, z) == expected,
                         qPrintable(QString("(%1 %2 %3) expected %4").arg(x).arg(y).arg(z).arg(expected)));
                inside += expected;
            }
        }
    }
    QVERIFY(inside > 100);
}

void tst_PorousZoneCheck::reasons_data()
{
    QTest::addColumn<QString>("porosityIndex");
    QTest::addColumn<QString>("reasons");

    // Cells 0.1 m wide along x at z = 0.15 and y = 0.25: 40 and 41 lie
    // inside the box from x = 4 to 6, 39 and 61 are cut cells just outside.
    QTest::newRow("cells inside the body") << "39 40 41 61" << QString();
    QTest::newRow("only a skin in front of the body")
        << "39 61"
        << "The porous zone reef.stl got 2 cells, none of them inside its surface: the body is not in the mesh "
           "(snappyHexMesh cut it out as an obstacle), or it is thinner than a cell.";
    QTest::newRow("no cell") << ""
                             << "The porous zone reef.stl got no cell: its surface lies outside the mesh, or between "
                                "cell centres.";
}

void tst_PorousZoneCheck::reasons()
{
    QFETCH(QString, porosityIndex);
    QFETCH(QString, reasons);
    QTemporaryDir dir;
    const int cells = 100;
    QString centres;
    QString index;
    const QStringList zone = porosityIndex.split(' ', Qt::SkipEmptyParts);
    for (int cell = 0; cell < cells; ++cell) {
        centres += QString("(%1 0.25 0.15)\n").arg(0.05 + 0.1 * cell);
        index += zone.contains(QString::number(cell)) ? "1\n" : "0\n";
    }
    QVERIFY(QDir().mkpath(dir.filePath("constant/triSurface")));
    QVERIFY(GoldenFile::write(dir.filePath("constant/triSurface/reef.stl"), boxStl(4, 0, 0, 6, 0.5, 0.3)));
    QVERIFY(write(dir.filePath("0/C"), asciiField("C", "volVectorField",
                                                  "nonuniform List<vector> \n100\n(\n" + centres + ")\n")));
    for (const QString component : {"Cx", "Cy", "Cz"})
        QVERIFY(write(dir.filePath("0/" + component), asciiField(component, "volScalarField", "uniform 0")));
    QVERIFY(write(dir.filePath("0/porosityIndex"),
                  asciiField("porosityIndex", "volScalarField",
                             zone.isEmpty() ? QString("uniform 0") : "nonuniform List<scalar> \n100\n(\n" + index + ")\n")));

    QCOMPARE(PorousZoneCheck::reasons(dir.path(), {{"reef.stl", 1}}), reasons);
    // The centres are no field of the case: they go.
    QCOMPARE(QDir(dir.filePath("0")).entryList(QDir::Files), QStringList("porosityIndex"));
}

QTEST_GUILESS_MAIN(tst_PorousZoneCheck)
#include "tst_PorousZoneCheck.moc"
