#include "CentredObj.h"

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
        << QByteArray("v\t-2 -1 -4\nv\t2 1 -2\nf 1 2 1")
        << QByteArray("v -2 -1 1\nv 2 1 -1\nf 1 2 1")
        << "-2 -1 -4 .. 2 1 -2";
    QTest::newRow("a line that is no vertex is copied")
        << QByteArray("v 0 0 0\nv 1 1 1\nv one two three\nvt 0.5 0.5\n")
        << QByteArray("v -0.5 -0.5 0.5\nv 0.5 0.5 -0.5\nv one two three\nvt 0.5 0.5\n")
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
    QVERIFY(CentredObj::write(source, target, box));
    QCOMPARE(readFile(target), expected);
    QCOMPARE(bounds(box), expectedBounds);
    QCOMPARE(readFile(source), twin);
}

void tst_CentredObj::refusals_data()
{
    QTest::addColumn<QByteArray>("twin"); // null: no source file
    QTest::addColumn<QString>("targetName");

    QTest::newRow("missing twin") << QByteArray() << "copy.obj";
    QTest::newRow("twin without a vertex") << QByteArray("# empty\nvn 0 0 1\n") << "copy.obj";
    QTest::newRow("target folder missing") << QByteArray("v 0 0 0\n") << "no/such/folder/copy.obj";
}

void tst_CentredObj::refusals()
{
    QFETCH(QByteArray, twin);
    QFETCH(QString, targetName);

    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("reef.obj"));
    if (!twin.isNull())
        QVERIFY(writeFile(source, twin));
    CentredObj::Bounds box;
    QVERIFY(!CentredObj::write(source, dir.filePath(targetName), box));
    QVERIFY(!QFileInfo::exists(dir.filePath(targetName)));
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
