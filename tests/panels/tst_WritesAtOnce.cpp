// Every operation of a page that writes its dictionary at once (Add, Copy,
// Remove, rename), done by clicks as a user does it: on a full disk (a file
// size limit) it must say which file failed and why, leave every file as it
// was and leave the page and the case-file objects as the files are; with
// room on the disk it writes the files as the goldens show.

#include "BoxStl.h"
#include "FileChooserRecorder.h"
#include "FileControlDict.h"
#include "FileFvSchemes.h"
#include "FileFvSolution.h"
#include "FilePorosityDict.h"
#include "FileSetFieldsDict.h"
#include "FileSizeLimit.h"
#include "FileSnappyHexMeshDict.h"
#include "GoldenFile.h"
#include "MainTIDLOXForm.h"
#include "Mesh.h"
#include "NumericalSetup.h"
#include "NumericalSetupKit.h"
#include "NumericsRows.h"
#include "PanelFixture.h"
#include "PreProcess.h"
#include "ProcessProject.h"
#include "SharedConstants.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

namespace {

const QString DataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/panels/WritesAtOnce/");
const QString NotSaved = QStringLiteral("The file has not been saved. ");
const QString ErrorBox = QStringLiteral("ERROR!! ");

// A project with a 2D flume's boundary file and the dictionaries every page
// edits already written, so each operation changes files that exist.
struct Flume
{
    bool make()
    {
        if (!f.createProject())
            return false;
        ProcessProject *p = f.project;
        const QList<ClassFileText *> written = {p->controlDict,   p->fvSchemes,      p->fvSolution,
                                                p->porosityDict,  p->setFieldsDict,  p->snappyHexMeshDict};
        for (ClassFileText *caseFile : written) {
            if (caseFile->createFile() != 0)
                return false;
        }
        return GoldenFile::write(f.path("constant/polyMesh/boundary"),
                                 NumericalSetupKit::boundaryText(NumericalSetupKit::flume2D()))
               && p->refreshBoundary().isEmpty();
    }

    // The page as its workflow row opens it.
    bool open(int page)
    {
        QLayout *layout = nullptr;
        if (page <= 2) {
            auto *mesh = f.makePanel<Mesh>();
            layout = page == 1 ? mesh->createForm_ImportGeometry(f.viewer) : mesh->createForm_Refinement(f.viewer);
        } else if (page <= 15) {
            auto *setup = f.makePanel<NumericalSetup>();
            layout = NumericalSetupKit::buildPage(setup, page, f);
        } else {
            auto *pre = f.makePanel<PreProcess>();
            switch (page) {
            case 21: layout = pre->createForm_PunProbes(f.viewer, f.ui->chkPrePunProbes); break;
            case 22: layout = pre->createForm_LineProbes(f.viewer, f.ui->chkPreLineProbes); break;
            case 23: layout = pre->createForm_Forces(f.ui->chkPreForces); break;
            default: layout = pre->createForm_Press(f.ui->chkPrePress); break;
            }
        }
        f.showPage(layout);
        this->page = page;
        return f.pageTree() || f.pageTable();
    }

    // What the page shows: the tree's dump, or the table's rows with their names.
    QString state() const { return f.pageTree() ? f.dumpPage() : f.tableRows().join(QLatin1Char('\n')); }

    // An STL box in triSurface, picked there in the file dialog: nothing is
    // copied, so the dictionaries are the first files the operation writes.
    bool pickSurface(const QString &name, double x0)
    {
        const QString path = f.path("constant/triSurface/" + name);
        if (!GoldenFile::write(path, boxStl(x0, 0.2, 0.1, x0 + 0.5, 0.8, 0.6)))
            return false;
        files.answer(path);
        return true;
    }
    bool add() { return f.clickRowButton(QStringLiteral("Add Row")); }
    bool copy() { return f.clickRowButton(QStringLiteral("Copy Row")); }
    bool remove() { return f.clickRowButton(QStringLiteral("Remove Row")); }
    // Picks the first entry the page's add list offers.
    bool pickOffered()
    {
        auto *offered = f.ui->widgetInputData->findChild<QComboBox *>(ObjectNames.cboAdd);
        return offered && offered->count() > 1 && f.pickPageCombo(ObjectNames.cboAdd, offered->itemText(1));
    }
    bool clickTopRow(int index) { return f.pageTree() && f.clickName(f.pageTree()->topLevelItem(index)); }
    bool marked() const
    {
        const QPushButton *buttons[] = {f.ui->btnImpGeo,      f.ui->btnRefinement,    f.ui->btnPorous,
                                        f.ui->btnFvSchemes,   f.ui->btnFvSolution,    f.ui->btnPrePunProbes,
                                        f.ui->btnPreLineProbes, f.ui->btnPreForces,   f.ui->btnPrePress};
        for (const QPushButton *button : buttons) {
            if (button->text().contains(KeySave))
                return true;
        }
        return false;
    }

    PanelFixture f{false};
    FileChooserRecorder files;
    int page = 0;
};

struct Operation {
    int page = 0;
    // Brings the page to the moment before the operation (entries to copy or remove).
    std::function<bool(Flume &)> before;
    // The operation, as the user does it.
    std::function<bool(Flume &)> act;
    // The files it writes, relative to the project folder.
    QStringList files;
};

bool nothing(Flume &)
{
    return true;
}

QString withoutColours(const QString &state)
{
    static const QRegularExpression colour(QStringLiteral(" \\| (green|red|white|-)(?= \\||$)"),
                                           QRegularExpression::MultilineOption);
    return QString(state).remove(colour);
}

QString goldenName(const QString &row, const QString &file)
{
    QString name = row + QLatin1Char('_') + QFileInfo(file).fileName();
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return DataDir + name + QStringLiteral(".expected");
}

// The file's bytes, or a mark that it is missing.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("(missing)");
}

} // namespace

Q_DECLARE_METATYPE(Operation)

class tst_WritesAtOnce : public QObject
{
    Q_OBJECT

private slots:
    void fullDiskLeavesFilesAndPages_data();
    void fullDiskLeavesFilesAndPages();
    void roomyDiskWritesTheFiles_data();
    void roomyDiskWritesTheFiles();
    void secondFileFailingTakesTheFirstBack();
};

void tst_WritesAtOnce::fullDiskLeavesFilesAndPages_data()
{
    QTest::addColumn<Operation>("operation");

    const QStringList control = {QStringLiteral("system/controlDict")};
    const auto probes = [](Flume &t) { return t.add() && t.add() && t.f.clickCell(0, 0); };
    const auto entries = [](Flume &t) {
        return t.f.pickPageCombo(ObjectNames.cboAdd, QStringLiteral("inlet")) && t.add() && t.add()
               && t.clickTopRow(0) && t.f.pickPageCombo(ObjectNames.cboAdd, QStringLiteral("outlet"));
    };
    const auto rename = [](Flume &t) { return t.f.typeValue(t.f.pageTree()->topLevelItem(0), QStringLiteral("left")); };
    const auto renamePress = [](Flume &t) {
        return t.f.typeValue(t.f.pageTree()->topLevelItem(0), QStringLiteral("pressLeft"));
    };
    for (int page : {21, 22}) {
        const QString word = page == 21 ? QStringLiteral("point probe") : QStringLiteral("line probe");
        QTest::newRow(qPrintable(word + " add")) << Operation{page, nothing, [](Flume &t) { return t.add(); }, control};
        QTest::newRow(qPrintable(word + " copy")) << Operation{page, probes, [](Flume &t) { return t.copy(); }, control};
        QTest::newRow(qPrintable(word + " remove"))
            << Operation{page, probes, [](Flume &t) { return t.remove(); }, control};
    }
    for (int page : {23, 24}) {
        const QString word = page == 23 ? QStringLiteral("forces") : QStringLiteral("pressure");
        QTest::newRow(qPrintable(word + " add"))
            << Operation{page, [](Flume &t) { return t.f.pickPageCombo(ObjectNames.cboAdd, QStringLiteral("inlet")); },
                         [](Flume &t) { return t.add(); }, control};
        QTest::newRow(qPrintable(word + " copy")) << Operation{page, entries, [](Flume &t) { return t.copy(); }, control};
        QTest::newRow(qPrintable(word + " remove"))
            << Operation{page, entries, [](Flume &t) { return t.remove(); }, control};
        QTest::newRow(qPrintable(word + " rename"))
            << Operation{page, entries, page == 23 ? std::function<bool(Flume &)>(rename) : renamePress, control};
    }

    const QStringList porous = {QStringLiteral("constant/porosityDict"), QStringLiteral("system/setFieldsDict")};
    QTest::newRow("porous zone add")
        << Operation{11, [](Flume &t) { return t.pickSurface(QStringLiteral("reef.stl"), 2); },
                     [](Flume &t) { return t.add(); }, porous};
    QTest::newRow("porous zone remove")
        << Operation{11,
                     [](Flume &t) {
                         return t.pickSurface(QStringLiteral("reef.stl"), 2) && t.add()
                                && t.pickSurface(QStringLiteral("dune.stl"), 4) && t.add() && t.clickTopRow(0);
                     },
                     [](Flume &t) { return t.remove(); }, {porous.last(), porous.first()}};

    const QStringList schemes = {QStringLiteral("system/fvSchemes")};
    QTest::newRow("divSchemes entry add")
        << Operation{14, [](Flume &t) { return t.f.clickName(QStringLiteral("divSchemes")) && t.pickOffered(); },
                     [](Flume &t) { return t.add(); }, schemes};
    // The add bar, Remove Row with it, shows while the divSchemes row is current:
    // removing there takes every entry, one write each.
    QTest::newRow("divSchemes entries remove")
        << Operation{14,
                     [](Flume &t) {
                         QTreeWidgetItem *div = t.f.pageTree()->topLevelItem(NumericsRows::DivSchemes);
                         return t.f.clickName(div) && t.pickOffered() && t.add() && t.f.clickName(div)
                                && t.pickOffered() && t.add() && t.f.clickName(div);
                     },
                     [](Flume &t) { return t.remove(); }, schemes};

    const QStringList solution = {QStringLiteral("system/fvSolution")};
    QTest::newRow("solver block add")
        << Operation{15, [](Flume &t) { return t.pickOffered(); }, [](Flume &t) { return t.add(); }, solution};
    QTest::newRow("solver block remove")
        << Operation{15,
                     [](Flume &t) { return t.pickOffered() && t.add() && t.clickTopRow(NumericsRows::FirstSolver); },
                     [](Flume &t) { return t.remove(); }, solution};

    const QStringList snappy = {QStringLiteral("system/snappyHexMeshDict")};
    QTest::newRow("surface import")
        << Operation{1, [](Flume &t) { return t.pickSurface(QStringLiteral("hull.stl"), 2); },
                     [](Flume &t) { return t.add(); }, snappy};
    QTest::newRow("surface remove")
        << Operation{1,
                     [](Flume &t) {
                         return t.pickSurface(QStringLiteral("hull.stl"), 2) && t.add() && t.clickTopRow(0);
                     },
                     [](Flume &t) { return t.remove(); }, snappy};
    QTest::newRow("refinement box add") << Operation{2, nothing, [](Flume &t) { return t.add(); }, snappy};
    QTest::newRow("refinement box copy")
        << Operation{2, [](Flume &t) { return t.add() && t.clickTopRow(0); }, [](Flume &t) { return t.copy(); },
                     snappy};
    QTest::newRow("refinement box remove")
        << Operation{2, [](Flume &t) { return t.add() && t.add() && t.clickTopRow(0); },
                     [](Flume &t) { return t.remove(); }, snappy};
}

// The fixture fails every write above 16 bytes, as a full disk does; the
// page is reopened afterwards, built from the objects, to show they went
// back too (a later Save would otherwise write what was said to fail).
void tst_WritesAtOnce::fullDiskLeavesFilesAndPages()
{
    QFETCH(Operation, operation);
    Flume t;
    QVERIFY(t.make());
    QVERIFY(t.open(operation.page));
    QVERIFY2(operation.before(t), qPrintable(t.state()));
    const QString pageBefore = t.state();
    const bool markedBefore = t.marked();
    QList<QByteArray> filesBefore;
    for (const QString &file : qAsConst(operation.files))
        filesBefore.append(bytesOf(t.f.path(file)));
    t.f.messages.clear();

    bool acted = false;
    {
        const FileSizeLimit limit(16);
        QVERIFY(limit.isActive());
        acted = operation.act(t);
    }
    QVERIFY(acted);

    const QStringList errors = t.f.messages.texts(MessageSink::Critical);
    const QString reason = operation.files.first() + QStringLiteral(": File too large");
    QVERIFY2(errors.contains(ErrorBox + NotSaved + t.f.path(reason)), qPrintable(errors.join('\n')));
    // The log pane names the file as the log does, from the project folder "~".
    QVERIFY(t.f.ui->txtBrowserLog->toPlainText().contains(NotSaved + QStringLiteral("~/") + reason));
    for (int i = 0; i < operation.files.size(); ++i)
        QVERIFY2(bytesOf(t.f.path(operation.files.at(i))) == filesBefore.at(i), qPrintable(operation.files.at(i)));
    // No surface twin is left short or empty.
    for (const QFileInfo &twin : QDir(t.f.path("constant/triSurface")).entryInfoList({QStringLiteral("*.obj")}))
        QVERIFY2(twin.size() > 0, qPrintable(twin.fileName()));
    COMPARE_TEXT(t.state(), pageBefore);
    QCOMPARE(t.marked(), markedBefore);

    // Rows just added show green against an empty entry; built anew they
    // compare with the file, so the colours are left out here.
    QVERIFY(t.open(operation.page));
    COMPARE_TEXT(withoutColours(t.state()), withoutColours(pageBefore));
}

void tst_WritesAtOnce::roomyDiskWritesTheFiles_data()
{
    fullDiskLeavesFilesAndPages_data();
}

// The same clicks with room on the disk: the files as the goldens hold them,
// no box, the page unmarked (the file already holds what it shows), except
// the pressure page, whose next row is checked again after a removal, and a
// new porous zone, whose porosityIndex field waits for Save.
void tst_WritesAtOnce::roomyDiskWritesTheFiles()
{
    QFETCH(Operation, operation);
    Flume t;
    QVERIFY(t.make());
    QVERIFY(t.open(operation.page));
    QVERIFY(operation.before(t));
    t.f.messages.clear();
    const bool markedBefore = t.marked();
    const QString pageBefore = t.state();
    QVERIFY(operation.act(t));
    QVERIFY2(t.f.messages.boxes.isEmpty(), qPrintable(t.f.messages.texts().join('\n')));
    QVERIFY(t.state() != pageBefore);
    const QByteArray tag = QTest::currentDataTag();
    QCOMPARE(t.marked(), markedBefore || tag == "pressure remove" || tag == "porous zone add");
    for (const QString &file : qAsConst(operation.files))
        COMPARE_GOLDEN_FILE(t.f.read(file), goldenName(QString::fromLatin1(QTest::currentDataTag()), file));
}

// A porous zone lives in two files. When the second cannot be written, the
// zone already written into the first is taken out of it again.
void tst_WritesAtOnce::secondFileFailingTakesTheFirstBack()
{
    // The sizes the two files reach with one zone more, measured on a twin project.
    qint64 porosityGrown = 0;
    qint64 regionsGrown = 0;
    {
        Flume measured;
        QVERIFY(measured.make());
        QVERIFY(measured.open(11));
        QVERIFY(measured.pickSurface(QStringLiteral("reef.stl"), 2));
        QVERIFY(measured.add());
        porosityGrown = QFileInfo(measured.f.path("constant/porosityDict")).size();
        regionsGrown = QFileInfo(measured.f.path("system/setFieldsDict")).size();
    }
    QVERIFY(porosityGrown < regionsGrown);

    Flume t;
    QVERIFY(t.make());
    QVERIFY(t.open(11));
    QVERIFY(t.pickSurface(QStringLiteral("reef.stl"), 2));
    // The surface's twin is there already: only the two dictionaries are written.
    QVERIFY(GoldenFile::write(t.f.path("constant/triSurface/reef.obj"), QStringLiteral("# Created using TIDlox\n")));
    const QByteArray regions = bytesOf(t.f.path("system/setFieldsDict"));
    const QString pageBefore = t.state();
    {
        const FileSizeLimit limit(porosityGrown);
        QVERIFY(t.add());
    }
    const QStringList errors = t.f.messages.texts(MessageSink::Critical);
    QCOMPARE(errors,
             QStringList{ErrorBox + NotSaved + t.f.path("system/setFieldsDict") + QStringLiteral(": File too large")});
    QCOMPARE(bytesOf(t.f.path("system/setFieldsDict")), regions);
    // porosityDict was written with the zone and rewritten without it.
    FilePorosityDict onDisk(t.f.folder);
    QCOMPARE(onDisk.load(), 0);
    QCOMPARE(onDisk.lstPorosityDict().size(), 0);
    QCOMPARE(t.f.project->porosityDict->lstPorosityDict().size(), 0);
    COMPARE_TEXT(t.state(), pageBefore);
    QVERIFY(!t.marked());
}

QTEST_MAIN(tst_WritesAtOnce)
#include "tst_WritesAtOnce.moc"
