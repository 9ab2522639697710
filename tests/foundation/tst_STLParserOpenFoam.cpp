#include "BinaryStl.h"
#include "Model.h"
#include "OpenFoamCase.h"
#include "STLParser.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVector3D>
#include <QtTest>

#include <cmath>

namespace {

const QString DataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/stl");

// A wavy 40 x 25 patch (2000 triangles) with coordinates that need all six
// digits, so a misread byte or axis shows in the bounds.
QByteArray wavyPatchBinary()
{
    const auto point = [](int i, int j) {
        const float x = 3.25f + float(i) * 0.137f;
        const float y = -1.5f + float(j) * 0.211f;
        return QVector3D(x, y, 0.8f * std::sin(x) * std::cos(1.7f * y) - 4.1f);
    };
    QByteArray bytes = BinaryStl::header("wavy patch", 2 * 40 * 25);
    for (int j = 0; j < 25; ++j) {
        for (int i = 0; i < 40; ++i) {
            const QVector3D a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
            BinaryStl::appendFacet(bytes, QVector3D::normal(a, b, c), a, b, c);
            BinaryStl::appendFacet(bytes, QVector3D::normal(a, c, d), a, c, d);
        }
    }
    return bytes;
}

bool near(double ours, double theirs)
{
    return std::fabs(ours - theirs) <= 1e-5 * std::max(1.0, std::fabs(ours));
}

} // namespace

/// The toolbox's own surface reader is the referee for what our reader sees.
class tst_STLParserOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void agreesWithSurfaceCheck_data();
    void agreesWithSurfaceCheck();
};

void tst_STLParserOpenFoam::agreesWithSurfaceCheck_data()
{
    QTest::addColumn<QByteArray>("stl");

    QFile ascii(DataDir + "/box_ascii.stl");
    QFile binary(DataDir + "/box_binary.stl");
    QVERIFY(ascii.open(QIODevice::ReadOnly));
    QVERIFY(binary.open(QIODevice::ReadOnly));
    QTest::newRow("ascii box") << ascii.readAll();
    QTest::newRow("binary box") << binary.readAll();
    QTest::newRow("binary wavy patch") << wavyPatchBinary();
}

void tst_STLParserOpenFoam::agreesWithSurfaceCheck()
{
    QFETCH(QByteArray, stl);
    QTemporaryDir dir;
    QFile file(dir.filePath("surface.stl"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(stl), qint64(stl.size()));
    file.close();

    const Model model = STLParser().loadSTL(dir.path(), "surface");
    QVERIFY(model.isInitialized());

    const OpenFoamCase::Result check = OpenFoamCase::run(dir.path(), "surfaceCheck surface.stl", 120000);
    QVERIFY2(check.exitCode == 0, qPrintable(check.output + check.errors));

    const QRegularExpressionMatch triangles =
        QRegularExpression(QStringLiteral("Triangles\\s*:\\s*(\\d+)")).match(check.output);
    QVERIFY2(triangles.hasMatch(), qPrintable(check.output));
    QCOMPARE(model.GetNTriangles(), triangles.captured(1).toInt());

    const QRegularExpressionMatch box = QRegularExpression(
        QStringLiteral("Bounding Box\\s*:\\s*\\((\\S+) (\\S+) (\\S+)\\) \\((\\S+) (\\S+) (\\S+)\\)"))
                                            .match(check.output);
    QVERIFY2(box.hasMatch(), qPrintable(check.output));
    const double ours[6] = {model.xMin(), model.yMin(), model.zMin(), model.xMax(), model.yMax(), model.zMax()};
    for (int k = 0; k < 6; ++k) {
        const double theirs = box.captured(k + 1).toDouble();
        QVERIFY2(near(ours[k], theirs), qPrintable(QStringLiteral("bound %1: ours %2, surfaceCheck %3")
                                                       .arg(k).arg(ours[k], 0, 'g', 9).arg(theirs)));
    }
}

QTEST_GUILESS_MAIN(tst_STLParserOpenFoam)
#include "tst_STLParserOpenFoam.moc"
