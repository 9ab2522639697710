/*
 * Checks the STL reader and importer against OpenFOAM's surfaceCheck utility, which is run as a
 * separate process on the same bytes. Each test writes its row's bytes to surface.stl in a fresh
 * temporary directory, reads that file with our code, and then runs surfaceCheck in the same
 * directory. The first test compares the triangle count and the six bounding-box values that
 * surfaceCheck prints. The second checks that the import's success or refusal reason matches the
 * row, and that surfaceCheck's exit status matches the row's verdict. Binary files are built in
 * memory, so malformed cases need no fixture files.
 */
#include "BinaryStl.h"
#include "Model.h"
#include "OpenFoamCase.h"
#include "STLParser.h"
#include "StlImport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVector3D>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

const QString DataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/stl");

// A wavy 40 x 25 patch (2000 triangles) with coordinates that need all six
// digits, so a misread byte or axis shows in the bounds.
QByteArray wavyPatchBinary()
{
    // Grid points run over i in 0..40 and j in 0..25, because each quad also uses i+1 and j+1. For
    // example, point(0,0) is x=3.25, y=-1.5, and z always stays between -4.9 and -3.3.
    const auto point = [](int i, int j) {
        const float x = 3.25f + float(i) * 0.137f;
        const float y = -1.5f + float(j) * 0.211f;
        return QVector3D(x, y, 0.8f * std::sin(x) * std::cos(1.7f * y) - 4.1f);
    };
    // The declared count, 2*40*25 = 2000, matches the facets written below, which is two per quad.
    QByteArray bytes = BinaryStl::header("wavy patch", 2 * 40 * 25);
    for (int j = 0; j < 25; ++j) {
        for (int i = 0; i < 40; ++i) {
            // The quad a-b-c-d is split along the diagonal a-c, with both triangles wound the same
            // way so their normals agree.
            const QVector3D a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
            BinaryStl::appendFacet(bytes, QVector3D::normal(a, b, c), a, b, c);
            BinaryStl::appendFacet(bytes, QVector3D::normal(a, c, d), a, c, d);
        }
    }
    return bytes;
}

// \a dir/surface.stl holding \a stl; its path, empty when it could not be written.
QString writeSurface(const QTemporaryDir &dir, const QByteArray &stl)
{
    QFile file(dir.filePath("surface.stl"));
    // A path is returned only if every byte was written. The file is closed when file goes out of
    // scope, before the caller reads it.
    return file.open(QIODevice::WriteOnly) && file.write(stl) == stl.size() ? file.fileName() : QString();
}

bool near(double ours, double theirs)
{
    // The tolerance is relative for large values and absolute below 1. For ours=1000 it allows
    // 0.01; for ours=0.5 it allows 1e-5.
    return std::fabs(ours - theirs) <= 1e-5 * std::max(1.0, std::fabs(ours));
}

} // namespace

/// The toolbox's own surface reader is the referee for what our reader sees.
class tst_STLParserOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each _data function to build a table, then calls the test of the same name once
    // per row.
    void agreesWithSurfaceCheck_data();
    void agreesWithSurfaceCheck();
    void importRefusesWhatSurfaceCheckRefuses_data();
    void importRefusesWhatSurfaceCheckRefuses();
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
    QVERIFY(!writeSurface(dir, stl).isEmpty());

    // This reads the file just written, naming it by directory and the base name "surface".
    const Model model = STLParser().loadSTL(dir.path(), "surface");
    QVERIFY(model.isInitialized());

    const OpenFoamCase::Result check = OpenFoamCase::run(dir.path(), "surfaceCheck surface.stl", 120000);
    // On failure, surfaceCheck's standard output and error are shown so the reason is visible.
    QVERIFY2(check.exitCode == 0, qPrintable(check.output + check.errors));

    const QRegularExpressionMatch triangles =
        QRegularExpression(QStringLiteral("Triangles\\s*:\\s*(\\d+)")).match(check.output);
    QVERIFY2(triangles.hasMatch(), qPrintable(check.output));
    QCOMPARE(model.GetNTriangles(), triangles.captured(1).toInt());

    // This captures two parenthesised triples, min then max, in the same order as the ours array
    // below.
    const QRegularExpressionMatch box = QRegularExpression(
        QStringLiteral("Bounding Box\\s*:\\s*\\((\\S+) (\\S+) (\\S+)\\) \\((\\S+) (\\S+) (\\S+)\\)"))
                                            .match(check.output);
    QVERIFY2(box.hasMatch(), qPrintable(check.output));
    const double ours[6] = {model.xMin(), model.yMin(), model.zMin(), model.xMax(), model.yMax(), model.zMax()};
    for (int k = 0; k < 6; ++k) {
        const double theirs = box.captured(k + 1).toDouble();
        // Ours is printed with 9 significant digits, enough to tell neighbouring float values
        // apart.
        QVERIFY2(near(ours[k], theirs), qPrintable(QStringLiteral("bound %1: ours %2, surfaceCheck %3")
                                                       .arg(k).arg(ours[k], 0, 'g', 9).arg(theirs)));
    }
}

void tst_STLParserOpenFoam::importRefusesWhatSurfaceCheckRefuses_data()
{
    QTest::addColumn<QByteArray>("stl");
    QTest::addColumn<QString>("reason");    // in our refusal; empty: imported
    QTest::addColumn<bool>("openFoamReads"); // surfaceCheck's verdict

    // The count is written into the header independently of the 12 facets, so a row can declare
    // more or fewer records than it holds. Corners lie at offset plus 0 or size on each axis.
    const auto cube = [](float size, float offset, quint32 count, const QByteArray &header) {
        QByteArray bytes = BinaryStl::header(header, count);
        const auto p = [&](int x, int y, int z) {
            return QVector3D(offset + size * float(x), offset + size * float(y), offset + size * float(z));
        };
        // These are two triangles for each of the cube's six faces.
        const int faces[12][3][3] = {{{0, 0, 0}, {0, 0, 1}, {0, 1, 1}}, {{0, 0, 0}, {0, 1, 1}, {0, 1, 0}},
                                     {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}}, {{1, 0, 0}, {1, 1, 1}, {1, 0, 1}},
                                     {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, {{0, 0, 0}, {1, 0, 1}, {0, 0, 1}},
                                     {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}}, {{0, 1, 0}, {1, 1, 1}, {1, 1, 0}},
                                     {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}},
                                     {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}}, {{0, 0, 1}, {1, 1, 1}, {0, 1, 1}}};
        for (const auto &face : faces) {
            const QVector3D a = p(face[0][0], face[0][1], face[0][2]);
            const QVector3D b = p(face[1][0], face[1][1], face[1][2]);
            const QVector3D c = p(face[2][0], face[2][1], face[2][2]);
            BinaryStl::appendFacet(bytes, QVector3D::normal(a, b, c), a, b, c);
        }
        return bytes;
    };
    const auto withCorner = [&](float value) {
        QByteArray bytes = cube(1, 0, 12, "cube");
        QByteArray corner;
        BinaryStl::appendFloat(corner, value);
        // 84 is the 80-byte header plus the 4-byte count, and +12 skips the first facet's normal.
        // This overwrites the x of its first vertex.
        return bytes.replace(84 + 12, 4, corner);
    };
    QFile ascii(DataDir + "/box_ascii.stl");
    QVERIFY(ascii.open(QIODevice::ReadOnly));
    const QByteArray box = ascii.readAll();

    QTest::newRow("binary cube") << cube(1, 0, 12, "cube") << "" << true;
    QTest::newRow("ascii box") << box << "" << true;
    // 12 records fill 84 + 12*50 = 684 bytes; both readers ignore extra bytes after that.
    QTest::newRow("binary, 10 bytes after the records") << cube(1, 0, 12, "cube") + QByteArray(10, '\n') << "" << true;
    // A count of 3 implies 84 + 3*50 = 234 bytes, but the file holds 684.
    QTest::newRow("binary, count 3 of 12 records") << cube(1, 0, 3, "cube") << "OpenFOAM reads such a file as text"
                                                   << false;
    QTest::newRow("binary, count 6 of 12 records") << cube(1, 0, 6, "cube") << "OpenFOAM reads such a file as text"
                                                   << false;
    QTest::newRow("binary whose header begins with solid")
        << cube(1, 0, 12, "solid exported by CAD") << "header begins with \"solid\"" << false;
    // Leading spaces and upper case still count as the text marker.
    QTest::newRow("binary whose header begins with SOLID") << cube(1, 0, 12, "  SOLID") << "header begins with"
                                                           << false;
    QTest::newRow("binary, a NaN corner") << withCorner(std::numeric_limits<float>::quiet_NaN()) << "not a finite number" << false;
    QTest::newRow("binary, an infinite corner") << withCorner(std::numeric_limits<float>::infinity()) << "not a finite number" << false;
    // This row depends on the fixture containing that exact vertex line. Without it, replace
    // changes nothing and the file would import.
    QTest::newRow("ascii, a NaN corner") << QByteArray(box).replace("vertex 1.000000e+00 2.000000e+00 -3.000000e+00",
                                                                 "vertex nan 2.000000e+00 -3.000000e+00")
                                         << "not a finite number" << false;
    QTest::newRow("cube of 1e38") << cube(1e38f, 0, 12, "cube") << "beyond ±1e+18" << false;
    QTest::newRow("cube of 1e20") << cube(1e20f, 0, 12, "cube") << "beyond ±1e+18" << false;
    // A float at 1e20 cannot hold 1e20+1, so the corners here all sit at 1e20.
    QTest::newRow("small cube at 1e20") << cube(1, 1e20f, 12, "cube") << "beyond ±1e+18" << false;
    // With the offset -5e17, the cube spans -5e17 to 5e17, inside the limit.
    QTest::newRow("cube of 1e18") << cube(1e18f, -5e17f, 12, "cube") << "" << true;
    // Ours is the stricter reader here: OpenFOAM reads a 13th triangle past
    // the file's end, and coordinates up to about 1.8e19.
    QTest::newRow("binary, count 13 of 12 records (ours only)") << cube(1, 0, 13, "cube") << "it is cut short" << true;
    QTest::newRow("cube of 1e19 (ours only)") << cube(1e19f, 0, 12, "cube") << "beyond ±1e+18" << true;
}

// The import refuses what OpenFOAM's surface tools refuse, naming the file
// and the reason; surfaceCheck, which reads STL as snappyHexMesh does, is the
// referee (it dies on some of these files rather than refusing them).
void tst_STLParserOpenFoam::importRefusesWhatSurfaceCheckRefuses()
{
    QFETCH(QByteArray, stl);
    QFETCH(QString, reason);
    QFETCH(bool, openFoamReads);
    QTemporaryDir dir;
    const QString path = writeSurface(dir, stl);
    QVERIFY(!path.isEmpty());

    // The import reads the written file, with a target path under the temporary directory.
    StlImport import(path, dir.filePath("triSurface"));
    const bool imported = import.read();
    // An import must succeed exactly when the row expects no reason; otherwise the error is
    // printed.
    QVERIFY2(imported == reason.isEmpty(), qPrintable(import.error()));
    if (!imported) {
        // Every refusal must name the file before giving its reason.
        QVERIFY2(import.error().startsWith(path + " cannot be imported: "), qPrintable(import.error()));
        QVERIFY2(import.error().contains(reason), qPrintable(import.error()));
    }

    // surfaceCheck runs on every row, whatever our verdict, so both readers are compared on each
    // file.
    const OpenFoamCase::Result check = OpenFoamCase::run(dir.path(), "surfaceCheck surface.stl", 120000);
    QVERIFY2((check.exitCode == 0) == openFoamReads, qPrintable(check.report()));
}

// Provides main with a non-GUI application object and runs every private slot.
QTEST_GUILESS_MAIN(tst_STLParserOpenFoam)
#include "tst_STLParserOpenFoam.moc"
