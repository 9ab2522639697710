#include "BinaryStl.h"
#include "FileSizeLimit.h"
#include "GoldenFile.h"
#include "STLParser.h"
#include "SmallDisk.h"
#include "StlImport.h"
#include "SurfaceFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A flat square of two triangles from x0 to x0 + 1.
QByteArray square(float x0)
{
    QByteArray bytes = BinaryStl::header("square", 2);
    const QVector3D a(x0, 0, 0), b(x0 + 1, 0, 0), c(x0 + 1, 1, 0), d(x0, 1, 0);
    BinaryStl::appendFacet(bytes, {0, 0, 1}, a, b, c);
    BinaryStl::appendFacet(bytes, {0, 0, 1}, a, c, d);
    return bytes;
}

// A strip of \a count squares: 100 bytes a triangle.
QByteArray strip(int count)
{
    QByteArray bytes = BinaryStl::header("strip", quint32(2 * count));
    for (int i = 0; i < count; ++i) {
        const QVector3D a(i, 0, 0), b(i + 1, 0, 0), c(i + 1, 1, 0), d(i, 1, 0);
        BinaryStl::appendFacet(bytes, {0, 0, 1}, a, b, c);
        BinaryStl::appendFacet(bytes, {0, 0, 1}, a, c, d);
    }
    return bytes;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// "name=first bytes" of every file in \a folder, sorted: what a user finds
// there. The bytes stop at eight or at a zero byte.
QString folderState(const QString &folder)
{
    QStringList state;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QByteArray start = bytesOf(entry.filePath()).left(8);
        const int zero = start.indexOf('\0');
        state.append(entry.fileName() + QLatin1Char('=') + QString::fromLatin1(zero < 0 ? start : start.left(zero)));
    }
    return state.join(QLatin1Char(' '));
}

// The twin the parser writes for \a stl, as text.
QByteArray twinOf(const QByteArray &stl)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.stl"));
    if (!writeBytes(path, stl))
        return QByteArray();
    const STLParser parser;
    const Model model = parser.loadSTLFile(path);
    return parser.createOBJ_fromSTL(model, dir.filePath(QStringLiteral("t.obj"))) ? bytesOf(dir.filePath("t.obj"))
                                                                                  : QByteArray();
}

} // namespace

class tst_StlImport : public QObject
{
    Q_OBJECT

private slots:
    void namedOnlyWhenCompleted();
    void droppedImportLeavesNothing();
    void whatTriSurfaceHolds_data();
    void whatTriSurfaceHolds();
    void refusedFileIsNeitherCopiedNorTwinned();
    void interruptedImportsSettled_data();
    void interruptedImportsSettled();
    void usersFileOfTheTemporaryNameIsNeverWrittenOver();
    void fullDiskNamedWithItsRoom_data();
    void fullDiskNamedWithItsRoom();
};

// Until complete() only temporary names are in triSurface: a kill at any
// point before leaves no file under the surface's name.
void tst_StlImport::namedOnlyWhenCompleted()
{
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("mine/reef.stl"));
    const QString triSurface = dir.filePath(QStringLiteral("case/constant/triSurface"));
    QVERIFY(writeBytes(chosen, square(2)));
    QVERIFY(QDir().mkpath(triSurface));

    StlImport import(chosen, triSurface);
    QVERIFY(import.read());
    QCOMPARE(import.targetState(), StlImport::Target::Absent);
    QCOMPARE(import.model().GetNTriangles(), 2);
    QList<qint64> progress;
    QVERIFY(import.stage([&](qint64 copied, qint64 total) {
        QCOMPARE(total, qint64(square(2).size()));
        progress.append(copied);
    }));
    QCOMPARE(progress, QList<qint64>{square(2).size()});
    // Each temporary file recorded before it was written: the next opening
    // settles what the record names, and nothing else.
    QCOMPARE(folderState(triSurface),
             QStringLiteral(".tidlox-importing=reef.stl reef.obj.importing=# Create reef.stl.importing=square"));
    QCOMPARE(bytesOf(triSurface + "/" + StlImport::RecordName), QByteArray("reef.stl.importing\nreef.obj.importing\n"));
    QVERIFY(import.complete());
    QVERIFY(!QFileInfo::exists(triSurface + "/" + StlImport::RecordName));
    QCOMPARE(QDir(triSurface).entryList(QDir::Files), QStringList({"reef.obj", "reef.stl"}));
    QCOMPARE(bytesOf(triSurface + "/reef.stl"), square(2));
    QCOMPARE(bytesOf(triSurface + "/reef.obj"), twinOf(square(2)));
}

void tst_StlImport::droppedImportLeavesNothing()
{
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("reef.stl"));
    const QString triSurface = dir.filePath(QStringLiteral("triSurface"));
    QVERIFY(writeBytes(chosen, square(2)));
    QVERIFY(writeBytes(triSurface + "/hull.stl", square(5)));
    {
        StlImport dropped(chosen, triSurface);
        QVERIFY(dropped.read());
        QVERIFY(dropped.stage());
    }
    QCOMPARE(QDir(triSurface).entryList(QDir::Files), QStringList("hull.stl"));
    StlImport abandoned(chosen, triSurface);
    QVERIFY(abandoned.read());
    QVERIFY(abandoned.stage());
    abandoned.abandon();
    QCOMPARE(QDir(triSurface).entryList(QDir::Files), QStringList("hull.stl"));
}

void tst_StlImport::whatTriSurfaceHolds_data()
{
    QTest::addColumn<QString>("present"); // "", "same", "other" or "chosen" (the chosen file lies there)
    QTest::addColumn<QByteArray>("oldObj"); // the OBJ of the twin's name there (null: none)
    QTest::addColumn<int>("twinRule");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("twinMade");

    const int remade = int(StlImport::Twin::Remade);
    const int kept = int(StlImport::Twin::KeptWhenUnchanged);
    const QByteArray ours = "# Created using TIDlox\n# old twin\n";
    const QByteArray others = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    QTest::newRow("nothing there") << "" << QByteArray() << kept << int(StlImport::Target::Absent) << true;
    QTest::newRow("the same bytes, twin remade") << "same" << ours << remade << int(StlImport::Target::Same) << true;
    QTest::newRow("the same bytes, twin kept") << "same" << ours << kept << int(StlImport::Target::Same) << false;
    QTest::newRow("the chosen file itself, twin kept")
        << "chosen" << ours << kept << int(StlImport::Target::InPlace) << false;
    QTest::newRow("the chosen file itself, twin remade")
        << "chosen" << ours << remade << int(StlImport::Target::InPlace) << true;
    // The old twin would show the other surface.
    QTest::newRow("another surface") << "other" << ours << kept << int(StlImport::Target::Different) << true;
    // An OBJ another program wrote (OpenFOAM's surfaceConvert) is the user's,
    // whatever happens to the surface.
    QTest::newRow("only another program's OBJ there")
        << "" << others << remade << int(StlImport::Target::Absent) << false;
    QTest::newRow("the same bytes, another program's OBJ")
        << "same" << others << remade << int(StlImport::Target::Same) << false;
    QTest::newRow("another surface, another program's OBJ")
        << "other" << others << remade << int(StlImport::Target::Different) << false;
    // Ours by its record only (below): a first line any file may copy proves nothing.
    QTest::newRow("another surface, an OBJ begun as ours but not recorded")
        << "other" << QByteArray(ours + "\n") << remade << int(StlImport::Target::Different) << false;
}

// A file of the surface's name there already: the surface in triSurface is
// the chosen one afterwards, and so is its twin unless the rule keeps it.
void tst_StlImport::whatTriSurfaceHolds()
{
    QFETCH(QString, present);
    QFETCH(QByteArray, oldObj);
    QFETCH(int, twinRule);
    QFETCH(int, state);
    QFETCH(bool, twinMade);
    QTemporaryDir dir;
    const QString triSurface = dir.filePath(QStringLiteral("triSurface"));
    const QString chosen =
        present == "chosen" ? triSurface + "/reef.stl" : dir.filePath(QStringLiteral("mine/reef.stl"));
    QVERIFY(writeBytes(chosen, square(2)));
    if (present == "same" || present == "other")
        QVERIFY(writeBytes(triSurface + "/reef.stl", present == "same" ? square(2) : square(7)));
    if (!oldObj.isNull())
        QVERIFY(writeBytes(triSurface + "/reef.obj", oldObj));
    // A twin of ours was recorded when this program wrote it.
    if (oldObj == "# Created using TIDlox\n# old twin\n")
        QVERIFY(SurfaceFiles::recordCopy(triSurface, QStringLiteral("reef.obj")));

    StlImport import(chosen, triSurface, StlImport::Twin(twinRule));
    QVERIFY(import.read());
    QCOMPARE(int(import.targetState()), state);
    QVERIFY(import.stage());
    QVERIFY(import.complete());
    QCOMPARE(bytesOf(triSurface + "/reef.stl"), square(2));
    QCOMPARE(bytesOf(triSurface + "/reef.obj"), twinMade ? twinOf(square(2)) : oldObj);
    QCOMPARE(QDir(triSurface).entryList(QDir::Files), QStringList({"reef.obj", "reef.stl"}));
}

void tst_StlImport::refusedFileIsNeitherCopiedNorTwinned()
{
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("reef.stl"));
    QByteArray cad = square(2);
    cad.replace(0, 5, "solid");
    QVERIFY(writeBytes(chosen, cad));
    StlImport import(chosen, dir.filePath(QStringLiteral("triSurface")));
    QVERIFY(!import.read());
    QCOMPARE(import.error(), chosen + " cannot be imported: it is a binary STL whose header begins with \"solid\", "
                                      "so OpenFOAM reads it as ASCII text and fails; export it again with another "
                                      "header.");
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("triSurface"))));
}

void tst_StlImport::interruptedImportsSettled_data()
{
    QTest::addColumn<QStringList>("files"); // name=content, in triSurface; "mine:" a file no import recorded
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("logged"); // the lines for the log, "<f>" the folder

    const QStringList reef = {"reef.stl"};
    const QString removed = "An import cut off when its window closed left <f>/%1: removed, as the import did not end.";
    const QString named = "An import cut off when its window closed left <f>/%1: named %2, as the dictionaries list it.";
    const QString twinNamed = "An import cut off when its window closed left <f>/%1: named %2, the twin of a listed "
                              "surface.";
    QTest::newRow("copy cut short") << QStringList{"reef.stl.importing=half"} << QStringList() << ""
                                    << QStringList{removed.arg("reef.stl.importing")};
    QTest::newRow("copy and twin written, not listed")
        << QStringList{"reef.stl.importing=new", "reef.obj.importing=newtwin"} << QStringList() << ""
        << QStringList{removed.arg("reef.stl.importing"), removed.arg("reef.obj.importing")};
    QTest::newRow("listed, nothing named yet")
        << QStringList{"reef.stl.importing=new", "reef.obj.importing=newtwin"} << reef << "reef.obj=newtwin reef.stl=new"
        << QStringList{named.arg("reef.stl.importing", "reef.stl"), twinNamed.arg("reef.obj.importing", "reef.obj")};
    QTest::newRow("listed, the twin named")
        << QStringList{"reef.stl.importing=new", "reef.obj=newtwin"} << reef << "reef.obj=newtwin reef.stl=new"
        << QStringList{named.arg("reef.stl.importing", "reef.stl")};
    QTest::newRow("listed surface that stayed in place, its twin written")
        << QStringList{"reef.stl=same", "reef.obj.importing=newtwin"} << reef << "reef.obj=newtwin reef.stl=same"
        << QStringList{twinNamed.arg("reef.obj.importing", "reef.obj")};
    // A porous zone taking a listed obstacle's name: stopped before its own
    // listing, the obstacle's files stay.
    QTest::newRow("replacing a listed surface, stopped before listing")
        << QStringList{"reef.stl=old", "reef.obj=oldtwin", "reef.stl.importing=new", "reef.obj.importing=newtwin"}
        << reef << "reef.obj=oldtwin reef.stl=old"
        << QStringList{removed.arg("reef.stl.importing"), removed.arg("reef.obj.importing")};
    QTest::newRow("the user's other files stay")
        << QStringList{"hull.stl=hull", "notes.txt=notes", "dune.stl.importing=half"} << QStringList{"hull.stl"}
        << "hull.stl=hull notes.txt=notes" << QStringList{removed.arg("dune.stl.importing")};
    // Named like a copy, but no import wrote it: the user's draft, listed or not.
    QTest::newRow("the user's own file of a temporary name stays")
        << QStringList{"mine:draft.stl.importing=draft", "mine:reef.stl.importing=mine", "dune.stl.importing=half"}
        << reef << "draft.stl.importing=draft reef.stl.importing=mine" << QStringList{removed.arg("dune.stl.importing")};
}

void tst_StlImport::interruptedImportsSettled()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, listed);
    QFETCH(QString, after);
    QFETCH(QStringList, logged);
    QTemporaryDir dir;
    QByteArray record;
    for (QString file : files) {
        const bool mine = file.startsWith("mine:");
        file.remove(QRegularExpression("^mine:"));
        const QString name = file.section('=', 0, 0);
        QVERIFY(writeBytes(dir.filePath(name), file.section('=', 1).toLatin1()));
        if (!mine && name.endsWith(StlImport::TemporarySuffix))
            record += name.toUtf8() + '\n';
    }
    if (!record.isEmpty())
        QVERIFY(writeBytes(dir.filePath(StlImport::RecordName), record));
    QStringList done;
    QCOMPARE(StlImport::settleInterrupted(dir.path(), listed, &done), QStringList());
    QCOMPARE(folderState(dir.path()), after);
    QCOMPARE(done.join('\n'), logged.join('\n').replace("<f>", dir.path()));
}

// The temporary name is taken by a file no import recorded: the import stops
// before it writes anything, naming the file, which stays as it is.
void tst_StlImport::usersFileOfTheTemporaryNameIsNeverWrittenOver()
{
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("reef.stl"));
    const QString triSurface = dir.filePath(QStringLiteral("triSurface"));
    QVERIFY(writeBytes(chosen, square(2)));
    QVERIFY(writeBytes(triSurface + "/reef.stl.importing", "my draft"));
    StlImport import(chosen, triSurface);
    QVERIFY(import.read());
    QVERIFY(!import.stage());
    QCOMPARE(import.error(), triSurface + "/reef.stl.importing is in the way: this program did not write it, so it "
                                          "stays. Rename or remove it, then import the surface again.");
    import.abandon();
    QCOMPARE(folderState(triSurface), QStringLiteral("reef.stl.importing=my draft"));
}

void tst_StlImport::fullDiskNamedWithItsRoom_data()
{
    QTest::addColumn<bool>("smallDisk"); // else a limit on the file size
    QTest::addColumn<QString>("room");   // how the disk is named, after "the disk holding <triSurface>"

    QTest::newRow("a disk that fills during the copy") << true << " is full \\([^)]+ free\\)";
    QTest::newRow("a file that may grow no larger")
        << false << " \\(a file may grow no larger there, or a quota is reached\\)";
}

// A surface of 2 MB copied onto a disk of 1 MB, or under a limit of 256 kB
// on a file's size: the import fails naming the disk and its room, and
// leaves nothing in triSurface.
void tst_StlImport::fullDiskNamedWithItsRoom()
{
    QFETCH(bool, smallDisk);
    QFETCH(QString, room);
    QTemporaryDir dir;
    std::unique_ptr<SmallDisk> disk;
    QString root = dir.path();
    if (smallDisk) {
        disk = std::make_unique<SmallDisk>(1 << 20);
        if (!disk->isMounted())
            QSKIP("a small file system of the test's own cannot be mounted here");
        root = disk->path();
    }
    const QString chosen = dir.filePath(QStringLiteral("mine/reef.stl"));
    const QString triSurface = root + QStringLiteral("/case/constant/triSurface");
    QVERIFY(writeBytes(chosen, strip(20000)));
    QVERIFY(QDir().mkpath(triSurface));
    StlImport import(chosen, triSurface);
    QVERIFY(import.read());
    bool staged = true;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (!smallDisk)
            limit = std::make_unique<FileSizeLimit>(256 << 10);
        staged = import.stage();
    }
    QVERIFY(!staged);
    const QString said = import.error();
    const QRegularExpression expected(QStringLiteral("^") + QRegularExpression::escape(chosen + " could not be copied into " + triSurface + ": ")
                                      + QStringLiteral("(?!Unknown error).+; (the disk holding |[0-9.]+ (bytes|[KMGT]B) are free on the disk holding )")
                                      + QRegularExpression::escape(triSurface) + room + QStringLiteral("$"));
    QVERIFY2(expected.match(said).hasMatch(), qPrintable(said));
    QCOMPARE(folderState(triSurface), QString());
}

QTEST_GUILESS_MAIN(tst_StlImport)
#include "tst_StlImport.moc"
