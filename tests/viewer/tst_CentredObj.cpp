#include "CentredObj.h"
#include "HostileFiles.h"
#include "ObjLoaderRules.h"
#include "SurfaceTwin.h"

#include <QtTest>

namespace {

QString number(float value)
{
    return QString::number(double(value), 'g', 5);
}

QString bounds(const CentredObj::Bounds &box)
{
    return QStringLiteral("%1 %2 %3 .. %4 %5 %6")
        .arg(number(box.low.x()), number(box.low.y()), number(box.low.z()), number(box.high.x()),
             number(box.high.y()), number(box.high.z()));
}

bool writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

/// The copy of an STL twin that the 3D view draws: moved around the middle
/// of its vertices and turned front to back, as the graph places a mesh.
class tst_CentredObj : public QObject
{
    Q_OBJECT

private slots:
    void copies_data();
    void copies();
    void refusals_data();
    void refusals();
    void hostileTwinIsRefusedByName_data();
    void hostileTwinIsRefusedByName();
    void bigMeshIsDrawnFromACoarserCopy();
};

void tst_CentredObj::copies_data()
{
    QTest::addColumn<QByteArray>("twin");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("expectedBounds");

    // A twin as the STL reader writes it: graph order (x, up, depth), one
    // normal per triangle, corner references that must stay as they are.
    QTest::newRow("wedge off the origin")
        << QByteArray("# Created using TIDlox\n\n# Vertex Array\nv 8 0 0.2\nv 8 0.5 0.2\nv 9 0 0.8\n\n"
                      "# Normal Array\nvn 0 0 -1\nvn 0.6 0 0.8\n\n# Face Array\nf 1//1 3//1 2//1\n")
        << QByteArray("# Created using TIDlox\n\n# Vertex Array\nv -0.5 -0.25 0.3\nv -0.5 0.25 0.3\nv 0.5 -0.25 -0.3\n\n"
                      "# Normal Array\nvn 0 0 1\nvn 0.6 0 -0.8\n\n# Face Array\nf 1//1 3//1 2//1\n")
        << "8 0 0.2 .. 9 0.5 0.8";
    QTest::newRow("tabs, negative numbers, no final line break")
        << QByteArray("v\t-2 -1 -4\nv\t2 1 -2\nvn\t0 0 1\nf  1//1\t2//1 1//1")
        << QByteArray("v -2 -1 1\nv 2 1 -1\nvn 0 0 -1\nf 1//1 2//1 1//1\n")
        << "-2 -1 -4 .. 2 1 -2";
    // The loader reads a face's corners as a/t/n once it met a texture line.
    QTest::newRow("lines the graph does not read are left out")
        << QByteArray("o reef\nv 0 0 0\nv 1 1 1\nvt 0.5 0.5\ng part\nusemtl sand\n# note\n\nvn 0 0 1\n"
                      "f 1/1/1 2/1/1 1/1/1\n")
        << QByteArray("v -0.5 -0.5 0.5\nv 0.5 0.5 -0.5\n# note\n\nvn 0 0 -1\nf 1//1 2//1 1//1\n")
        << "0 0 0 .. 1 1 1";
}

void tst_CentredObj::copies()
{
    QFETCH(QByteArray, twin);
    QFETCH(QByteArray, expected);
    QFETCH(QString, expectedBounds);

    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("reef.obj"));
    const QString target = dir.filePath(QStringLiteral("copy.obj"));
    QVERIFY(writeFile(source, twin));
    QVERIFY(writeFile(target, "an older copy, replaced whole\n"));
    CentredObj::Bounds box;
    QString why;
    QVERIFY2(CentredObj::write(source, target, box, &why), qPrintable(why));
    QCOMPARE(readFile(target), expected);
    QCOMPARE(ObjLoaderRules::broken(readFile(target)), QString());
    QCOMPARE(bounds(box), expectedBounds);
    QCOMPARE(readFile(source), twin);
}

void tst_CentredObj::refusals_data()
{
    QTest::addColumn<QByteArray>("twin"); // null: no source file
    QTest::addColumn<qint64>("size");     // the file's size, beyond the text: sparse
    QTest::addColumn<QString>("targetName");
    QTest::addColumn<QString>("reason"); // <source>, <target> stand for the paths

    const QByteArray triangle = "# Created using TIDlox\n\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\n";
    QTest::newRow("missing twin") << QByteArray() << qint64(0) << "copy.obj" << "<source> does not exist";
    QTest::newRow("twin without a vertex") << QByteArray("# empty\nvn 0 0 1\n") << qint64(0) << "copy.obj"
                                           << "<source> holds no vertex";
    QTest::newRow("target folder missing") << QByteArray("v 0 0 0\n") << qint64(0) << "no/such/folder/copy.obj"
                                           << "<target> cannot be written: No such file or directory";
    // Each of these crashed the window in the graph's loader.
    QTest::newRow("a face naming a vertex past the last")
        << triangle + "f 1//1 2//1 99999999//99999999\n" << qint64(0) << "copy.obj"
        << "in <source>, line 7 names vertex 99999999 of 3";
    QTest::newRow("a face naming a normal past the last")
        << triangle + "f 1//1 2//1 3//2\n" << qint64(0) << "copy.obj" << "in <source>, line 7 names normal 2 of 1";
    QTest::newRow("a face naming a vertex given after it")
        << QByteArray("vn 0 0 1\nf 1//1 2//1 3//1\nv 0 0 0\nv 1 0 0\nv 0 1 0\n") << qint64(0) << "copy.obj"
        << "in <source>, line 2 names vertex 1 of 0";
    QTest::newRow("a face without normals") << triangle + "f 1 2 3\n" << qint64(0) << "copy.obj"
                                            << "in <source>, line 7 is no face of three corners \"vertex//normal\"";
    QTest::newRow("a face of four corners") << triangle + "f 1//1 2//1 3//1 1//1\n" << qint64(0) << "copy.obj"
                                            << "in <source>, line 7 is no face of three corners \"vertex//normal\"";
    QTest::newRow("a face with a number past 64 bits")
        << triangle + "f 1//1 2//1 99999999999999999999//1\n" << qint64(0) << "copy.obj"
        << "in <source>, line 7 is no face of three corners \"vertex//normal\"";
    QTest::newRow("a vertex of two numbers") << QByteArray("v 0 0 0\nv 1 2\n") << qint64(0) << "copy.obj"
                                             << "in <source>, line 2 is a vertex without three numbers";
    QTest::newRow("a vertex beyond a double") << QByteArray("v 0 0 1e999\n") << qint64(0) << "copy.obj"
                                              << "in <source>, line 1 is a vertex without three numbers";
    // The number reader takes these words as numbers: only the check for a finite value refuses them.
    QTest::newRow("a vertex of nan") << QByteArray("v 0 nan 0\n") << qint64(0) << "copy.obj"
                                     << "in <source>, line 1 is a vertex without three numbers";
    QTest::newRow("a vertex of inf") << QByteArray("v 0 0 0\nv inf 1 0\n") << qint64(0) << "copy.obj"
                                     << "in <source>, line 2 is a vertex without three numbers";
    QTest::newRow("a vertex of -infinity") << QByteArray("v 0 0 -infinity\n") << qint64(0) << "copy.obj"
                                           << "in <source>, line 1 is a vertex without three numbers";
    QTest::newRow("a normal of nan") << QByteArray("v 0 0 0\nvn 0 0 NaN\n") << qint64(0) << "copy.obj"
                                     << "in <source>, line 2 is a normal without three numbers";
    QTest::newRow("a normal of words") << QByteArray("v 0 0 0\nvn one two three\n") << qint64(0) << "copy.obj"
                                       << "in <source>, line 2 is a normal without three numbers";
    QTest::newRow("a line past the bound") << triangle + "# " + QByteArray(5000, 'x') + "\n" << qint64(0) << "copy.obj"
                                           << "in <source>, line 7 is longer than 4096 bytes";
    // Made with truncate, a few bytes on disk: never read whole, nor copied.
    QTest::newRow("a sparse twin of 2.2 GB") << triangle << qint64(2200) * 1000 * 1000 << "copy.obj"
                                             << "<source> holds more than 1024 MiB, more than a twin of this program";
}

// Nothing of a twin the graph would not read safely reaches a copy, and the
// reason names the twin and its line.
void tst_CentredObj::refusals()
{
    QFETCH(QByteArray, twin);
    QFETCH(qint64, size);
    QFETCH(QString, targetName);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("reef.obj"));
    const QString target = dir.filePath(targetName);
    if (!twin.isNull())
        QVERIFY(writeFile(source, twin));
    if (size > 0)
        QVERIFY(QFile::resize(source, size));
    CentredObj::Bounds box;
    QString why;
    QVERIFY(!CentredObj::write(source, target, box, &why));
    QCOMPARE(why, QString(reason).replace("<source>", source).replace("<target>", target));
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), twin.isNull() ? QStringList() : QStringList("reef.obj"));
}

void tst_CentredObj::hostileTwinIsRefusedByName_data()
{
    QTest::addColumn<int>("kind"); // in HostileFiles::kinds()
    const QList<HostileFiles::Kind> kinds = HostileFiles::kinds();
    for (int k = 0; k < kinds.size(); ++k)
        QTest::newRow(kinds.at(k).name) << k;
}

// The twin the view copies may be anything a received project holds: never
// waited on, refused by name (the file out of the project it may read holds no vertex).
void tst_CentredObj::hostileTwinIsRefusedByName()
{
    QFETCH(int, kind);
    const HostileFiles::Kind hostile = HostileFiles::kinds().at(kind);
    QTemporaryDir dir;
    const QString outside = HostileFiles::makeOutside(dir.path());
    const QString source = dir.filePath(QStringLiteral("reef.obj"));
    QVERIFY(hostile.make(source, outside));
    CentredObj::Bounds box;
    QString why;
    QVERIFY(!CentredObj::write(source, dir.filePath(QStringLiteral("copy.obj")), box, &why));
    QCOMPARE(why, hostile.readFault == BoundedFile::Fault::None
                      ? source + QStringLiteral(" holds no vertex")
                      : HostileFiles::reasonFor(hostile.readReason, source, outside));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("copy.obj"))));
}

// The view loads and first draws a mesh on the window's thread, a second
// for some tens of thousands of faces with software OpenGL: a sheet of
// 320 000 faces comes out with at most 25 000,
// still a sheet over the whole box, each face on vertices and a normal of
// the copy.
void tst_CentredObj::bigMeshIsDrawnFromACoarserCopy()
{
    const int side = 400;
    QByteArray twin;
    twin.reserve(40 << 20);
    for (int i = 0; i <= side; ++i) {
        for (int j = 0; j <= side; ++j)
            twin += "v " + QByteArray::number(10.0 * i / side) + " 1 " + QByteArray::number(5.0 * j / side) + '\n';
    }
    twin += "vn 0 1 0\n";
    const auto at = [](int i, int j) { return QByteArray::number(i * (side + 1) + j + 1) + "//1"; };
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            twin += "f " + at(i, j) + ' ' + at(i + 1, j) + ' ' + at(i + 1, j + 1) + '\n';
            twin += "f " + at(i, j) + ' ' + at(i + 1, j + 1) + ' ' + at(i, j + 1) + '\n';
        }
    }
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("reef.obj"));
    const QString target = dir.filePath(QStringLiteral("copy.obj"));
    QVERIFY(writeFile(source, twin));
    CentredObj::Bounds box;
    QVERIFY(CentredObj::write(source, target, box));
    QCOMPARE(bounds(box), QStringLiteral("0 1 0 .. 10 1 5"));
    QCOMPARE(ObjLoaderRules::broken(readFile(target)), QString());

    int vertices = 0;
    int normals = 0;
    int faces = 0;
    float low[3] = {1e9f, 1e9f, 1e9f};
    float high[3] = {-1e9f, -1e9f, -1e9f};
    for (const QByteArray &line : readFile(target).split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.first() == "v") {
            ++vertices;
            for (int k = 0; k < 3; ++k) {
                low[k] = qMin(low[k], words.at(k + 1).toFloat());
                high[k] = qMax(high[k], words.at(k + 1).toFloat());
            }
        } else if (words.first() == "vn") {
            ++normals;
        } else if (words.first() == "f") {
            ++faces;
            for (int k = 1; k <= 3; ++k) {
                const QList<QByteArray> reference = words.at(k).split('/');
                QVERIFY(reference.first().toInt() >= 1 && reference.first().toInt() <= vertices);
                QVERIFY(reference.last().toInt() >= 1 && reference.last().toInt() <= normals);
            }
        }
    }
    QVERIFY2(faces >= 5000 && faces <= 25000, qPrintable(QString::number(faces)));
    QCOMPARE(normals, 1);
    // Moved around the middle and still spanning (nearly) the whole sheet.
    QVERIFY2(low[0] < -4.9f && high[0] > 4.9f && low[2] < -2.4f && high[2] > 2.4f,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(low[0]).arg(high[0]).arg(low[2]).arg(high[2])));
}

QTEST_GUILESS_MAIN(tst_CentredObj)
#include "tst_CentredObj.moc"
