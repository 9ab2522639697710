// The lists that belong to a user, by windows as two users open them: the
// programs a user confirmed and the recent projects. The windows open real
// projects (the 3D view draws), so the suite runs with GL.
#include "MainTIDLOX.h"
#include "MainTIDLOXTestAccess.h"
#include "MessageRecorder.h"
#include "ProcessProject.h"
#include "ProgramStarterRecorder.h"

#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

namespace {

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class tst_MainTIDLOXUserLists : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsBelongToTheUser();

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MessageRecorder> messages;
};

void tst_MainTIDLOXUserLists::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    messages = std::make_unique<MessageRecorder>();
}

void tst_MainTIDLOXUserLists::cleanup()
{
    dir->setAutoRemove(!QTest::currentTestFailed());
    messages.reset();
    dir.reset();
}

// One program run by two users (two HOME folders, no XDG_CONFIG_HOME): the
// ParaView program confirmed by the first is asked for again for the second,
// and not again for the first when she comes back (her answer is kept, hers
// only); each recent list holds only its user's project, and nothing is
// written beside the program (its folder is writable here, where the lists
// once went).
void tst_MainTIDLOXUserLists::listsBelongToTheUser()
{
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", home);
        if (config.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", config);
    });
    qunsetenv("XDG_CONFIG_HOME");
    const QDir program(QCoreApplication::applicationDirPath());
    const QStringList besideProgram = program.entryList(QDir::Files);
    ProgramStarterRecorder starter;
    const QString paraview = QStringLiteral("/usr/bin/true");
    const QString question = QStringLiteral("This project starts the program\n/usr/bin/true\nas ParaView, and it has "
                                            "not been chosen on this computer. Start it?");
    QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("cases"))));

    struct Visit {
        QString user;
        bool asked;
    };
    for (const Visit &visit : {Visit{QStringLiteral("ana"), true}, Visit{QStringLiteral("ben"), true},
                               Visit{QStringLiteral("ana"), false}}) {
        QVERIFY(QDir().mkpath(dir->filePath(visit.user)));
        qputenv("HOME", QFile::encodeName(dir->filePath(visit.user)));
        const QString folder = dir->filePath(QStringLiteral("cases/flume_") + visit.user);
        if (!QFileInfo::exists(folder)) {
            ProcessProject made(folder);
            QCOMPARE(made.createProject(), 1);
            made.loadBinParaview(paraview, true);
        }
        messages->clear();
        const auto window = MainTIDLOXTestAccess::makeWindow(QString(), folder + QStringLiteral("/flume_")
                                                                              + visit.user + QStringLiteral(".foam"));
        QVERIFY(window);
        QVERIFY2(MainTIDLOXTestAccess::project(*window), qPrintable(messages->texts().join(QLatin1Char('\n'))));
        messages->clear();
        if (visit.asked)
            messages->answers << true;
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnParaview")), Qt::LeftButton);
        QCOMPARE(messages->texts(), visit.asked ? QStringList(question) : QStringList());
    }
    QCOMPARE(starter.starts().size(), 3);

    for (const QString &user : {QStringLiteral("ana"), QStringLiteral("ben")}) {
        const QString lists = dir->filePath(user + QStringLiteral("/.config/tidlox/"));
        const QString other = user == QLatin1String("ana") ? QStringLiteral("ben") : QStringLiteral("ana");
        const QString recentList = readText(lists + QStringLiteral("recentProject.dat"));
        QVERIFY2(recentList.contains(QStringLiteral("/flume_") + user + QStringLiteral(".foam\n")),
                 qPrintable(recentList));
        QVERIFY2(!recentList.contains(QStringLiteral("flume_") + other), qPrintable(recentList));
        QCOMPARE(readText(lists + QStringLiteral("confirmedPrograms.dat")), "paraview=" + paraview + "\n");
    }
    QCOMPARE(program.entryList(QDir::Files), besideProgram);
}

QTEST_MAIN(tst_MainTIDLOXUserLists)
#include "tst_MainTIDLOXUserLists.moc"
