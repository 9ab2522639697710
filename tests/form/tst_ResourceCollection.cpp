// The compiled-in collection "tidlox": every path the application names loads,
// nothing else is in it, the pictures are real and distinct, the wave-theory
// diagram has its axes where the wave page marks a wave, and the viewer's two
// meshes are the closed boxes it scales.

#include "WaveTheoryDiagram.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QSet>
#include <QVector2D>
#include <QVector3D>
#include <QtTest>

#include <cmath>

namespace {

// The prefix of every path in the compiled collection; holdsExactlyTheNamedFiles strips exactly
// this much, so "Img/LeMehaute.png" is read as ":/Resources/Img/LeMehaute.png".
const QString Prefix = QStringLiteral(":/Resources/");

// Who names which file, as the application uses them.
const QVector<QPair<const char *, QStringList>> &namedFiles()
{
    // Grouped by user only to label the test rows; the groups together make 77 different files, 75
    // of them pictures and 2 meshes, which are the counts the tests below expect.
    static const QVector<QPair<const char *, QStringList>> table{
        {"main form",
         {"logo_TIDlox.png", "new.png", "open.png", "start.png", "recent.png", "pushMe.png", "Tree_expand.png",
          "Tree_collapse.png", "mesh.png", "patches.png", "bati.png", "parameters.png", "fluidProperties.png",
          "gravity.png", "boundaryConditions.png", "turbulence.png", "porous.png", "mangroves.png", "initFields.png",
          "fvSchemes.png", "fvSolution.png", "freeSurface.png", "punctualpProbes.png", "lineProbes.png", "settings.png",
          "press.png", "simulation.png", "viewAdjust.png", "viewFront.png", "viewBack.png", "viewTop.png",
          "viewBottom.png", "viewOutlet.png", "viewInlet.png", "viewInfo.png", "Save.png", "SaveAll.png",
          "paraview.png", "blockMesh.png", "surfaceExtract.png", "snappyHexMesh.png", "extrude.png", "checkMesh.png",
          "topoSet.png", "setFields.png", "decomposePar.png", "run.png", "stop.png", "export.png", "cleanCase.png"}},
        {"save state", {"SaveChange.png", "SaveAllChange.png"}},
        {"recent projects", {"openRecent.png", "removeList.png"}},
        {"preferences", {"check.png", "close.png", "view.png", "wait.png"}},
        {"about", {"logo_TIDlox_Full.png", "Logo-Brenmoor_Azul.png"}},
        {"patch roles",
         {"viewFrontBlack.png", "viewBackBlack.png", "viewBottomBlack.png", "viewTopBlack.png", "viewInletBlack.png",
          "viewOutletBlack.png"}},
        {"page rows", {"addRow.png", "copyRow.png", "removeRow.png"}},
        {"charts", {"draw.png"}},
        {"wave page", {"Img/LeMehaute.png"}},
        {"viewer", {"objects/cube.obj", "objects/bar.obj"}},
        {"unused", {"add.png", "update.png", "viewZoomIn.png", "viewZoomOut.png"}},
    };
    return table;
}

QStringList allNamedFiles()
{
    QStringList files;
    for (const auto &[user, names] : namedFiles())
        files << names;
    // Sorting makes the list comparable with the sorted directory listing, and removing duplicates
    // counts a file named by two users once.
    files.sort();
    files.removeDuplicates();
    return files;
}

QStringList pictureFiles()
{
    // The filter matches ".png" anywhere in the name, which here leaves out only the two ".obj"
    // meshes.
    QStringList files = allNamedFiles().filter(QStringLiteral(".png"));
    return files;
}

// ---- Wavefront meshes -------------------------------------------------------

struct Corner
{
    // The three indices of one face corner, as written in the file: 1-based, with zero where a
    // field was empty (a corner like "1//3" has vt 0, which mesh() then rejects).
    int v, vt, vn;
};

// One parsed OBJ file; a name field keeps only the last line of its kind, and faces and faceGroups
// are filled in step, one entry each per "f" line.
struct Mesh
{
    QString object, group, materialLibrary, material;
    QVector<QVector3D> v;
    QVector<QVector2D> vt;
    QVector<QVector3D> vn;
    QVector<QVector<Corner>> faces;
    QVector<int> faceGroups;   // smoothing group of each face
    // Empty when every line was understood; otherwise it names the first line that was not, and
    // the other fields hold only what came before it.
    QString error;
};

// Strict on purpose: a line is accepted only with one of the listed keywords and its exact word
// count, so any other keyword, or a known one with extra words, ends parsing with an error.
Mesh readObj(const QString &path)
{
    Mesh mesh;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        mesh.error = file.errorString();
        return mesh;
    }
    // The smoothing group set by the last "s" line, applied to each later face; it is 0 until an
    // "s" line comes, and "s off" also gives 0.
    int group = 0;
    // Text mode turns "\r\n" into "\n" before the split, and simplified() removes any other stray
    // whitespace.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList w = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w.isEmpty() || w.first().startsWith(QLatin1Char('#')))
            continue;
        const QString key = w.first();
        if (key == QLatin1String("v") && w.size() == 4)
            mesh.v << QVector3D(w[1].toFloat(), w[2].toFloat(), w[3].toFloat());
        else if (key == QLatin1String("vt") && w.size() == 3)
            mesh.vt << QVector2D(w[1].toFloat(), w[2].toFloat());
        else if (key == QLatin1String("vn") && w.size() == 4)
            mesh.vn << QVector3D(w[1].toFloat(), w[2].toFloat(), w[3].toFloat());
        else if (key == QLatin1String("o") && w.size() == 2)
            mesh.object = w[1];
        else if (key == QLatin1String("g") && w.size() == 2)
            mesh.group = w[1];
        else if (key == QLatin1String("mtllib") && w.size() == 2)
            mesh.materialLibrary = w[1];
        else if (key == QLatin1String("usemtl") && w.size() == 2)
            mesh.material = w[1];
        else if (key == QLatin1String("s") && w.size() == 2)
            group = w[1].toInt();
        else if (key == QLatin1String("f")) {
            QVector<Corner> face;
            for (int i = 1; i < w.size(); ++i) {
                const QStringList idx = w[i].split(QLatin1Char('/'));
                // Each corner must have the v/vt/vn form; "1/2" or a bare "1" stops the parse
                // here.
                if (idx.size() != 3) {
                    mesh.error = QStringLiteral("face corner without v/vt/vn: ") + line;
                    return mesh;
                }
                face.append({idx[0].toInt(), idx[1].toInt(), idx[2].toInt()});
            }
            mesh.faces << face;
            // Kept at the same index as the face, so faceGroups[i] belongs to faces[i].
            mesh.faceGroups << group;
        } else {
            mesh.error = QStringLiteral("unexpected line: ") + line;
            return mesh;
        }
    }
    return mesh;
}

// Turns a point into text so that points can be compared as set members; a vertex read from the
// file and the same float written in mesh_data give the same text.
QString key(const QVector3D &p)
{
    return QStringLiteral("%1 %2 %3").arg(p.x()).arg(p.y()).arg(p.z());
}

// ---- The diagram ---------------------------------------------------------------

bool isLine(QRgb pixel)
{
    // Dark pixels count as drawn lines; the light region colours of the diagram stay above this
    // grey level.
    return qGray(pixel) < 140;
}

/// Share of \a pixels for which \a test holds.
template<typename Test>
double share(const QImage &image, const QVector<QPoint> &pixels, Test test)
{
    int hits = 0;
    for (const QPoint &p : pixels)
        hits += test(image.pixel(p)) ? 1 : 0;
    // For example, 360 dark pixels among 371 samples give about 0.97.
    return double(hits) / pixels.size();
}

// Samples every fifth pixel from fromY to toY inclusive; column(x, 10, 1860) gives 371 points.
QVector<QPoint> column(int x, int fromY, int toY)
{
    QVector<QPoint> points;
    for (int y = fromY; y <= toY; y += 5)
        points << QPoint(x, y);
    return points;
}

QVector<QPoint> row(int y, int fromX, int toX)
{
    QVector<QPoint> points;
    for (int x = fromX; x <= toX; x += 5)
        points << QPoint(x, y);
    return points;
}

} // namespace

class tst_ResourceCollection : public QObject
{
    Q_OBJECT

private slots:
    void namedFileLoads_data();
    void namedFileLoads();
    void holdsExactlyTheNamedFiles();
    void picturesAreDrawnAndDistinct();
    void mesh_data();
    void mesh();
    void diagramReferenceLines();
    void diagramRegionsAtMappedPixels_data();
    void diagramRegionsAtMappedPixels();
};

void tst_ResourceCollection::namedFileLoads_data()
{
    QTest::addColumn<QString>("file");
    for (const auto &[user, names] : namedFiles()) {
        for (const QString &name : names)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(user), name))) << name;
    }
}

void tst_ResourceCollection::namedFileLoads()
{
    QFETCH(QString, file);
    const QString path = Prefix + file;
    QVERIFY2(QFile::exists(path), qPrintable(path));
    if (file.endsWith(QLatin1String(".png"))) {
        QVERIFY(!QImage(path).isNull());
        // The way the form and the pages load them: QIcon::addFile, normal, off, no size.
        QIcon icon;
        icon.addFile(path, QSize(), QIcon::Normal, QIcon::Off);
        QVERIFY(!icon.pixmap(QSize(20, 20)).isNull());
    } else {
        QFile mesh(path);
        QVERIFY(mesh.open(QIODevice::ReadOnly));
        QVERIFY(mesh.readAll().contains("\nf "));
    }
}

void tst_ResourceCollection::holdsExactlyTheNamedFiles()
{
    QStringList held;
    // Walks every file under the collection root, into subfolders such as Img and objects.
    QDirIterator it(QStringLiteral(":/Resources"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        held << it.next().mid(Prefix.size());
    held.sort();
    QCOMPARE(held, allNamedFiles());
    // Pins the table's own size, so a file dropped from both the collection and the table still
    // fails.
    QCOMPARE(held.size(), 77);
}

void tst_ResourceCollection::picturesAreDrawnAndDistinct()
{
    // Distinct pixels let the form test tell every icon by its picture; a
    // blank picture means a drawing went off its canvas.
    QHash<QByteArray, QString> seen;
    for (const QString &file : pictureFiles()) {
        // Converting to one format makes pictures that look the same hash the same, whatever
        // format each was stored in.
        const QImage image = QImage(Prefix + file).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!image.isNull(), qPrintable(file));
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
        // More than a twentieth of the pixels must be non-transparent; for a 32x32 picture that is
        // at least 52 of 1024.
        QVERIFY2(inked > image.width() * image.height() / 20, qPrintable(file + QStringLiteral(" is nearly blank")));
        const QByteArray hash = QCryptographicHash::hash(
            QByteArray(reinterpret_cast<const char *>(image.constBits()), int(image.sizeInBytes())),
            QCryptographicHash::Sha256);
        // The message names the file that the duplicate first appeared in.
        QVERIFY2(!seen.contains(hash), qPrintable(file + QStringLiteral(" looks like ") + seen.value(hash)));
        seen.insert(hash, file);
    }
    // All 75 pictures were distinct, since each hash went in once.
    QCOMPARE(seen.size(), 75);
}

void tst_ResourceCollection::mesh_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVector3D>("low");
    QTest::addColumn<QVector3D>("high");
    QTest::newRow("cube") << "cube" << QVector3D(-1, -1, -1) << QVector3D(1, 1, 1);
    // A box of 0.1 by 0.2 by 2, centred on the origin.
    QTest::newRow("bar") << "bar" << QVector3D(-0.05f, -0.1f, -1) << QVector3D(0.05f, 0.1f, 1);
}

void tst_ResourceCollection::mesh()
{
    QFETCH(QString, name);
    QFETCH(QVector3D, low);
    QFETCH(QVector3D, high);
    const Mesh m = readObj(Prefix + QStringLiteral("objects/") + name + QStringLiteral(".obj"));
    QVERIFY2(m.error.isEmpty(), qPrintable(m.error));

    QCOMPARE(m.object, name);
    QCOMPARE(m.group, name);
    QVERIFY(!m.materialLibrary.isEmpty());
    QVERIFY(!m.material.isEmpty());
    // The material library is named in the mesh but must not be present in the collection.
    QVERIFY(!QFile::exists(Prefix + QStringLiteral("objects/") + m.materialLibrary));
    QCOMPARE(m.v.size(), 8);
    QCOMPARE(m.vt.size(), 4);
    QCOMPARE(m.vn.size(), 6);
    // Twelve triangles: two for each of the six sides of the box.
    QCOMPARE(m.faces.size(), 12);

    // The eight vertices are the eight corners of the box.
    QSet<QString> corners;
    for (const float x : {low.x(), high.x()})
        for (const float y : {low.y(), high.y()})
            for (const float z : {low.z(), high.z()})
                corners.insert(key(QVector3D(x, y, z)));
    QSet<QString> vertices;
    for (const QVector3D &p : m.v)
        vertices.insert(key(p));
    QCOMPARE(vertices, corners);

    // Each mesh uses the four corners of the unit texture square, compared as text.
    const QSet<QString> square{"0 0", "1 0", "1 1", "0 1"};
    QSet<QString> texture;
    for (const QVector2D &t : m.vt)
        texture.insert(QStringLiteral("%1 %2").arg(t.x()).arg(t.y()));
    QCOMPARE(texture, square);

    QSet<QString> normals;
    for (const QVector3D &n : m.vn)
        normals.insert(key(n));
    QCOMPARE(normals, (QSet<QString>{"1 0 0", "-1 0 0", "0 1 0", "0 -1 0", "0 0 1", "0 0 -1"}));

    // Each triangle lies in the face its normal names and turns counter-
    // clockwise seen from outside; each smoothing group's two triangles
    // cover that whole face.
    QHash<int, float> areaByGroup;
    QHash<int, int> normalByGroup;
    const QVector3D size = high - low;
    for (int i = 0; i < m.faces.size(); ++i) {
        const QVector<Corner> &f = m.faces[i];
        QCOMPARE(f.size(), 3);
        for (const Corner &c : f) {
            QVERIFY(c.v >= 1 && c.v <= 8 && c.vt >= 1 && c.vt <= 4 && c.vn >= 1 && c.vn <= 6);
            QCOMPARE(c.vn, f[0].vn);
        }
        const QVector3D n = m.vn[f[0].vn - 1];
        const QVector3D a = m.v[f[0].v - 1], b = m.v[f[1].v - 1], c = m.v[f[2].v - 1];
        // The side's plane: for a normal along a positive axis the side lies at high, otherwise at
        // low; for the cube and n = (0, 0, -1) the plane value is dot(n, low) = 1, so each corner
        // needs z = -1.
        const float plane = QVector3D::dotProduct(n, n.x() + n.y() + n.z() > 0 ? high : low);
        for (const QVector3D &p : {a, b, c})
            QCOMPARE(QVector3D::dotProduct(p, n), plane);
        const QVector3D cross = QVector3D::crossProduct(b - a, c - a);
        // A positive component of the cross product along the outward normal means the corners
        // turn counter-clockwise when seen from outside.
        QVERIFY2(QVector3D::dotProduct(cross, n) > 0, qPrintable(QStringLiteral("face %1 is wound inwards").arg(i + 1)));
        const int group = m.faceGroups[i];
        // A smoothing group may hold only one side: its second triangle must carry the normal its
        // first one had.
        if (normalByGroup.contains(group))
            QCOMPARE(normalByGroup.value(group), f[0].vn);
        normalByGroup.insert(group, f[0].vn);
        // Half the cross product's length is the triangle's area.
        areaByGroup[group] += cross.length() / 2.0f;
    }
    // Six groups, one for each side of the box.
    QCOMPARE(areaByGroup.size(), 6);
    for (auto it = normalByGroup.cbegin(); it != normalByGroup.cend(); ++it) {
        const QVector3D n = m.vn[it.value() - 1];
        // The side's area is the product of the box sizes along the axes the normal does not point
        // along; for the bar and n = (0, 0, 1) that is 0.1 × 0.2 = 0.02, from two triangles of
        // 0.01 each.
        float faceArea = 1;
        for (int axis = 0; axis < 3; ++axis) {
            if (n[axis] == 0)
                faceArea *= size[axis];
        }
        QVERIFY(qFuzzyCompare(areaByGroup.value(it.key()), faceArea));
    }
}

void tst_ResourceCollection::diagramReferenceLines()
{
    const QImage image(Prefix + QStringLiteral("Img/LeMehaute.png"));
    QCOMPARE(image.size(), QSize(2018, 2176));

    // h/gT² = 0.2 at column 1977 and a decade each 600 columns to the left;
    // H/gT² = 5e-05 at row 1865 and a decade each 620 rows up.
    for (const int x : {1977, 1377, 777, 177}) {
        // A reference line must be dark over at least 97 % of its length, while the columns 6
        // pixels to either side must be dark over less than 10 %, so the line stands at exactly
        // this column.
        QVERIFY2(share(image, column(x, 10, 1860), isLine) > 0.97, qPrintable(QStringLiteral("column %1").arg(x)));
        for (const int beside : {x - 6, x + 6})
            QVERIFY2(share(image, column(beside, 10, 1860), isLine) < 0.1,
                     qPrintable(QStringLiteral("column %1").arg(beside)));
    }
    for (const int y : {1865, 1245, 625, 5}) {
        QVERIFY2(share(image, row(y, 180, 1975), isLine) > 0.97, qPrintable(QStringLiteral("row %1").arg(y)));
        // For row 5 the row above it would be -1, which lies outside the picture and is skipped.
        for (const int beside : {y - 6, y + 6})
            QVERIFY2(beside < 0 || share(image, row(beside, 180, 1975), isLine) < 0.1,
                     qPrintable(QStringLiteral("row %1").arg(beside)));
    }
}

void tst_ResourceCollection::diagramRegionsAtMappedPixels_data()
{
    QTest::addColumn<double>("depth");    // h/gT²
    QTest::addColumn<double>("height");   // H/gT²
    // The regime is stored as an int, so this column needs no registered metatype.
    QTest::addColumn<int>("regime");
    using R = WaveTheoryDiagram::Regime;
    QTest::newRow("deep, low wave: linear") << 0.15 << 1.5e-4 << int(R::Linear);
    QTest::newRow("deep: Stokes 2nd") << 0.15 << 0.0022 << int(R::Stokes2);
    QTest::newRow("deep: Stokes 3rd") << 0.15 << 0.0075 << int(R::Stokes3);
    QTest::newRow("deep: Stokes 4th") << 0.15 << 0.017 << int(R::Stokes4);
    QTest::newRow("deep, too steep: breaking") << 0.15 << 0.04 << int(R::Breaking);
    QTest::newRow("shallow: cnoidal") << 0.00045 << 1.5e-4 << int(R::Cnoidal);
    QTest::newRow("shallow, too high: breaking") << 0.00045 << 0.003 << int(R::Breaking);
}

void tst_ResourceCollection::diagramRegionsAtMappedPixels()
{
    QFETCH(double, depth);
    QFETCH(double, height);
    QFETCH(int, regime);
    const auto expected = WaveTheoryDiagram::Regime(regime);
    // The classifier is checked first, so a failure further down is about the picture and not
    // about the regime.
    QCOMPARE(WaveTheoryDiagram::regimeAt(depth, height), expected);

    // The wave page's mapping of a wave onto the picture.
    const int x = int(1977 - 600 * std::log10(0.2 / depth));
    // For the first row, depth 0.15 and height 1.5e-4 give column int(1977 - 74.96) = 1902 and row
    // int(1865 - 295.8) = 1569.
    const int y = int(1865 - 620 * std::log10(height / 5e-05));
    const QImage image(Prefix + QStringLiteral("Img/LeMehaute.png"));
    const QRgb colour = WaveTheoryDiagram::regimeColour(expected).rgb();
    int matching = 0;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
            matching += (image.pixel(x + dx, y + dy) & 0xffffff) == (colour & 0xffffff) ? 1 : 0;
    QVERIFY2(matching > 40, qPrintable(QStringLiteral("pixel (%1, %2): %3 of 81 in the region's colour")
                                           .arg(x).arg(y).arg(matching)));
}

QTEST_MAIN(tst_ResourceCollection)
#include "tst_ResourceCollection.moc"
