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

QTEST_GUILESS_MAIN(tst_CentredObj)
#include "tst_CentredObj.moc"
