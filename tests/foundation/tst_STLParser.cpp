/*
 * Checks reading of STL surfaces and writing of their OBJ twins, on inputs built in memory: binary
 * files come from BinaryStl records behind a chosen header and count, text files from asciiFacet
 * lines. Most cases write such bytes into a QTemporaryDir and pass the folder and base name to
 * SupportFunctions::convertSTLtoOBJ or STLParser::loadSTL, then check the Model's triangles,
 * bounds, name and initialized flag, the refusal reason, the debug channel and the OBJ text. The
 * OBJ writers are also driven piece by piece on Models built directly, against references made
 * with QString::number, and the range reading of text is driven through StlAsciiLines with an
 * in-memory reader so seams and read failures can be placed anywhere. DebugRecorder keeps its
 * lines and the previous handler in function-local statics shared by every instance, so one
 * recorder is made just before the calls whose debug output a case compares.
 */
#include "BinaryStl.h"
#include "FileSizeLimit.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "Model.h"
#include "NumberText.h"
#include "STLParser.h"
#include "STLTriangle.h"
#include "StlAsciiLines.h"
#include "StlNumbers.h"
#include "SupportFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QVector3D>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The macro is joined to "/stl" by literal concatenation, so it must expand to a string literal;
// the resource case reads the same files under ":/stl".
const QString DataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/stl");
// The single debug line convertSTLtoOBJ gives for an unusable surface; badFiles expects it exactly
// once, or not at all for the silent rows.
const QString BadModel = QStringLiteral("Something wrong with the model");

// Collects the debug channel while alive, so a test can tell "no report"
// from "the expected report" exactly. Warnings and fatal messages (a failed
// assertion among them) still reach the test log.
class DebugRecorder
{
public:
    // Recorders are not nested: previous() holds one handler for all of them, and the destructor
    // puts back only that one.
    DebugRecorder()
    {
        // Cleared before installing, so lines from an earlier case never leak into this one's
        // comparison.
        lines().clear();
        // qInstallMessageHandler returns the handler it replaces; keeping it lets record() pass on
        // other message types and lets the destructor restore it.
        previous() = qInstallMessageHandler(&DebugRecorder::record);
    }
    ~DebugRecorder() { qInstallMessageHandler(previous()); }

    // Function-local static, shared by every recorder and read by the tests through the class name
    // while the recorder is alive.
    static QStringList &lines()
    {
        static QStringList recorded;
        return recorded;
    }

private:
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    // Only QtDebugMsg is kept; warnings and worse go to the stored handler when one is known, so
    // QtTest still logs them.
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtDebugMsg)
            lines().append(message);
        else if (previous())
            previous()(type, context, message);
    }
};

// The unit every helper builds from: one normal and three corners in the order they are written to
// the file.
struct Facet {
    QVector3D normal;
    QVector3D corners[3];
};

// Copies a facet through the setters; corner indexes 0 to 2 only, which SetVertex accepts.
STLTriangle triangleOf(const Facet &facet)
{
    STLTriangle triangle;
    triangle.SetNormal(facet.normal.x(), facet.normal.y(), facet.normal.z());
    for (int c = 0; c < 3; ++c)
        triangle.SetVertex(c, facet.corners[c]);
    return triangle;
}

// Builds the Model straight from floats, with no file in between, so the OBJ writers see exactly
// the values a test chose.
Model modelOf(const QVector<Facet> &facets)
{
    Model model;
    for (const Facet &facet : facets)
        model.AddTriangle(triangleOf(facet));
    return model;
}

// Records only, without a header, so the caller can pair them with any announced count.
QByteArray binaryRecords(const QVector<Facet> &facets)
{
    QByteArray bytes;
    for (const Facet &facet : facets) {
        BinaryStl::appendFacet(bytes, facet.normal, facet.corners[0], facet.corners[1], facet.corners[2]);
    }
    return bytes;
}

// The header's count may differ from facets.size(): twelve facets announced as 13 give a 684-byte
// file whose header asks for 84 + 50 × 13 = 734 bytes.
QByteArray binaryStl(const QVector<Facet> &facets, quint32 count, const QByteArray &header = QByteArray())
{
    return BinaryStl::header(header, count) + binaryRecords(facets);
}

QByteArray binaryStl(const QVector<Facet> &facets)
{
    return binaryStl(facets, quint32(facets.size()));
}

// The normal and corner words are copied verbatim, so malformed lines (four numbers, a comma, a
// fifth vertex) are written as easily as good ones.
QByteArray asciiFacet(const QByteArray &normal, const QList<QByteArray> &corners)
{
    QByteArray text = "facet normal " + normal + "\n outer loop\n";
    for (const QByteArray &corner : corners)
        text += "  vertex " + corner + "\n";
    return text + " endloop\nendfacet\n";
}

// A well-formed facet put before or after faulty ones, so a case can show that triangles read
// before a refusal are kept.
const QByteArray GoodFacet = asciiFacet("0 0 1", {"0 0 0", "1 0 0", "0 1 0"});

// An unopenable file gives an empty array, so a missing OBJ compares as empty text and a missing
// data file is caught by the isEmpty checks.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// True only when every byte was written, so a short write fails the calling QVERIFY.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The reference OBJ frame: the header comments, the three sections each given with its own
// trailing line feeds, and the closing comment; for an empty model only the frame remains.
QString objHeaderAndBody(const QString &vertices, const QString &normals, const QString &facets)
{
    return QStringLiteral("# Created using TIDlox\n\n# Vertex Array\n") + vertices
        + QStringLiteral("\n# Normal Array\n") + normals + QStringLiteral("\n# Facets\n") + facets
        + QStringLiteral("\n\n# Thankyou for using TIDlox\n");
}

QString g(float value)
{
    return QString::number(double(value), 'g', 6);
}

// OBJ text writes y and z swapped: the corner (1, 2, 3) has the key "1 3 2", as lineRules expects.
QString swappedKey(const QVector3D &p)
{
    return g(p.x()) + QLatin1Char(' ') + g(p.z()) + QLatin1Char(' ') + g(p.y());
}

QString boundsText(const Model &model)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(double(model.xMin())).arg(double(model.xMax()))
        .arg(double(model.yMin())).arg(double(model.yMax()))
        .arg(double(model.zMin())).arg(double(model.zMax()));
}

// Each triangle is distinct, so a record or line skipped or read twice at a
// seam between read blocks changes the checked values.
QVector<Facet> stripFacets()
{
    // Triangle i has normal (0, 0, i) and corners (i, -i, 0.5), (i + 1, 0, 0.5) and (i, 1, -(i mod
    // 7)); over i = 0 to 9999 this spans x 0 to 10000, y -9999 to 1 and z -6 to 0.5.
    QVector<Facet> facets;
    for (int i = 0; i < 10000; ++i) {
        const float x = float(i);
        facets.append({{0, 0, x}, {{x, -x, 0.5f}, {x + 1, 0, 0.5f}, {x, 1, -float(i % 7)}}});
    }
    return facets;
}

QByteArray asciiStl(const QVector<Facet> &facets)
{
    // Nine significant digits let every float read back bit for bit, which the exact comparisons
    // of largeFilesAcrossReadBlocks need.
    const auto text = [](const QVector3D &v) {
        return QByteArray::number(v.x(), 'g', 9) + ' ' + QByteArray::number(v.y(), 'g', 9) + ' '
            + QByteArray::number(v.z(), 'g', 9);
    };
    QByteArray bytes = "solid strip\n";
    for (const Facet &facet : facets)
        bytes += asciiFacet(text(facet.normal), {text(facet.corners[0]), text(facet.corners[1]), text(facet.corners[2])});
    return bytes + "endsolid strip\n";
}

StlAsciiLines::ReadAt readerOf(const QByteArray &bytes)
{
    // The bytes are captured by value, so the reader stays valid after the caller's array is gone.
    return [bytes](qint64 offset, char *into, qint64 count) {
        // Copies what remains from offset, at most count: for 10 bytes, offset 8 and count 4 it
        // copies 2; at or past the end it copies 0, the end-of-text signal.
        const qint64 copied = qBound<qint64>(0, qint64(bytes.size()) - offset, count);
        std::memcpy(into, bytes.constData() + offset, size_t(copied));
        return copied;
    };
}

// The surface that ranges of \a rangeBytes make of a text, as text: every
// triangle, the bounds, the name, and whether the text was refused.
QString readInRanges(const StlAsciiLines::ReadAt &readAt, qint64 size, qint64 rangeBytes)
{
    // RangeReader splits the text into blocks of rangeBytes; ModelBuilder is told the full size up
    // front and joins the blocks in order.
    StlAsciiLines::RangeReader ranges(readAt, size, rangeBytes);
    StlAsciiLines::ModelBuilder builder(size);
    bool refused = false;
    // Stops at the first block add() refuses; triangles already added stay in the model, as in a
    // real load.
    while (!refused && ranges.hasNext()) {
        StlAsciiLines::Block block = ranges.takeNext();
        refused = !builder.add(block);
        // Each block goes back to the reader after use, so its buffer can serve a later range.
        ranges.recycle(std::move(block));
    }
    const Model &model = builder.model();
    const auto text = [](const QVector3D &v) { return QStringLiteral("%1 %2 %3").arg(double(v.x())).arg(double(v.y())).arg(double(v.z())); };
    // The first line carries the name and, when a block was refused, ", refused"; the range tests
    // look only at that suffix of the first line.
    QString dump = QStringLiteral("name '%1'%2\n").arg(model.GetName(), refused ? QStringLiteral(", refused") : QString());
    for (int i = 0; i < model.GetNTriangles(); ++i) {
        const STLTriangle triangle = model.GetTriangle(i);
        dump += text(triangle.GetNormal()) + " | " + text(triangle.GetVertex(0)) + " | " + text(triangle.GetVertex(1))
            + " | " + text(triangle.GetVertex(2)) + "\n";
    }
    // Bounds only when a triangle exists, since an empty model's bounds hold float extremes (see
    // modelReset).
    return dump + (model.GetNTriangles() > 0 ? boundsText(model) : QString());
}

} // namespace

// Each slot is one QtTest case; a slot with a _data twin runs once per row that the twin adds.
class tst_STLParser : public QObject
{
    Q_OBJECT

private slots:
    void objText_data();
    void objText();
    void lineRules();
    void numbersMatchQtFormatting();
    void numberingMatchesFirstAppearance();
    void badFiles_data();
    void badFiles();
    void refusalReasons_data();
    void refusalReasons();
    void detectionAndName_data();
    void detectionAndName();
    void largeFilesAcrossReadBlocks_data();
    void largeFilesAcrossReadBlocks();
    void numbersMatchThePlainReader();
    void existingObjIsKept();
    void twinOnAFullDiskIsNotLeftBehind();
    void nullFolderOrName();
    void readVectorBinary();
    void searchMaxMinSTL_data();
    void searchMaxMinSTL();
    void triangle_data();
    void triangle();
    void triangleRefusesBadIndex();
    void modelReset();
    void textReadInRanges_data();
    void textReadInRanges();
    void wordsOfEveryLengthAndSpacing();
    void commonLinesReadAsWords_data();
    void commonLinesReadAsWords();
    void failedReadIsMalformed_data();
    void failedReadIsMalformed();
    void resourceIsReadLikeAFile();
};

void tst_STLParser::objText_data()
{
    QTest::addColumn<QByteArray>("stl");

    const QByteArray ascii = readAll(DataDir + "/box_ascii.stl");
    QVERIFY(!ascii.isEmpty());
    // Every line feed becomes tab, blank, CR LF and each vertex word gets a second blank, so the
    // same twelve facets must read through trailing whitespace and runs of blanks.
    QByteArray windows = ascii;
    windows.replace("\n", "\t \r\n");
    windows.replace("vertex ", "vertex  ");

    QTest::newRow("ascii") << ascii;
    QTest::newRow("ascii with CRLF, tabs and double blanks") << windows;
    QTest::newRow("binary") << readAll(DataDir + "/box_binary.stl");
}

// The box spans z from -3 to -0.5, so a zMax stuck at 0 would show, and its
// facets share corners, so the OBJ must hold 8 vertices for 36 corners.
void tst_STLParser::objText()
{
    QFETCH(QByteArray, stl);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeAll(dir.filePath("box.stl"), stl));

    DebugRecorder debug;
    // Reads box.stl in the folder and, as the golden comparison shows, writes box.obj beside it.
    const Model model = SupportFunctions().convertSTLtoOBJ(dir.path(), "box");

    QVERIFY(model.isInitialized());
    QCOMPARE(model.GetNTriangles(), 12);
    // A file with a single solid leaves the name empty, as detectionAndName also checks.
    QCOMPARE(model.GetName(), QString());
    QCOMPARE(boundsText(model), QStringLiteral("0 1 0 2 -3 -0.5"));
    // The centre is the midpoint of the bounds: (0 + 1) / 2, (0 + 2) / 2 and (-3 - 0.5) / 2 =
    // -1.75.
    QCOMPARE(model.GetCenter(), QVector3D(0.5f, 1.0f, -1.75f));
    // A good conversion writes nothing to the debug channel.
    QCOMPARE(DebugRecorder::lines(), QStringList());
    COMPARE_GOLDEN_FILE(QString::fromLatin1(readAll(dir.filePath("box.obj"))), DataDir + "/box.obj");
}

// One small model carries every rule of the OBJ text: the y/z swap, corner
// order 0 2 1, "a//t" references, exponent form, a corner that differs only in
// the seventh digit and a negative zero, both of which share a vertex.
void tst_STLParser::lineRules()
{
    const Model model = modelOf({
        {{0, 0, 1}, {{1, 2, 3}, {4, 5, 6}, {1.5e6f, 0.25f, 0.5f}}},
        {{1.5e6f, -2, 0.1f}, {{1.0000001f, 2, 3}, {0.5f, -0.0f, 7}, {4, 5, 6}}},
        {{0, 0, 0}, {{0.5f, 0, 7}, {1.0000002f, 2, 3}, {9, 9, 9}}},
    });
    const STLParser parser;

    // Starts with a stale key that must not survive: writeVertexArray replaces the list, as the
    // comparison of keys shows.
    QStringList keys = {QStringLiteral("stale")};
    const QString vertices = parser.writeVertexArray(model, keys);
    const QString normals = parser.writeNormalArray(model);
    // writeFacets numbers corners through the keys writeVertexArray returned, so it needs that
    // list filled first.
    const QString facets = parser.writeFacets(model, keys);

    // Vertices are numbered by first appearance of their six-digit text: 1.0000001f and 1.0000002f
    // print as "1", so both reuse vertex 1, and (0.5, -0, 7) and (0.5, 0, 7) both become vertex 4
    // "0.5 7 0".
    COMPARE_TEXT(vertices, QStringLiteral("v 1 3 2\nv 4 6 5\nv 1.5e+06 0.5 0.25\nv 0.5 7 0\nv 9 9 9\n"));
    QCOMPARE(keys, QStringList({"1 3 2", "4 6 5", "1.5e+06 0.5 0.25", "0.5 7 0", "9 9 9"}));
    COMPARE_TEXT(normals, QStringLiteral("vn 0 1 0\nvn 1.5e+06 0.1 -2\nvn 0 0 0\n"));
    // Corners are listed in order 0, 2, 1 and the normal index is the triangle's number: triangle
    // 2 has corners 1, 4, 2, so its line reads 1//2 2//2 4//2.
    COMPARE_TEXT(facets, QStringLiteral("f 1//1 3//1 2//1\nf 1//2 2//2 4//2\nf 4//3 5//3 1//3\n"));

    QTemporaryDir dir;
    const QString path = dir.filePath("rules.obj");
    // The file must equal the three pieces in the frame, so the whole-file writer and the piece
    // writers agree on every byte.
    parser.createOBJ_fromSTL(model, path);
    COMPARE_TEXT(QString::fromLatin1(readAll(path)), objHeaderAndBody(vertices, normals, facets));

    // An empty model still gives a file, holding only the frame.
    parser.createOBJ_fromSTL(Model(), dir.filePath("empty.obj"));
    COMPARE_TEXT(QString::fromLatin1(readAll(dir.filePath("empty.obj"))), objHeaderAndBody({}, {}, {}));
}

// The OBJ writer formats numbers itself for speed; it must agree with
// QString::number(v, 'g', 6) everywhere, including exact rounding ties (which
// Qt rounds away from zero), subnormals, the float extremes, NaN and infinity.
void tst_STLParser::numbersMatchQtFormatting()
{
    // Hand-picked hard cases: 12345.25f is exact in float and leaves an exact tie at the seventh
    // digit, while 999999.5f and 9999995.0f are ties whose rounding carries into a new digit and
    // changes the exponent.
    QVector<float> values = {12345.25f, 1234565.0f, 123456.5f, 999999.5f, 9999995.0f, 100000.5f,
                             1234.125f, 99999.95f, 9.999996e-5f, 9.999995e-5f, 1e-4f, 1e-5f, 0.0f,
                             -0.0f, 1.5e6f, std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::lowest(), std::numeric_limits<float>::min(),
                             std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::quiet_NaN(),
                             -std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity()};
    // A fixed seed, so a failing value recurs on every run.
    QRandomGenerator random(20240611);
    while (values.size() < 90000) {
        // Random bit patterns reach every float class: subnormals, NaNs with any payload and sign,
        // and both infinities; memcpy reinterprets the bits without breaking aliasing rules.
        const quint32 bits = random.generate();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        values.append(value);
        // Halves of 7-digit integers, scaled by powers of ten: dense in rounding ties.
        values.append(float(double(random.bounded(20000000) - 10000000) * 0.5
                            / std::pow(10.0, random.bounded(9))));
    }

    QVector<Facet> facets;
    QString expected;
    // Three values make one normal: the 23 fixed values plus two per round stop at 90001, giving
    // 30000 normals with one value left unused.
    for (int i = 0; i + 2 < values.size(); i += 3) {
        const QVector3D normal(values[i], values[i + 1], values[i + 2]);
        // The corners stay zero; only the normal array is compared.
        facets.append({normal, {{}, {}, {}}});
        expected += QStringLiteral("vn ") + swappedKey(normal) + QLatin1Char('\n');
    }
    COMPARE_TEXT(STLParser().writeNormalArray(modelOf(facets)), expected);
}

// A literal first-appearance numbering serves as the reference. The corner
// pool mixes exact repeats, floats that differ only past the sixth digit and
// signed zeros, so bit equality and text equality disagree; the pool facets
// are spread among 40000 facets of distinct corners, so the text is made in
// several pieces and repeats reach back across them.
void tst_STLParser::numberingMatchesFirstAppearance()
{
    // Pairs such as 1.0f and 1.0000001f or 0.9999999f differ in their bits but print alike at six
    // digits, so a numbering by bits would split a vertex the text joins.
    const QVector<float> pool = {0.0f, -0.0f, 1.0f, 1.0000001f, 0.9999999f, 2.5f, -3.25f,
                                 123456.7f, 123456.72f, 1e-7f, 1.00000001e-7f, 1e7f};
    QRandomGenerator random(7);
    const auto pick = [&]() { return pool[int(random.bounded(pool.size()))]; };
    QVector<Facet> facets;
    // Every fourteenth facet (t mod 14 = 0) takes pool corners, 3072 of the 43000.
    for (int t = 0; t < 43000; ++t) {
        Facet facet;
        if (t % 14 == 0) {
            facet.normal = QVector3D(pick(), pick(), pick());
            for (QVector3D &corner : facet.corners)
                corner = QVector3D(pick(), pick(), pick());
        } else {
            // x = t × 0.25 is exact in float, and the third coordinate differs between neighbours,
            // so these corners never repeat.
            const float x = float(t) * 0.25f;
            facet = {{0, 0, 1}, {{x, 0.5f, -x}, {x + 0.25f, 0.5f, -x}, {x, 1.5f, float(t % 3)}}};
        }
        facets.append(facet);
    }
    const Model model = modelOf(facets);

    // The reference numbering: a key's number is its 1-based place in expectedKeys, given the
    // first time the key is met.
    QStringList expectedKeys;
    QHash<QString, int> numbers;
    QString expectedVertices;
    QString expectedFacets;
    for (int t = 0; t < facets.size(); ++t) {
        for (const QVector3D &corner : facets[t].corners) {
            const QString key = swappedKey(corner);
            if (!numbers.contains(key)) {
                expectedKeys.append(key);
                // Inserted after the append, so the list's size is already the new 1-based number.
                numbers.insert(key, expectedKeys.size());
                expectedVertices += QStringLiteral("v ") + key + QLatin1Char('\n');
            }
        }
        // Corners in order 0, 2, 1 with the facet's own number t + 1 as the normal index, matching
        // the writer's rule shown in lineRules.
        QStringList references;
        for (int c : {0, 2, 1})
            references.append(QStringLiteral("%1//%2").arg(numbers.value(swappedKey(facets[t].corners[c]))).arg(t + 1));
        expectedFacets += QStringLiteral("f ") + references.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }

    const STLParser parser;
    QStringList keys;
    const QString vertices = parser.writeVertexArray(model, keys);
    COMPARE_TEXT(vertices, expectedVertices);
    QCOMPARE(keys, expectedKeys);
    // The facet text is made from the keys the vertex writer returned, so a numbering that drifts
    // between the pieces shows here.
    COMPARE_TEXT(parser.writeFacets(model, keys), expectedFacets);

    QTemporaryDir dir;
    parser.createOBJ_fromSTL(model, dir.filePath("pool.obj"));
    COMPARE_TEXT(QString::fromLatin1(readAll(dir.filePath("pool.obj"))),
                 objHeaderAndBody(expectedVertices, parser.writeNormalArray(model), expectedFacets));
}

void tst_STLParser::badFiles_data()
{
    // trianglesKept counts the triangles left in a model that is still refused; debugLines holds
    // the report, or nothing for the silent rows.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("isFolder");
    QTest::addColumn<int>("trianglesKept");
    QTest::addColumn<QStringList>("debugLines");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Facet flat = {{0, 0, 1}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}};
    const QVector<Facet> twelve(12, flat);
    const QStringList reported = {BadModel};
    const QStringList silent;

    QTest::newRow("empty file") << QByteArray() << false << 0 << reported;
    QTest::newRow("header without count") << QByteArray(80, '\0') << false << 0 << reported;
    // A valid header announcing no triangle: refused, but without the report.
    QTest::newRow("header and zero count") << binaryStl({}) << false << 0 << silent;
    // 84 + 50 × 5 + 20 = 354 bytes: the header, five whole records and 20 bytes of a sixth, under
    // a count of twelve.
    QTest::newRow("truncated binary") << binaryStl(twelve).left(84 + 50 * 5 + 20) << false << 0 << reported;
    // Thirteen announced over twelve records: 734 bytes asked for, 684 present.
    QTest::newRow("count one above the records") << binaryStl(twelve, 13) << false << 0 << reported;
    // OpenFOAM takes such a file for text and fails on it.
    QTest::newRow("count below the records") << binaryStl(twelve, 3) << false << 0 << reported;
    // The first facet is read and kept; the second, with 2e18 in y, is refused.
    QTest::newRow("coordinate beyond 1e18, binary")
        << binaryStl({flat, {{0, 0, 1}, {{0, 0, 0}, {1, 0, 0}, {0, 2e18f, 0}}}}) << false << 1 << reported;
    // 3 << 20 is 3 MiB of zero bytes with no line feed, one line well past the 1 MiB limit.
    QTest::newRow("one line of zero bytes longer than 1 MiB")
        << QByteArray("solid x\n") + QByteArray(3 << 20, '\0') << false << 0 << reported;
    // The announced size, 84 + 50 × 4294967295 = 214748364834 bytes, exceeds what 32 bits hold;
    // the file has one record.
    QTest::newRow("count of billions") << binaryStl({flat}, 0xFFFFFFFFu) << false << 0 << reported;
    QTest::newRow("NaN corner, binary") << binaryStl({flat, {{0, 0, 1}, {{0, 0, 0}, {nan, 0, 0}, {0, 1, 0}}}})
                                         << false << 1 << reported;
    QTest::newRow("infinite corner, binary")
        << binaryStl({flat, {{0, 0, 1}, {{0, 0, 0}, {1, 0, 0}, {0, 0, -inf}}}}) << false << 1 << reported;
    // Read in ranges side by side: what comes before the bad record is kept, nothing after.
    QVector<Facet> strip = stripFacets();
    // Facets 0 to 8999 come before the NaN, so 9000 are kept.
    strip[9000].corners[1].setY(nan);
    QTest::newRow("NaN corner deep in a large binary") << binaryStl(strip) << false << 9000 << reported;
    QTest::newRow("text that is not STL") << QByteArray("hello\nthis is not a surface\n") << false << 0
                                          << reported;
    // Its length does not match its count, so its header makes it ASCII, and
    // binary records hold no "endfacet".
    QTest::newRow("solid header, binary records and trailing bytes")
        << binaryStl(twelve, 12, "solid exported by CAD") + "pad" << false << 0 << silent;
    // No facet at all: the model stays uninitialized, yet no report is written.
    QTest::newRow("solid without facets") << QByteArray("solid empty\nendsolid empty\n") << false << 0 << silent;
    QTest::newRow("garbage after solid") << QByteArray("solid x\n\x01\x02 zz\nfacet\n") << false << 0 << silent;

    // Each malformed facet follows one good facet, so every row keeps exactly one triangle and
    // gives the one report.
    const QList<QPair<const char *, QByteArray>> malformed = {
        {"facet normal with four numbers", asciiFacet("0 0 1 0", {"0 0 0", "1 0 0", "0 1 0"})},
        {"facet normal not a number", asciiFacet("0 x 1", {"0 0 0", "1 0 0", "0 1 0"})},
        {"facet normal with a comma", asciiFacet("0 0,5 1", {"0 0 0", "1 0 0", "0 1 0"})},
        {"vertex with two numbers", asciiFacet("0 0 1", {"0 0 0", "1 0", "0 1 0"})},
        {"fourth vertex in a loop", asciiFacet("0 0 1", {"0 0 0", "1 0 0", "0 1 0", "1 1 0"})},
        {"endloop with a second word", QByteArray(GoodFacet).replace(" endloop", " endloop x")},
        {"endfacet with a second word", QByteArray(GoodFacet).replace("endfacet", "endfacet x")},
        {"vertex beyond float range", asciiFacet("0 0 1", {"0 0 0", "1e39 0 0", "0 1 0"})},
        {"vertex beyond 1e18", asciiFacet("0 0 1", {"0 0 0", "1 -1.5e18 0", "0 1 0"})},
        {"NaN corner, ascii", asciiFacet("0 0 1", {"0 0 0", "nan 0 0", "0 1 0"})},
        {"infinite corner, ascii", asciiFacet("0 0 1", {"0 0 0", "1 -inf 0", "0 1 0"})},
    };
    for (const auto &row : malformed)
        QTest::newRow(row.first) << "solid bad\n" + GoodFacet + row.second + "endsolid bad\n" << false << 1
                                 << reported;

    // A folder named bad.stl cannot be read as a file; the conversion fails without a report.
    QTest::newRow("unreadable (a folder named .stl)") << QByteArray() << true << 0 << silent;
}

// Every bad input ends in an unusable model, no OBJ and at most the one
// report; the count rows would loop or allocate gigabytes without the size check.
void tst_STLParser::badFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, isFolder);
    QFETCH(int, trianglesKept);
    QFETCH(QStringList, debugLines);

    QTemporaryDir dir;
    const QString stl = dir.filePath("bad.stl");
    // For the folder row a directory takes the file's place and content is unused.
    QVERIFY(isFolder ? QDir(dir.path()).mkdir("bad.stl") : writeAll(stl, content));

    DebugRecorder debug;
    const Model model = SupportFunctions().convertSTLtoOBJ(dir.path(), "bad");

    QVERIFY(!model.isInitialized());
    QCOMPARE(model.GetNTriangles(), trianglesKept);
    QCOMPARE(DebugRecorder::lines(), debugLines);
    QVERIFY(!QFileInfo::exists(dir.filePath("bad.obj")));
}

void tst_STLParser::refusalReasons_data()
{
    QTest::addColumn<QByteArray>("content");
    // The text loadSTL gives the user; the model must be initialized exactly when it is empty.
    QTest::addColumn<QString>("reason"); // empty: the surface loads

    const Facet flat = {{0, 0, 1}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}};
    const QVector<Facet> twelve(12, flat);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const QString overflow = QStringLiteral(" has a corner coordinate beyond ±1e+18, so the surface's extent would "
                                            "overflow single-precision arithmetic");
    // Corners at exactly ±1e18 load, so the limit is inclusive.
    const QByteArray nearBound = asciiFacet("0 0 1", {"-1e18 0 0", "1e18 0 0", "0 1e18 -1e18"});

    QTest::newRow("empty file") << QByteArray()
                                << "it holds 0 bytes, too few for a binary STL (84 bytes of header and triangle "
                                   "count), and does not begin with \"solid\" as an ASCII STL does";
    // Twelve records behind a count of 3: the header asks for 234 bytes but 684 are there, 450 too
    // many.
    QTest::newRow("binary, count below the records")
        << binaryStl(twelve, 3)
        << "it is a binary STL whose header announces 3 triangles, which take 84 + 50 × 3 = 234 bytes, but the file "
           "holds 684 bytes; OpenFOAM reads such a file as text and fails";
    QTest::newRow("binary, count above the records")
        << binaryStl(twelve, 13)
        << "it is a binary STL whose header announces 13 triangles, which take 84 + 50 × 13 = 734 bytes, but the "
           "file holds 684 bytes; it is cut short";
    // The last 45 bytes may be padding: OpenFOAM still reads the records.
    QTest::newRow("binary, 45 bytes after the records") << binaryStl(twelve) + QByteArray(45, '\0') << "";
    // One byte past the 45 allowed: 684 + 46 = 730 bytes, refused.
    QTest::newRow("binary, 46 bytes after the records")
        << binaryStl(twelve) + QByteArray(46, '\0')
        << "it is a binary STL whose header announces 12 triangles, which take 84 + 50 × 12 = 684 bytes, but the "
           "file holds 730 bytes; OpenFOAM reads such a file as text and fails";
    QTest::newRow("binary, no triangle") << binaryStl({}) << "it holds no triangle";
    // Triangles are counted from 1 in the reasons, so the second record is "triangle 2".
    QTest::newRow("binary, NaN in the second triangle")
        << binaryStl({flat, {{0, 0, 1}, {{0, 0, 0}, {nan, 0, 0}, {0, 1, 0}}}})
        << "triangle 2 has a corner that is not a finite number";
    // 1e38 is finite but beyond 1e18, so the overflow reason applies, not the finite-number one.
    QTest::newRow("binary, 1e38 in the first triangle")
        << binaryStl({{{0, 0, 1}, {{0, 0, 0}, {1e38f, 0, 0}, {0, 1, 0}}}, flat}) << "triangle 1" + overflow;
    QTest::newRow("binary, corners at 1e18") << binaryStl({{{0, 0, 1}, {{-1e18f, 0, 0}, {1e18f, 0, 0}, {0, 1e18f, 0}}}})
                                             << "";
    QTest::newRow("ascii, corners at 1e18") << "solid x\n" + nearBound + "endsolid x\n" << "";
    // No endsolid line is needed; the third facet is refused on its value alone.
    QTest::newRow("ascii, 1.1e18 in the third facet")
        << "solid x\n" + GoodFacet + GoodFacet + asciiFacet("0 0 1", {"0 0 0", "0 0 1.1e18", "0 1 0"}) << "triangle 3"
                                                                                                          + overflow;
    QTest::newRow("ascii, inf in the first facet")
        << "solid x\n" + asciiFacet("0 0 1", {"0 0 0", "inf 0 0", "0 1 0"}) + GoodFacet
        << "triangle 1 has a corner that is not a finite number";
    QTest::newRow("ascii, a vertex with two numbers")
        << "solid x\n" + GoodFacet + asciiFacet("0 0 1", {"0 0 0", "1 0", "0 1 0"})
        << "the text of triangle 2 is not STL (a facet, loop or vertex line of the wrong form)";
    QTest::newRow("ascii, no facet") << QByteArray("solid x\nendsolid x\n") << "it holds no facet";
    // The 2 GB file of zero bytes after "solid x", in small: refused before the line is read whole.
    QTest::newRow("ascii, a line of zero bytes") << QByteArray("solid x\n") + QByteArray((1 << 20) + 2, '\0')
                                                 << "it holds a line longer than 1 MiB, which no STL text has";
    // A line of exactly 1 MiB of blanks loads, while the zero-byte line two bytes longer is
    // refused.
    QTest::newRow("ascii, a line of 1 MiB") << "solid x\n" + GoodFacet + QByteArray(1 << 20, ' ') + "\n" + GoodFacet
                                            << "";
}

// Each refusal says why in the user's words; the surfaces just inside each
// limit load.
void tst_STLParser::refusalReasons()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath("s.stl"), content));
    // Starts non-empty, so the rows with an empty reason show that loadSTL clears it on success.
    QString why = QStringLiteral("stale");
    const Model model = STLParser().loadSTL(dir.path(), "s", &why);
    QCOMPARE(why, reason);
    QCOMPARE(model.isInitialized(), reason.isEmpty());
}

void tst_STLParser::detectionAndName_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("triangles");

    QTest::newRow("single solid keeps the name empty") << "solid box\n" + GoodFacet + "endsolid box\n"
                                                        << QString() << 1;
    // The name comes from the later solid line, with its runs of blanks collapsed: "solid  part
    // two" gives "part two".
    QTest::newRow("a later solid line names the model")
        << "solid box\n" + GoodFacet + "endsolid box\nsolid  part   two\n" + GoodFacet + "endsolid\n"
        << QStringLiteral("part two") << 2;
    QTest::newRow("first word merely containing solid") << "xsolid1\n" + GoodFacet << QString() << 1;
    QTest::newRow("indented header") << " \t solid\n" + GoodFacet << QString() << 1;
    // Many CAD exporters write this: the exact binary length decides.
    const Facet flat = {{0, 0, 1}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}};
    // Header beginning with "solid" but a length of exactly 84 + 50 × 12 = 684 bytes for a count
    // of 12, so it is read as binary.
    QTest::newRow("binary whose header starts with solid")
        << binaryStl(QVector<Facet>(12, flat), 12, "solid exported by CAD") << QString() << 12;
    // Only two vertex lines, yet the facet still loads as one triangle.
    QTest::newRow("facet with two corners set") << QByteArray("solid\nfacet normal 0 0 1\nouter loop\n"
                                                              "vertex 1 1 1\nvertex 2 2 2\nendloop\nendfacet\n")
                                                << QString() << 1;
}

void tst_STLParser::detectionAndName()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, name);
    QFETCH(int, triangles);

    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath("a.stl"), text));
    const Model model = STLParser().loadSTL(dir.path(), "a");

    QVERIFY(model.isInitialized());
    QCOMPARE(model.GetName(), name);
    QCOMPARE(model.GetNTriangles(), triangles);
}

void tst_STLParser::largeFilesAcrossReadBlocks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QVector<Facet> facets = stripFacets();
    QByteArray windows = asciiStl(facets);
    // Every line ends in CR LF; the chop removes the last CR LF, so "endsolid strip" ends the text
    // without a line feed.
    windows.replace("\n", "\r\n");
    windows.chop(2);

    QTest::newRow("binary, exact size") << binaryStl(facets);
    // Trailing bytes after full records, read as binary, as the case asks for every triangle back.
    QTest::newRow("binary, trailing bytes after the records")
        << binaryStl(facets) + "padding written by some exporters";
    QTest::newRow("ascii") << asciiStl(facets);
    QTest::newRow("ascii with CRLF and no final line feed") << windows;
}

void tst_STLParser::largeFilesAcrossReadBlocks()
{
    QFETCH(QByteArray, bytes);
    const QVector<Facet> facets = stripFacets();
    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath("strip.stl"), bytes));

    const Model model = STLParser().loadSTL(dir.path(), "strip");

    QVERIFY(model.isInitialized());
    QCOMPARE(model.GetNTriangles(), facets.size());
    // The strip's bounds, worked out where stripFacets builds it.
    QCOMPARE(boundsText(model), QStringLiteral("0 10000 -9999 1 -6 0.5"));
    // Exact == works because binary keeps the floats and the text writes nine digits; the message
    // names the first triangle that differs.
    for (int i = 0; i < facets.size(); ++i) {
        const STLTriangle triangle = model.GetTriangle(i);
        bool same = triangle.GetNormal() == facets[i].normal;
        for (int c = 0; c < 3; ++c)
            same = same && triangle.GetVertex(c) == facets[i].corners[c];
        QVERIFY2(same, qPrintable(QStringLiteral("triangle %1 differs").arg(i)));
    }
}

// The ASCII reader reads numbers itself for speed; it must accept and refuse
// exactly what the plain reading of number text does, and give the same float.
void tst_STLParser::numbersMatchThePlainReader()
{
    // Beside good forms the list holds half-numbers ("1e", "."), forms the plain reader refuses,
    // and words padded with a blank, a tab or a line feed.
    QList<QByteArray> words = {"0", "-0", "1.", ".5", "-.5", "+1", "1e5", "1E-5", "1.e5", "00012.50",
                               "1e", "1e+", ".", "-", "e5", "1..2", "1e5.5", "0x10", "1,5", " 1", "1\t",
                               "inf", "-INF", "nan", "infinity", "3.4028234e38", "3.4028236e38",
                               "1e39", "-1e39", "1e-38", "1.17549435e-38", "1e-45", "1e-46", "1e-400",
                               "1e400", "123456789012345678901234567890", "0.000000000000000000000000001", "0e999", "-0e-999",
                               "-0.000000e+00", "0.", ".0", "1e9999", "1e99999", "9007199254740993", "1234567890123456789012e-22",
                               "1.00000005960464477539062500001", "16777217", "16777217.000000001",
                               // The "%e" form, and texts of its length that are not quite it.
                               "-1.818732e-01", "9.999999e+38", "3.402823e+38", "3.402824e+38", "1.401298e-45",
                               "7.006492e-46", "1.175494e-38", "0.000000e+00", "1.234567E+05", "1.234567e+5",
                               "1.234567e+005", "+1.234567e+05", "--1.23456e+05", "1.2345a7e+05", "1,234567e+05",
                               "1.234567e+0a", "1.234567e*05", "1.234567f+05", "11234567e+05", "1.234567e+05\n",
                               "1.234567e-99", "9.000000e+99"};
    QRandomGenerator random(1106);
    while (words.size() < 20000) {
        const quint32 bits = random.generate();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        // The value is nudged by up to 5e-8 of itself, so the printed text falls between float
        // neighbours and tests the rounding; the format and a precision of 0 to 17 digits are
        // random.
        const double wide = double(value) * (1.0 + (random.generateDouble() - 0.5) * 1e-7);
        const char formats[] = {'g', 'e', 'f'};
        words.append(QByteArray::number(wide, formats[random.bounded(3)], int(random.bounded(18))));
    }

    for (const QByteArray &word : qAsConst(words)) {
        // The reference reads the trimmed word while StlNumbers reads it as given, so StlNumbers
        // must take the surrounding blanks exactly where the trimmed reading succeeds.
        const QByteArray bare = word.trimmed();
        float expected = 0;
        const bool expectedOk =
            NumberText::readFloat(std::string_view(bare.constData(), size_t(bare.size())), expected);
        float value = 0;
        const bool ok = StlNumbers::readFloat(std::string_view(word.constData(), size_t(word.size())), value);
        QVERIFY2(ok == expectedOk, word.constData());
        // Outside NaN the floats are compared by their bits, so -0 against 0 or a rounding one
        // step off fails.
        if (ok && !std::isnan(expected))
            QVERIFY2(std::memcmp(&value, &expected, sizeof value) == 0, word.constData());
    }
}

void tst_STLParser::existingObjIsKept()
{
    QTemporaryDir dir;
    QVERIFY(QFile::copy(DataDir + "/box_ascii.stl", dir.filePath("box.stl")));
    // A hand-written twin already in place; the conversion must load the surface and leave that
    // file as it is.
    QVERIFY(writeAll(dir.filePath("box.obj"), "written by hand\n"));

    const Model model = SupportFunctions().convertSTLtoOBJ(dir.path(), "box");

    QVERIFY(model.isInitialized());
    QCOMPARE(model.GetNTriangles(), 12);
    QCOMPARE(readAll(dir.filePath("box.obj")), QByteArray("written by hand\n"));
}

// Qt's commit() misses a failed last flush and would put a short twin in
// place; the viewer would then show a broken surface for ever, since an
// existing twin is never written again. A limit of some bytes lets the text
// reach the save file's buffer and fail only there.
void tst_STLParser::twinOnAFullDiskIsNotLeftBehind()
{
    QTemporaryDir dir;
    QVERIFY(QFile::copy(DataDir + "/box_ascii.stl", dir.filePath("box.stl")));
    const QString twin = dir.filePath("box.obj");
    // Collects messages by level, so the one critical message can be compared whole.
    MessageRecorder messages;
    Model model;
    {
        // Within this scope writes past 64 bytes fail with "File too large"; isActive must hold,
        // or the case would prove nothing.
        const FileSizeLimit limit(64);
        QVERIFY(limit.isActive());
        model = SupportFunctions().convertSTLtoOBJ(dir.path(), "box");
    }
    QVERIFY(model.isInitialized());
    QVERIFY(!QFileInfo::exists(twin));
    QCOMPARE(messages.texts(MessageSink::Critical),
             QStringList{"ERROR!! The file has not been saved. " + twin + ": File too large"});
    // Only box.stl remains: neither the twin nor any temporary file of the save is left in the
    // folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"box.stl"}));

    QString reason;
    {
        const FileSizeLimit limit(64);
        // Called directly, the writer reports failure through its return value and gives the
        // system's text through reason.
        QVERIFY(!STLParser().createOBJ_fromSTL(model, twin, &reason));
    }
    QCOMPARE(reason, QStringLiteral("File too large"));
    QVERIFY(!QFileInfo::exists(twin));
    // With room again the twin is written whole.
    QVERIFY(STLParser().createOBJ_fromSTL(model, twin, &reason));
    QVERIFY(readAll(twin).endsWith("# Thankyou for using TIDlox\n"));
}

void tst_STLParser::nullFolderOrName()
{
    QTemporaryDir dir;
    QVERIFY(QFile::copy(DataDir + "/box_ascii.stl", dir.filePath("box.stl")));
    DebugRecorder debug;
    const SupportFunctions support;

    // An empty folder, an empty name and an absent file all fail quietly and write nothing.
    QVERIFY(!support.convertSTLtoOBJ(QString(), "box").isInitialized());
    QVERIFY(!support.convertSTLtoOBJ(dir.path(), QString()).isInitialized());
    QVERIFY(!support.convertSTLtoOBJ(dir.path(), "missing").isInitialized());
    QCOMPARE(DebugRecorder::lines(), QStringList());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"box.stl"}));
}

void tst_STLParser::readVectorBinary()
{
    QTemporaryDir dir;
    QByteArray bytes;
    // Twelve bytes of vector followed by 8 bytes only, so a second read finds too few bytes and
    // must return false.
    BinaryStl::appendVector(bytes, QVector3D(1.5f, -2, 3e6f));
    bytes.append(8, '\0');
    QVERIFY(writeAll(dir.filePath("v.bin"), bytes));
    QFile file(dir.filePath("v.bin"));
    QVERIFY(file.open(QIODevice::ReadOnly));

    QVector3D vector;
    QVERIFY(STLParser().readVectorBinary(file, vector));
    QCOMPARE(vector, QVector3D(1.5f, -2, 3e6f));
    QVERIFY(!STLParser().readVectorBinary(file, vector));
}

void tst_STLParser::searchMaxMinSTL_data()
{
    QTest::addColumn<bool>("withBox");
    // Box order xMin xMax yMin yMax zMin zMax; the "wide" seed holds each minimum at 99999999 and
    // each maximum at -99999999, so any surface moves all six.
    QTest::addColumn<QVector<double>>("seed");
    QTest::addColumn<QVector<double>>("expected");

    const QVector<double> wide = {99999999, -99999999, 99999999, -99999999, 99999999, -99999999};
    QTest::newRow("seeded box takes the surface's bounds") << true << wide
                                                           << QVector<double>{0, 1, 0, 2, -3, -0.5};
    QTest::newRow("empty model changes nothing") << false << wide << wide;
    QTest::newRow("wider box is kept") << true << QVector<double>{-1, 5, -1, 5, -5, 5}
                                       << QVector<double>{-1, 5, -1, 5, -5, 5};
    // x 0.5 to 0.6 widens to the box's 0 to 1, y 0 to 3 already holds 0 to 2 and stays, z -2 to
    // -0.5 widens to -3.
    QTest::newRow("only the sides the surface passes move") << true << QVector<double>{0.5, 0.6, 0, 3, -2, -0.5}
                                                            << QVector<double>{0, 1, 0, 3, -3, -0.5};
}

void tst_STLParser::searchMaxMinSTL()
{
    QFETCH(bool, withBox);
    QFETCH(QVector<double>, seed);
    QFETCH(QVector<double>, expected);

    QTemporaryDir dir;
    QVERIFY(QFile::copy(DataDir + "/box_binary.stl", dir.filePath("box.stl")));
    const Model model = withBox ? STLParser().loadSTL(dir.path(), "box") : Model();
    QVector<double> box = seed;
    SupportFunctions().searchMaxMinSTL(model, box[0], box[1], box[2], box[3], box[4], box[5]);
    QCOMPARE(box, expected);
}

void tst_STLParser::triangle_data()
{
    QTest::addColumn<QVector3D>("normal");
    // The normal's angle above the horizontal plane, in degrees: (0, 0, -2) gives -90 as (0, 0,
    // -1) would, and (0, 1, 1) gives 45.
    QTest::addColumn<float>("theta");

    QTest::newRow("upward") << QVector3D(0, 0, 1) << 90.0f;
    QTest::newRow("downward") << QVector3D(0, 0, -2) << -90.0f;
    QTest::newRow("horizontal") << QVector3D(1, 0, 0) << 0.0f;
    QTest::newRow("diagonal") << QVector3D(0, 1, 1) << 45.0f;
    // A z of 0.00005 on a unit x still counts as flat and gives 0.
    QTest::newRow("below the flat threshold") << QVector3D(1, 0, 0.00005f) << 0.0f;
}

void tst_STLParser::triangle()
{
    QFETCH(QVector3D, normal);
    QFETCH(float, theta);

    STLTriangle triangle;
    triangle.SetNormal(normal.x(), normal.y(), normal.z());
    triangle.SetVertex(0, QVector3D(0, 0, 0));
    triangle.SetVertex(1, QVector3D(3, 0, 0));
    triangle.SetVertex(2, QVector3D(0, 4, 0));

    QCOMPARE(triangle.GetTheta(), theta);
    // Right triangle with legs 3 and 4: area 3 × 4 / 2 = 6, whatever normal was set.
    QCOMPARE(triangle.GetArea(), 6.0f);
    QCOMPARE(triangle.GetNormal(), normal);

    triangle.Reset();
    QCOMPARE(triangle.GetNormal(), QVector3D());
    QCOMPARE(triangle.GetVertex(1), QVector3D());
}

void tst_STLParser::triangleRefusesBadIndex()
{
    STLTriangle triangle;
    triangle.SetVertex(2, QVector3D(1, 2, 3));
    DebugRecorder debug;

    // Index 3 is past the last corner and -1 before the first; neither call may touch vertex 2,
    // and each adds one debug line.
    triangle.SetVertex(3, QVector3D(7, 7, 7));
    const QVector3D fromBadIndex = triangle.GetVertex(-1);

    QCOMPARE(fromBadIndex, QVector3D());
    QCOMPARE(triangle.GetVertex(2), QVector3D(1, 2, 3));
    const QString line = QStringLiteral("CRITICAL: invalid index provided to STLTriangle::SetVertex()!");
    QCOMPARE(DebugRecorder::lines(), QStringList({line, line}));
}

void tst_STLParser::modelReset()
{
    Model model = modelOf({{{0, 0, 1}, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}});
    model.SetName("part");
    // DeInitialize clears only the flag: the triangle and the bounds 1 to 7, 2 to 8 and 3 to 9
    // stay.
    model.DeInitialize();
    QVERIFY(!model.isInitialized());
    QCOMPARE(model.GetNTriangles(), 1);
    QCOMPARE(boundsText(model), QStringLiteral("1 7 2 8 3 9"));

    // Reset empties name and triangles and sets each minimum to float max and each maximum to
    // float lowest, so the first triangle added replaces them.
    model.Reset();
    QCOMPARE(model.GetName(), QString());
    QCOMPARE(model.GetNTriangles(), 0);
    QCOMPARE(model.xMin(), std::numeric_limits<float>::max());
    QCOMPARE(model.zMax(), std::numeric_limits<float>::lowest());
}

void tst_STLParser::textReadInRanges_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("rangeBytes");
    QTest::addColumn<bool>("refused");

    // Blank and whitespace-only lines between facets, a name with runs of blanks, and a normal
    // written as 1e-3 and -0.
    QByteArray mixed = "solid  part   one\n" + GoodFacet + "\n\n  \t\r\n" + asciiFacet("1e-3 -0 2.5", {"1 2 3", "4 5 6", "7 8 9"});
    // Lines out of the usual order: the state a range starts in shows through
    // them (corners set before an "outer loop", a loop without a normal).
    mixed += "facet normal 0 0 1\nouter loop\nvertex 1 1 1\nendfacet";
    // A zero byte inside a line, followed by more words on that line.
    mixed += '\0';
    mixed += " cut here\nfacet normal 0 1 0\nvertex 3 3 3\nouter loop\nvertex 4 4 4\nendfacet\n";
    mixed += "facet normal 1 0 0\nvertex 5 5 5\nvertex 6 6 6\nendloop\nendfacet\nendsolid\n";
    // A second solid line that names the model, then a loop with no normal and a stray comment
    // line.
    mixed += "solid named later\nouter loop\nvertex 7 7 7\nvertex 8 8 8\nendfacet\ncomment words here\nsolid\n";
    QByteArray windows = mixed;
    windows.replace("\n", "\r\n");
    const QByteArray longLine = "solid\n" + QByteArray(20000, 'x') + "\n" + GoodFacet + QByteArray(9000, ' ') + "endfacet";
    // The third facet has a fourth corner, so every range size must refuse at the same facet.
    const QByteArray fourCorners = "solid\n" + GoodFacet + GoodFacet + asciiFacet("0 0 1", {"0 0 0", "1 0 0", "0 1 0", "1 1 0"}) + GoodFacet;

    // Ranges of 1, 2, 3 and 7 bytes put seams inside words and inside CR LF pairs; 1 MiB holds
    // each text whole.
    for (const qint64 range : {1, 2, 3, 7, 64, 1 << 20}) {
        QTest::addRow("mixed lines, ranges of %lld bytes", range) << mixed << range << false;
        QTest::addRow("CRLF, ranges of %lld bytes", range) << windows << range << false;
        QTest::addRow("a fourth corner, ranges of %lld bytes", range) << fourCorners << range << true;
    }
    // The range from byte 64 starts after the facet's "outer loop": whether its
    // fourth corner is refused depends on what came before, so the name given
    // just before it counts only once that is known.
    const QByteArray namedBeforeRefusal = "solid zero\n" + QByteArray(21, 'c') + "\nfacet normal 0 0 1\n outer loop\n"
        "  vertex 0 0 0\n  vertex 1 0 0\n  vertex 0 1 0\nsolid first\n  vertex 1 1 0\n endloop\nendfacet\n"
        "solid second\n" + GoodFacet;
    QTest::newRow("a name given just before a refused corner") << namedBeforeRefusal << qint64(64) << true;
    // A 20000-byte line and a 9000-blank run each span many 100-byte ranges.
    QTest::newRow("lines far longer than a range") << longLine << qint64(100) << false;
    QTest::newRow("a single line feed") << QByteArray("\n") << qint64(1) << false;
    QTest::newRow("no text") << QByteArray() << qint64(4) << false;
}

// Ranges read on helper threads must give the surface a single reading
// gives, wherever their seams fall: inside a word, on a line feed, in a CR LF,
// between the lines of a facet.
void tst_STLParser::textReadInRanges()
{
    QFETCH(QByteArray, text);
    QFETCH(qint64, rangeBytes);
    QFETCH(bool, refused);

    // The whole reading uses one range at least as long as the text, and at least 1 byte so an
    // empty text still has a positive range.
    const QString whole = readInRanges(readerOf(text), text.size(), std::max<qint64>(text.size(), 1));
    const QString ranged = readInRanges(readerOf(text), text.size(), rangeBytes);

    COMPARE_TEXT(ranged, whole);
    // Refusal is judged on the whole reading; the ranged reading matches it by the comparison
    // above.
    QCOMPARE(whole.section('\n', 0, 0).endsWith(QLatin1String(", refused")), refused);
}

void tst_STLParser::failedReadIsMalformed_data()
{
    // Byte offset from which reads fail; shortInstead returns fewer bytes instead of -1, as a file
    // that shrank would.
    QTest::addColumn<qint64>("failingFrom");
    QTest::addColumn<bool>("shortInstead");

    QTest::newRow("read error in the first range") << qint64(0) << false;
    QTest::newRow("read error while a last line is finished") << qint64(1500) << false;
    QTest::newRow("file shrank under the reader") << qint64(3000) << true;
}

// A file that fails or shrinks while it is read is refused, not read in part.
void tst_STLParser::failedReadIsMalformed()
{
    QFETCH(qint64, failingFrom);
    QFETCH(bool, shortInstead);
    QByteArray text;
    // GoodFacet is 94 bytes, so 40 of them make 3760 bytes, and each failure point lies inside the
    // text.
    for (int i = 0; i < 40; ++i)
        text += GoodFacet;
    const StlAsciiLines::ReadAt good = readerOf(text);
    const StlAsciiLines::ReadAt failing = [&](qint64 offset, char *into, qint64 count) -> qint64 {
        // Reads that end at or before failingFrom succeed; any read reaching past it fails.
        if (offset + count <= failingFrom)
            return good(offset, into, count);
        return shortInstead ? std::max<qint64>(0, failingFrom - offset) : -1;
    };

    QVERIFY(readInRanges(failing, text.size(), 1024).section('\n', 0, 0).endsWith(QLatin1String(", refused")));
    // The same text through the working reader must load, so the refusal above comes from the
    // failures alone.
    QVERIFY(!readInRanges(good, text.size(), 1024).section('\n', 0, 0).endsWith(QLatin1String(", refused")));
}

// A surface inside the program's resources has no file descriptor of its own.
void tst_STLParser::resourceIsReadLikeAFile()
{
    const Model fromFile = STLParser().loadSTL(DataDir, "box_ascii");
    // Needs the test's resources to hold box_ascii.stl under ":/stl"; that copy must give the same
    // surface as the file on disk.
    const Model fromResource = STLParser().loadSTL(QStringLiteral(":/stl"), "box_ascii");

    QVERIFY(fromResource.isInitialized());
    QCOMPARE(fromResource.GetNTriangles(), fromFile.GetNTriangles());
    QCOMPARE(boundsText(fromResource), boundsText(fromFile));
    for (int i = 0; i < fromFile.GetNTriangles(); ++i) {
        QCOMPARE(fromResource.GetTriangle(i).GetNormal(), fromFile.GetTriangle(i).GetNormal());
        for (int c = 0; c < 3; ++c)
            QCOMPARE(fromResource.GetTriangle(i).GetVertex(c), fromFile.GetTriangle(i).GetVertex(c));
    }
}

// Words are found eight bytes at a time: a word may end at any byte of those
// eight, after any run of blanks, and at the end of its line.
void tst_STLParser::wordsOfEveryLengthAndSpacing()
{
    QByteArray text = "solid words\n";
    QVector<QVector3D> expected;
    // Lengths 1 to 19 times blanks 1, 5 and 9 make 57 facets, with words that end at every byte of
    // an eight-byte step.
    for (int length = 1; length <= 19; ++length) {
        for (int blanks = 1; blanks <= 9; blanks += 4) {
            // length - 1 leading zeros before the digit: the value stays the digit.
            const QByteArray gap(blanks, ' ');
            // Leading zeros pad a word to length bytes without changing its value: for length 3,
            // number(5) is "005".
            const auto number = [length](int digit) { return QByteArray(length - 1, '0') + QByteArray::number(digit); };
            // For length 10 the first value is 10 mod 10 = 0, written as ten zeros.
            const QByteArray corner = number(length % 10) + gap + number(blanks) + gap + number(7);
            text += asciiFacet("0 0 1", {corner, "1 0 0", "0 1 0"});
            expected.append(QVector3D(length % 10, blanks, 7));
        }
    }
    // No line feed after the last line.
    text += "endsolid words";

    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath("words.stl"), text));
    const Model model = STLParser().loadSTL(dir.path(), "words");

    QVERIFY(model.isInitialized());
    QCOMPARE(model.GetNTriangles(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(model.GetTriangle(i).GetVertex(0), expected.at(i));
}

void tst_STLParser::commonLinesReadAsWords_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("facets");
    QTest::addColumn<bool>("refused");

    // All three corners of a facet are equal; the cases read numbers and do not need a real
    // triangle.
    const auto facet = [](const QByteArray &normal, const QByteArray &corners) {
        return "  facet normal " + normal + "\n    outer loop\n      vertex " + corners + "\n      vertex "
            + corners + "\n      vertex " + corners + "\n    endloop\n  endfacet\n";
    };
    const QByteArray plain = facet("-1.818732e-01 4.806752e-05 9.833220e-01", "0.000000e+00 1.000000e-01 -2.000000e+00");
    QByteArray crlf = plain;
    crlf.replace("\n", "\r\n");
    QByteArray randomFacets;
    QRandomGenerator random(3107);
    // Normals of any size; corners within the 1e18 a corner may reach.
    for (int i = 0; i < 2000; ++i) {
        QByteArray numbers[2];
        for (int which = 0; which < 2; ++which) {
            for (int axis = 0; axis < 3; ++axis) {
                // bounded(lo, hi) excludes hi: normal exponents run -30 to 29, corner exponents
                // -30 to 17, and the factor of at most 0.5 keeps corners well inside 1e18.
                const int exponent = random.bounded(-30, which == 0 ? 30 : 18);
                const double value = (random.generateDouble() - 0.5) * std::pow(10.0, exponent);
                numbers[which] += (axis > 0 ? " " : "") + QByteArray::number(value, 'e', 6);
            }
        }
        randomFacets += facet(numbers[0], numbers[1]);
    }

    QTest::newRow("the usual form") << plain << 1 << false;
    QTest::newRow("CRLF") << crlf << 1 << false;
    QTest::newRow("blanks after the numbers") << facet("0.000000e+00 0.000000e+00 1.000000e+00  ", "1.000000e+00 2.000000e+00 3.000000e+00 ") << 1 << false;
    QTest::newRow("a tab before the line") << "\tvertex 1.000000e+00 2.000000e+00 3.000000e+00\n" + plain << 1 << false;
    QTest::newRow("capital E") << facet("0.000000E+00 0.000000E+00 1.000000E+00", "1.000000E+00 2.000000E+00 3.000000E+00") << 1 << false;
    QTest::newRow("signed zeros") << facet("-0.000000e+00 0.000000e+00 -0.000000e+00", "-0.000000e+00 -0.000000e+00 0.000000e+00") << 1 << false;
    QTest::newRow("near the float limits") << facet("3.402823e+38 1.175494e-38 1.401298e-45", "-1.000000e+18 -1.175494e-38 -1.401298e-45")
                                                  + facet("-3.402823e+38 -1.175494e-38 -1.401298e-45", "1.000000e+18 1.175494e-38 1.401298e-45")
                                           << 2 << false;
    QTest::newRow("a corner beyond 1e18") << facet("0.000000e+00 0.000000e+00 1.000000e+00", "1.000001e+18 2.000000e+00 3.000000e+00") << 0 << true;
    // The length is given explicitly, so the zero byte and the bytes after it stay in the corner
    // line.
    QTest::newRow("a zero byte after the numbers") << facet("0.000000e+00 0.000000e+00 1.000000e+00", QByteArray("1.000000e+00 2.000000e+00 3.000000e+00\0junk", 42)) << 1 << false;
    QTest::newRow("random numbers") << randomFacets << 2000 << false;
    // Each refused row holds a single facet, so no triangle is kept.
    QTest::newRow("a tab between numbers") << facet("0.000000e+00 0.000000e+00 1.000000e+00", "1.000000e+00\t2.000000e+00 3.000000e+00") << 0 << true;
    QTest::newRow("no blank between numbers") << facet("0.000000e+00 0.000000e+00 1.000000e+00", "1.000000e+002.000000e+00 3.000000e+00") << 0 << true;
    QTest::newRow("a fourth number") << facet("0.000000e+00 0.000000e+00 1.000000e+00", "1.000000e+00 2.000000e+00 3.000000e+00 4.000000e+00") << 0 << true;
    QTest::newRow("beyond the float range") << facet("0.000000e+00 0.000000e+00 1.000000e+00", "9.999999e+38 2.000000e+00 3.000000e+00") << 0 << true;
    QTest::newRow("three exponent digits") << facet("0.000000e+00 0.000000e+00 1.000000e+00", "1.000000e+100 2.000000e+00 3.000000e+00") << 0 << true;
}

// Lines in the form most exporters write are read without being split into
// words; they must read exactly as the same lines do with a second blank after
// their first word, which are split.
void tst_STLParser::commonLinesReadAsWords()
{
    QFETCH(QByteArray, text);
    QFETCH(int, facets);
    QFETCH(bool, refused);
    QByteArray split = text;
    // A second blank after the first word sends the line through word splitting, so the same text
    // is read both ways.
    split.replace("vertex ", "vertex  ");
    split.replace("facet normal ", "facet normal  ");

    const auto read = [](const QByteArray &bytes, bool &wasRefused) {
        // No range size given, so the reader's own default is used.
        StlAsciiLines::RangeReader ranges(readerOf(bytes), bytes.size());
        StlAsciiLines::ModelBuilder builder(bytes.size());
        wasRefused = false;
        while (!wasRefused && ranges.hasNext()) {
            StlAsciiLines::Block block = ranges.takeNext();
            wasRefused = !builder.add(block);
            ranges.recycle(std::move(block));
        }
        return builder.model();
    };
    bool commonRefused = false;
    bool splitRefused = false;
    const Model common = read(text, commonRefused);
    const Model words = read(split, splitRefused);

    QCOMPARE(commonRefused, refused);
    QCOMPARE(splitRefused, refused);
    QCOMPARE(common.GetNTriangles(), facets);
    QCOMPARE(words.GetNTriangles(), facets);
    for (int t = 0; t < facets; ++t) {
        const STLTriangle a = common.GetTriangle(t);
        const STLTriangle b = words.GetTriangle(t);
        const QVector3D pairs[4][2] = {{a.GetNormal(), b.GetNormal()}, {a.GetVertex(0), b.GetVertex(0)},
                                      {a.GetVertex(1), b.GetVertex(1)}, {a.GetVertex(2), b.GetVertex(2)}};
        // Compared by bits, so a -0 read one way and 0 the other differ.
        for (const auto &pair : pairs)
            QVERIFY2(std::memcmp(&pair[0], &pair[1], sizeof(QVector3D)) == 0, qPrintable(QStringLiteral("facet %1").arg(t)));
    }
    // Agreement between the two readings alone could hide a value both read wrongly, so this row
    // also checks known values.
    if (QByteArray(QTest::currentDataTag()) == "the usual form") {
        QCOMPARE(common.GetTriangle(0).GetNormal(), QVector3D(-1.818732e-01f, 4.806752e-05f, 9.833220e-01f));
        // 1.000000e-01 must give the float nearest 0.1, the same as 0.1f.
        QCOMPARE(common.GetTriangle(0).GetVertex(2), QVector3D(0.0f, 0.1f, -2.0f));
    }
}

// A main on QCoreApplication, without a GUI; the moc include supplies the Q_OBJECT code for a
// class defined in this source.
QTEST_GUILESS_MAIN(tst_STLParser)
#include "tst_STLParser.moc"
