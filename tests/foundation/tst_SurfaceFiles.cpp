// What goes with a surface the user removes: only the copy and the OBJ twin
// this program wrote, as it wrote them. A twin the user changed stays and is
// named; a pipe where the twin or the record stands is refused, not waited
// on (the suite would hang).
#include "BoxStl.h"
#include "HostileFiles.h"
#include "STLParser.h"
#include "SurfaceFiles.h"
#include "SurfaceTwin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_SurfaceFiles : public QObject
{
    Q_OBJECT

private slots:
    void remove_data();
    void remove();
    void hostileRecordIsNeverWrittenThrough_data();
    void hostileRecordIsNeverWrittenThrough();
    void writesStayInTheProject();
};

void tst_SurfaceFiles::remove_data()
{
    QTest::addColumn<QString>("change"); // what happens to the files after they were written
    QTest::addColumn<QStringList>("left"); // in triSurface afterwards
    QTest::addColumn<QString>("kept"); // the lines saying what stays

    const QString twinStays = QStringLiteral(
        "constant/triSurface/reef.obj stays: this program did not write it, or it was changed since");
    const QString stlStays = QStringLiteral("constant/triSurface/reef.stl stays: this program did not write it (it "
                                            "was there before its import, or was changed since)");
    QTest::newRow("both as written") << "" << QStringList() << "";
    // Its first line is still this program's: only the record tells.
    QTest::newRow("lines appended to the twin") << "append to twin" << QStringList({".tidlox-copies", "reef.obj"})
                                                << twinStays;
    QTest::newRow("a twin no record names") << "forget twin" << QStringList("reef.obj") << twinStays;
    QTest::newRow("a named pipe named like the twin")
        << "twin pipe" << QStringList({".tidlox-copies", "reef.obj"}) << twinStays;
    QTest::newRow("the record a named pipe")
        << "record pipe" << QStringList({".tidlox-copies", "reef.obj", "reef.stl"}) << stlStays + '\n' + twinStays;
}

void tst_SurfaceFiles::remove()
{
    QFETCH(QString, change);
    QFETCH(QStringList, left);
    QFETCH(QString, kept);
    QTemporaryDir project;
    const QString folder = project.filePath(QStringLiteral("constant/triSurface"));
    QVERIFY(QDir().mkpath(folder));
    const QString stl = QDir(folder).filePath(QStringLiteral("reef.stl"));
    const QString twin = QDir(folder).filePath(QStringLiteral("reef.obj"));
    QVERIFY(HostileFiles::writeFile(stl, boxStl(1, 1, 0, 2, 2, 1).toUtf8()));
    QVERIFY(SurfaceFiles::recordCopy(folder, QStringLiteral("reef.stl")));
    QVERIFY(SurfaceTwin::writeWhenMissing(STLParser().loadSTLFile(stl), folder, QStringLiteral("reef.stl")));
    QVERIFY(SurfaceTwin::isOwn(twin));

    const QString record = QDir(folder).filePath(SurfaceFiles::RecordName);
    if (change == QLatin1String("append to twin")) {
        QFile file(twin);
        QVERIFY(file.open(QIODevice::Append));
        file.write("# my notes\nv 0 0 0\n");
    } else if (change == QLatin1String("forget twin")) {
        QVERIFY(HostileFiles::writeFile(record, "reef.stl\t1\t1\n"));
        QVERIFY(SurfaceFiles::recordCopy(folder, QStringLiteral("reef.stl")));
    } else if (change == QLatin1String("twin pipe")) {
        QVERIFY(QFile::remove(twin) && HostileFiles::makePipe(twin));
    } else if (change == QLatin1String("record pipe")) {
        QVERIFY(QFile::remove(record) && HostileFiles::makePipe(record));
    }

    const SurfaceFiles::Removal removal = SurfaceFiles(project.path(), folder).remove(QStringLiteral("reef.stl"));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
             left);
    QCOMPARE(removal.kept.join(QLatin1Char('\n')), kept);
    QCOMPARE(removal.failed, QStringList());
}

void tst_SurfaceFiles::hostileRecordIsNeverWrittenThrough_data()
{
    QTest::addColumn<int>("kind"); // in HostileFiles::kinds()
    const QList<HostileFiles::Kind> kinds = HostileFiles::kinds();
    for (int k = 0; k < kinds.size(); ++k)
        QTest::newRow(kinds.at(k).name) << k;
}

// The record is what makes a file this program's: one a received project
// holds in its place is never written, nor waited on, and trusts nothing.
void tst_SurfaceFiles::hostileRecordIsNeverWrittenThrough()
{
    QFETCH(int, kind);
    const HostileFiles::Kind hostile = HostileFiles::kinds().at(kind);
    QTemporaryDir project;
    const QString outside = HostileFiles::makeOutside(project.path());
    const QString folder = project.filePath(QStringLiteral("project/constant/triSurface"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(HostileFiles::writeFile(QDir(folder).filePath(QStringLiteral("reef.stl")), "solid\n"));
    QVERIFY(hostile.make(QDir(folder).filePath(SurfaceFiles::RecordName), outside));
    const QString before = HostileFiles::contents(outside);
    QVERIFY(!SurfaceFiles::recordCopy(folder, QStringLiteral("reef.stl")));
    QVERIFY(!SurfaceFiles::isRecorded(folder, QStringLiteral("reef.stl")));
    QCOMPARE(HostileFiles::contents(outside), before);
}

// A triSurface folder that leads out of the project is written nothing:
// neither a twin nor the record.
void tst_SurfaceFiles::writesStayInTheProject()
{
    QTemporaryDir dir;
    const QString outside = HostileFiles::makeOutside(dir.path());
    const QString project = dir.filePath(QStringLiteral("project"));
    QVERIFY(QDir().mkpath(project + QStringLiteral("/constant")));
    QVERIFY(QFile::link(outside, project + QStringLiteral("/constant/triSurface")));
    const QString folder = project + QStringLiteral("/constant/triSurface");
    QCOMPARE(SurfaceFiles::writeBound(folder), project);
    QVERIFY(HostileFiles::writeFile(QDir(outside).filePath(QStringLiteral("reef.stl")), boxStl(1, 1, 0, 2, 2, 1).toUtf8()));
    const QString before = HostileFiles::contents(outside);
    QString why;
    QVERIFY(!SurfaceTwin::writeWhenMissing(STLParser().loadSTLFile(folder + QStringLiteral("/reef.stl")), folder,
                                           QStringLiteral("reef.stl"), &why));
    QCOMPARE(why, QStringLiteral("leads out of the project, to ") + QFileInfo(outside).canonicalFilePath()
                      + QStringLiteral("/reef.obj"));
    QVERIFY(!SurfaceFiles::recordCopy(folder, QStringLiteral("reef.stl")));
    QCOMPARE(HostileFiles::contents(outside), before);
}

QTEST_GUILESS_MAIN(tst_SurfaceFiles)
#include "tst_SurfaceFiles.moc"
