// Every page row that names the dictionary entry it shows, on every interFoam
// tutorial, held against what foamDictionary reads for that entry: the row
// shows the same value, or it is read only (or says the file lacks the
// entry) and says why. A row showing what OpenFOAM does not read is a fault.
// The pages are built as the panels build them, from a project opened read
// only and copies of its files read from disk.
#include "EntryRows.h"
#include "FoamExpanded.h"
#include "MessageRecorder.h"
#include "MyFile.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "TutorialPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

const QString InterFoam = TutorialPages::Examples + QStringLiteral("/multiphase/interFoam");

/// The value a row shows, as text: a combo box's choice, a check box as "on" or "off".
QString shownValue(const QTreeWidgetItem *row, bool &isSwitch)
{
    isSwitch = false;
    QWidget *cell = row->treeWidget()->itemWidget(const_cast<QTreeWidgetItem *>(row), DataTree.value);
    if (!cell)
        return row->text(DataTree.value);
    // A box may sit in a container that centres it.
    auto *combo = qobject_cast<QComboBox *>(cell);
    if (!combo)
        combo = cell->findChild<QComboBox *>();
    if (combo)
        return combo->currentText();
    auto *check = qobject_cast<QCheckBox *>(cell);
    if (!check)
        check = cell->findChild<QCheckBox *>();
    if (check) {
        isSwitch = true;
        return check->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    }
    QStringList parts;
    for (QLineEdit *edit : cell->findChildren<QLineEdit *>())
        parts.append(edit->text());
    return QStringLiteral("(") + parts.join(QLatin1Char(' ')) + QStringLiteral(")");
}

/// Whether a row's value is the one OpenFOAM prints. A switch compares by
/// its state ("yes" and "1" are "on"); writeCompression's own words are switch words
/// too; a number row of a "uniform x" entry compares with x.
bool sameAsPrinted(const QString &shown, bool isSwitch, const QString &printed)
{
    bool known = false;
    bool printedOn = MyFile::switchValue(printed, &known);
    if (printed == QLatin1String("compressed") || printed == QLatin1String("uncompressed")) {
        known = true;
        printedOn = printed == QLatin1String("compressed");
    }
    // A switch row takes 1 and 0 as OpenFOAM does (blockMesh's scale 1 is "on").
    if (isSwitch && (printed == QLatin1String("1") || printed == QLatin1String("0"))) {
        known = true;
        printedOn = printed == QLatin1String("1");
    }
    if (isSwitch || shown == QLatin1String("compressed") || shown == QLatin1String("uncompressed")) {
        bool shownKnown = false;
        const bool shownOn = shown == QLatin1String("compressed") || MyFile::switchValue(shown, &shownKnown);
        return known && shownOn == printedOn;
    }
    if (known && !shown.isEmpty()) {
        bool shownKnown = false;
        const bool shownOn = MyFile::switchValue(shown, &shownKnown);
        if (shownKnown)
            return shownOn == printedOn;
    }
    // A row of a "uniform x" entry shows x, a number or a vector.
    if (printed.startsWith(QLatin1String("uniform ")))
        return FoamExpanded::sameValue(shown, printed.mid(8));
    return FoamExpanded::sameValue(shown, printed);
}

/// Whether a row shows a value of its own: numbers only ("0", "(0 0 0)") or
/// one plain word ("zeroGradient"), never a reason's text ("$internalField").
bool showsValue(const QString &shown)
{
    if (!shown.isEmpty() && !shown.contains(QLatin1Char(' ')) && !shown.startsWith(QLatin1Char('$'))
        && !shown.startsWith(QLatin1Char('#')))
        return true;
    QString text = shown;
    text.replace(QLatin1Char('('), QLatin1Char(' ')).replace(QLatin1Char(')'), QLatin1Char(' '));
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return !words.isEmpty() && std::all_of(words.begin(), words.end(), [](const QString &word) {
        bool ok = false;
        word.toDouble(&ok);
        return ok;
    });
}

struct Counts
{
    int equal = 0;
    int readOnly = 0;
    int unequal = 0;
    int unnamed = 0;
    int hidden = 0;
    Counts &operator+=(const Counts &other)
    {
        equal += other.equal;
        readOnly += other.readOnly;
        unequal += other.unequal;
        unnamed += other.unnamed;
        hidden += other.hidden;
        return *this;
    }
};

bool hiddenRow(const QTreeWidgetItem *row)
{
    for (const QTreeWidgetItem *at = row; at; at = at->parent()) {
        if (at->isHidden())
            return true;
    }
    return false;
}

} // namespace

class tst_PageBuildersOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void rowsShowWhatOpenFoamReads_data();
    void rowsShowWhatOpenFoamReads();

private:
    QTemporaryDir work;
    QStringList tutorials;
    QMap<QString, QString> expandedTexts; // case folder + "|" + file -> foamDictionary's text
    QMap<QString, QString> expandErrors;  // the same for the files it refuses: why
    Counts total;
    QElapsedTimer clock;
};

void tst_PageBuildersOpenFoam::initTestCase()
{
    if (!QFileInfo(InterFoam).isDir())
        QSKIP("Debian's openfoam-examples is not installed: its tutorials are what this suite reads.");
    clock.start();
    for (const char *group : {"laminar", "RAS"}) {
        QDirIterator it(InterFoam + QLatin1Char('/') + QLatin1String(group), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QLatin1String("/system/controlDict")) || path.endsWith(QLatin1String("/system/controlDict.gz")))
                tutorials.append(QDir(InterFoam).relativeFilePath(path.section(QLatin1Char('/'), 0, -3)));
        }
    }
    tutorials.sort();
    QVERIFY(tutorials.size() > 30);

    QList<QPair<QString, QString>> files;
    for (const QString &tutorial : qAsConst(tutorials)) {
        const QString folder = work.filePath(tutorial);
        QVERIFY(TutorialPages::copyAsProject(QDir(InterFoam).filePath(tutorial), folder));
        for (const char *file : {"system/controlDict", "system/fvSolution", "system/fvSchemes", "system/setFieldsDict",
                                 "0.orig/k", "0.orig/epsilon", "0.orig/omega", "0.orig/nut", "0.orig/U",
                                 "0.orig/p_rgh", "0.orig/alpha.water", "0.orig/pointDisplacement",
                                 "0.orig/porosityIndex", "constant/transportProperties", "constant/g",
                                 "constant/dynamicMeshDict", "system/blockMeshDict", "system/extrudeMeshDict"}) {
            if (QFileInfo::exists(QDir(folder).filePath(QLatin1String(file))))
                files.append({folder, QLatin1String(file)});
        }
    }
    QStringList errors;
    const QStringList texts = FoamExpanded::expandAll(files, &errors);
    QCOMPARE(texts.size(), files.size());
    for (int i = 0; i < files.size(); ++i) {
        const QString key = files.at(i).first + QLatin1Char('|') + files.at(i).second;
        if (texts.at(i).isNull())
            expandErrors.insert(key, errors.at(i));
        else
            expandedTexts.insert(key, texts.at(i));
    }
    qInfo("%d tutorials, %d files expanded by foamDictionary in %lld s", int(tutorials.size()), int(files.size()),
          clock.elapsed() / 1000);
}

void tst_PageBuildersOpenFoam::cleanupTestCase()
{
    qInfo("all tutorials: %d rows equal, %d read only or absent with the reason, %d unequal "
          "(%d rows name no entry, %d hidden); %lld s",
          total.equal, total.readOnly, total.unequal, total.unnamed, total.hidden, clock.elapsed() / 1000);
}

void tst_PageBuildersOpenFoam::rowsShowWhatOpenFoamReads_data()
{
    QTest::addColumn<QString>("tutorial");
    for (const QString &tutorial : qAsConst(tutorials))
        QTest::newRow(qPrintable(tutorial)) << tutorial;
}

void tst_PageBuildersOpenFoam::rowsShowWhatOpenFoamReads()
{
    QFETCH(QString, tutorial);
    const QString folder = work.filePath(tutorial);
    MessageRecorder messages;
    ProcessProject project(folder);
    project.setReadOnly(true);
    QString failed;
    if (project.loadProject(failed) != 0)
        QSKIP(qPrintable(QStringLiteral("the project does not open: ") + project.loadError()));

    Counts counts;
    QStringList unequal;
    for (const TutorialPages::Page &page : TutorialPages::build(project)) {
        for (QTreeWidgetItemIterator it(page.tree.get()); *it; ++it) {
            const QTreeWidgetItem *row = *it;
            const QStringList entry = row->data(DataTree.name, EntryRows::EntryRole).toStringList();
            if (entry.isEmpty()) {
                ++counts.unnamed;
                continue;
            }
            if (hiddenRow(row)) {
                ++counts.hidden;
                continue;
            }
            const QString file = entry.first();
            const QStringList path = entry.mid(1);
            const QString where = QStringLiteral("%1 page, %2: %3").arg(page.name, file, path.join(QLatin1Char('/')));
            if (!QFileInfo::exists(QDir(folder).filePath(file))) {
                // No file: the page shows what its first write will hold.
                ++counts.unnamed;
                continue;
            }
            const QString key = folder + QLatin1Char('|') + file;
            const bool reason = !row->data(DataTree.name, EntryRows::ReadOnlyRole).toString().isEmpty()
                                || !row->data(DataTree.name, EntryRows::NoteRole).toString().isEmpty();
            if (!expandedTexts.contains(key)) {
                // OpenFOAM refuses the file here (as root it compiles no #calc code).
                (reason ? counts.readOnly : counts.unequal) += 1;
                if (!reason)
                    unequal.append(where + QStringLiteral(": foamDictionary refuses the file: ")
                                   + expandErrors.value(key));
                continue;
            }
            const FoamExpanded::Dictionary read = FoamExpanded::Dictionary::parse(expandedTexts.value(key));
            bool isSwitch = false;
            const QString shown = shownValue(row, isSwitch);
            // A row showing one word of the value compares with that word as printed.
            const QVariant word = row->data(DataTree.name, EntryRows::WordRole);
            const QString printed = word.isValid() ? read.value(path).split(QLatin1Char(' ')).value(word.toInt())
                                                   : read.value(path);
            if (read.has(path) && sameAsPrinted(shown, isSwitch, printed)) {
                ++counts.equal;
                continue;
            }
            // A reason covers a row that cannot show the value (a check box
            // cannot show a factor), not one that shows another value in its place.
            if (reason && !(read.has(path) && read.value(path) != QLatin1String("{") && !isSwitch && showsValue(shown))) {
                ++counts.readOnly;
                continue;
            }
            ++counts.unequal;
            unequal.append(where + QStringLiteral(": the row shows \"%1\", OpenFOAM reads %2")
                                       .arg(shown, read.has(path) ? QLatin1Char('"') + printed + QLatin1Char('"')
                                                                  : QStringLiteral("no such entry")));
        }
    }
    total += counts;
    qInfo("%s: %d equal, %d read only or absent with the reason, %d unequal", qPrintable(tutorial), counts.equal,
          counts.readOnly, counts.unequal);
    QVERIFY2(unequal.isEmpty(), qPrintable(unequal.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_PageBuildersOpenFoam)
#include "tst_PageBuildersOpenFoam.moc"
