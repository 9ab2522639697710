// The build tool that draws the collection's pictures: the same bytes on
// every run, exactly the bytes compiled into the program, and a refusal when
// the collection file and the drawings disagree.

#include "ResourceGenerator.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // Returns an empty array when the file cannot be opened, which the callers treat as a failure.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool runGenerator(const QString &outputDir)
{
    QProcess tool;
    // The tool gets the collection's qrc file and the folder to write into.
    tool.start(QStringLiteral(TIDLOX_RESOURCEGEN), {QStringLiteral(TIDLOX_COLLECTION_QRC), outputDir});
    // A tool that runs past 120 seconds, crashes or exits non-zero counts as failed, and its error
    // output is printed to help find the cause.
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        qWarning() << tool.readAllStandardError();
        return false;
    }
    return true;
}

QStringList filesBelow(const QString &dir)
{
    QStringList files;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(dir.size() + 1);
    // Sorted paths relative to dir, so two runs' listings compare as lists.
    files.sort();
    return files;
}

bool writeQrc(const QString &path, const QStringList &files)
{
    // A minimal collection file with the prefix "/", so an entry "Resources/x.png" stands for
    // ":/Resources/x.png".
    QByteArray text = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const QString &file : files)
        text += "<file>" + file.toUtf8() + "</file>\n";
    text += "</qresource>\n</RCC>\n";
    QFile qrc(path);
    // Succeeds only if the whole text was written.
    return qrc.open(QIODevice::WriteOnly) && qrc.write(text) == text.size();
}

} // namespace

class tst_ResourceGenerator : public QObject
{
    Q_OBJECT

private slots:
    void runsGiveTheCompiledBytes();
    void refusesCollectionOutOfStep_data();
    void refusesCollectionOutOfStep();
};

void tst_ResourceGenerator::runsGiveTheCompiledBytes()
{
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(runGenerator(first.path()));
    QVERIFY(runGenerator(second.path()));

    const QStringList files = filesBelow(first.path());
    // The tool writes the 75 pictures; the two meshes are not among its output.
    QCOMPARE(files.size(), 75);
    QCOMPARE(filesBelow(second.path()), files);
    for (const QString &file : files) {
        const QByteArray bytes = readAll(first.filePath(file));
        QVERIFY2(!bytes.isEmpty(), qPrintable(file));
        QVERIFY2(readAll(second.filePath(file)) == bytes, qPrintable(file + QStringLiteral(" differs between runs")));
        // The output's relative paths match the collection's paths, so ":/" plus the same path
        // reads the compiled copy.
        QVERIFY2(readAll(QStringLiteral(":/") + file) == bytes,
                 qPrintable(file + QStringLiteral(" differs from the compiled collection")));
    }
}

void tst_ResourceGenerator::refusesCollectionOutOfStep_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("reason");
    // The listing comes from the compiled collection itself, so each row is the real list with a
    // single change.
    QStringList all = filesBelow(QStringLiteral(":/Resources")).filter(QStringLiteral(".png"));
    for (QString &file : all)
        file.prepend(QStringLiteral("Resources/"));
    QTest::newRow("a listed picture has no drawing")
        << (QStringList(all) << QStringLiteral("Resources/sunset.png")) << "lists Resources/sunset.png, which has no drawing";
    QStringList withoutDiagram = all;
    withoutDiagram.removeAll(QStringLiteral("Resources/Img/LeMehaute.png"));
    QTest::newRow("a drawing is not listed") << withoutDiagram << "does not list Img/LeMehaute.png";
}

void tst_ResourceGenerator::refusesCollectionOutOfStep()
{
    QFETCH(QStringList, listed);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString qrc = dir.filePath(QStringLiteral("tidlox.qrc"));
    QVERIFY(writeQrc(qrc, listed));
    const QString error = ResourceGenerator::generate(qrc, dir.filePath(QStringLiteral("out")));
    // Only the reason has to appear in the error, which may say more around it.
    QVERIFY2(error.contains(reason), qPrintable(error));
}

QTEST_MAIN(tst_ResourceGenerator)
#include "tst_ResourceGenerator.moc"
