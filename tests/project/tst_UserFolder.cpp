// Where the user's lists live, and the recent list an earlier build kept
// beside the program.

#include "GoldenFile.h"
#include "UserFolder.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

class tst_UserFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsInTheConfigurationFolder();
    void recentListBesideTheProgram_data();
    void recentListBesideTheProgram();

private:
    // A fresh temporary folder for each test function, made in init and dropped in cleanup so that
    // its removal follows that function's verdict.
    std::unique_ptr<QTemporaryDir> dir;
    QByteArray config;
};

void tst_UserFolder::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // A null value means the variable was unset, and cleanup then unsets it again instead of
    // setting it empty.
    config = qgetenv("XDG_CONFIG_HOME");
    // Every test function sees its own empty configuration folder, so UserFolder's paths are
    // checked under this temporary folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir->filePath(QStringLiteral("config"))));
}

void tst_UserFolder::cleanup()
{
    if (config.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config);
    // Must come before reset: destroying the folder removes it unless auto-removal was turned off
    // here.
    dir->setAutoRemove(!QTest::currentTestFailed());
    dir.reset();
}

void tst_UserFolder::listsInTheConfigurationFolder()
{
    const QString lists = dir->filePath(QStringLiteral("config/tidlox"));
    QCOMPARE(UserFolder::path(), lists);
    QCOMPARE(UserFolder::recentProjectsFile(), lists + QStringLiteral("/recentProject.dat"));
    QCOMPARE(UserFolder::consentFile(), lists + QStringLiteral("/confirmedPrograms.dat"));
    // Asking for the paths does not create the folder; only make does.
    QVERIFY(!QFileInfo::exists(lists));
    QVERIFY(UserFolder::make());
    QVERIFY(QFileInfo(lists).isDir());
}

void tst_UserFolder::recentListBesideTheProgram_data()
{
    QTest::addColumn<QString>("beside"); // the list beside the program; empty: none
    QTest::addColumn<bool>("ownedByAnother");
    QTest::addColumn<QString>("own"); // the user's list before; empty: none
    QTest::addColumn<QString>("ownAfter");

    QTest::newRow("this user's list is carried") << "/a/a.foam\n/b/b.foam\n" << false << "" << "/a/a.foam\n/b/b.foam\n";
    QTest::newRow("the user's own list stays") << "/a/a.foam\n" << false << "/c/c.foam\n" << "/c/c.foam\n";
    QTest::newRow("another user's list is not read") << "/a/a.foam\n" << true << "" << "";
    QTest::newRow("no list beside the program") << "" << false << "" << "";
}

// A single-user build's list carries over once; a shared program's folder
// holds another user's list, which is neither read nor written.
void tst_UserFolder::recentListBesideTheProgram()
{
    QFETCH(QString, beside);
    QFETCH(bool, ownedByAnother);
    QFETCH(QString, own);
    QFETCH(QString, ownAfter);
    // Only the row whose list belongs to another user needs root; the other rows run as any user.
    if (ownedByAnother && ::geteuid() != 0)
        QSKIP("giving a file to another user needs root");

    const QString program = dir->filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(program));
    const QString besideFile = program + QStringLiteral("/recentProject.dat");
    if (!beside.isEmpty())
        QVERIFY(GoldenFile::write(besideFile, beside));
    if (ownedByAnother)
        QCOMPARE(::chown(QFile::encodeName(besideFile).constData(), 4242, 4242), 0);
    if (!own.isEmpty()) {
        QVERIFY(UserFolder::make());
        QVERIFY(GoldenFile::write(UserFolder::recentProjectsFile(), own));
    }

    // True only when the user had no list and one was carried over: in the first row own is empty
    // and ownAfter is not, so true; in the second own is set, so false; in the last two ownAfter
    // is empty, so false.
    QCOMPARE(UserFolder::adoptRecentListBeside(program), own.isEmpty() && !ownAfter.isEmpty());
    QCOMPARE(GoldenFile::read(UserFolder::recentProjectsFile()), ownAfter);
    // In every row the list beside the program is left exactly as it was written.
    QCOMPARE(GoldenFile::read(besideFile), beside);
    // Read once: later it is the user's list that counts.
    QVERIFY(!UserFolder::adoptRecentListBeside(program));
}

QTEST_GUILESS_MAIN(tst_UserFolder)
#include "tst_UserFolder.moc"
