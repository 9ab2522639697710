// Removing an entry of a project folder: whatever stands there goes, a link
// as the link alone, and nothing a link leads to outside the project changes.

#include "CaseEntry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Each value is one thing standing at the removed path before removal: Nothing leaves the path
// absent, and the three link kinds make the path itself a symbolic link.
enum class Kind { Nothing, File, Folder, LinkToFolder, LinkToFile, DanglingLink };

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every entry below \a root with its bytes or where it leads.
QStringList tree(const QString &root)
{
    QStringList entries;
    // Without the FollowSymlinks flag the iterator lists a link but does not descend through it,
    // so a link inside the project never pulls the outside files into the project's listing.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        QString line = QDir(root).relativeFilePath(entry.filePath());
        // The link test comes first because isFile follows a link: a link to precious.txt would
        // otherwise be listed with the outside bytes and look like a plain file.
        if (entry.isSymLink()) {
            line += QStringLiteral(" -> ") + entry.symLinkTarget();
        } else if (entry.isFile()) {
            QFile file(entry.filePath());
            line += QStringLiteral(": ") + (file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : "?");
        }
        entries.append(line);
    }
    // Sorting makes the comparisons independent of the order the file system returns entries in.
    entries.sort();
    return entries;
}

} // namespace

// Registering Kind lets QTest::addColumn and QFETCH carry it as row data.
Q_DECLARE_METATYPE(Kind)

class tst_CaseEntry : public QObject
{
    Q_OBJECT

private slots:
    void removesTheEntryAndNothingItLeadsTo_data();
    void removesTheEntryAndNothingItLeadsTo();
};

void tst_CaseEntry::removesTheEntryAndNothingItLeadsTo_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("nothing there") << Kind::Nothing;
    QTest::newRow("a file") << Kind::File;
    QTest::newRow("a folder holding links out") << Kind::Folder;
    QTest::newRow("a link to a folder outside") << Kind::LinkToFolder;
    QTest::newRow("a link to a file outside") << Kind::LinkToFile;
    QTest::newRow("a link leading nowhere") << Kind::DanglingLink;
}

void tst_CaseEntry::removesTheEntryAndNothingItLeadsTo()
{
    QFETCH(Kind, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString outside = dir.filePath(QStringLiteral("outside"));
    QVERIFY(write(outside + QStringLiteral("/precious.txt"), "mine\n"));
    QVERIFY(write(outside + QStringLiteral("/sub/thesis.tex"), "chapter\n"));
    const QString project = dir.filePath(QStringLiteral("project"));
    QVERIFY(write(project + QStringLiteral("/notes.txt"), "the user's\n"));
    const QString path = project + QStringLiteral("/1e9");

    QString target;
    switch (kind) {
    case Kind::Nothing:
        break;
    case Kind::File:
        QVERIFY(write(path, "a field\n"));
        break;
    // Besides a plain file, the folder holds links to the outside folder and to an outside file,
    // so a removal that followed links would change outside's listing.
    case Kind::Folder:
        QVERIFY(write(path + QStringLiteral("/U"), "a field\n"));
        QVERIFY(QFile::link(outside, path + QStringLiteral("/uniform")));
        QVERIFY(QFile::link(outside + QStringLiteral("/precious.txt"), path + QStringLiteral("/p")));
        break;
    case Kind::LinkToFolder:
        target = outside;
        break;
    case Kind::LinkToFile:
        target = outside + QStringLiteral("/precious.txt");
        break;
    case Kind::DanglingLink:
        // The link points at a name under dir that is never created.
        target = dir.filePath(QStringLiteral("gone"));
        break;
    }
    // Only the three link rows set target, so for the others the expected linkTarget is an empty
    // string.
    if (!target.isEmpty())
        QVERIFY(QFile::link(target, path));
    const QStringList outsideBefore = tree(outside);
    QStringList restOfProject = tree(project);
    // Every listed entry of the removed path starts with "1e9", so after dropping them only
    // notes.txt remains as the project's expected listing.
    restOfProject.erase(std::remove_if(restOfProject.begin(), restOfProject.end(),
                                      [](const QString &entry) { return entry.startsWith(QLatin1String("1e9")); }),
                       restOfProject.end());

    const CaseEntry::Removal removal = CaseEntry::remove(path);

    // The "nothing there" row also expects removed to be true: an absent entry counts as removed.
    QVERIFY2(removal.removed, qPrintable(removal.error));
    QCOMPARE(removal.error, QString());
    QCOMPARE(removal.linkTarget, target);
    QVERIFY(!CaseEntry::exists(path));
    QCOMPARE(tree(project), restOfProject);
    QCOMPARE(tree(outside), outsideBefore);
}

QTEST_GUILESS_MAIN(tst_CaseEntry)

#include "tst_CaseEntry.moc"
