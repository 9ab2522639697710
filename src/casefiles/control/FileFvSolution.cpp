/*
 * Reads, holds and writes system/fvSolution: the PIMPLE controls and a map of solver blocks keyed
 * 0 .. n-1 in file and page order. load() reads the header, then takeValues() fills the PIMPLE
 * fields and rebuilds the map from a DictionaryReading, with one record layout for alpha blocks,
 * one for the cellDisplacement group and one for ordinary fields. Adding and deleting blocks
 * changes the map first, then either writes the whole file from createString_FileDefault() while
 * the file is missing, or edits the line list m_lines and writes it; each write goes through
 * settle() with a checkpoint taken before the change. On the page, checkValues() stores the
 * current row's value into the held record, and save_FvSolution() copies the green rows into the
 * file's entries and then reads the file back.
 */
#include "FileFvSolution.h"

#include "EntryValues.h"

#include "NumericsRows.h"
#include "SharedConstants.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTreeWidget>

namespace {

const QString BraceOpen = QStringLiteral("{");
const QString BraceClose = QStringLiteral("}");
const QString BlockIndent = QStringLiteral("    ");
const QString KeyIndent = QStringLiteral("        ");
const QString KeyGap = QStringLiteral("  ");
const QString FinalSuffix = QStringLiteral("Final");
// Padded keys are left-justified to this width so values line up, e.g. "solver" gets ten spaces
// before its value.
const int PaddedKeyWidth = 16;
// Lower bound for every numeric row checked on the page.
const double RangeMin = 0;
// Solvers named here read a smoother instead of a preconditioner.
const QString Gamg = QStringLiteral("GAMG");
const QString SmoothSolver = QStringLiteral("smoothSolver");

// A quoted block name is a pattern OpenFOAM matches whole against a field's name.
bool patternAnswers(const QString &block, const QString &field)
{
    // Needs a quote at each end and at least two characters, so a lone quote is not taken as an
    // empty pattern.
    if (block.size() < 2 || !block.startsWith(QLatin1Char('"')) || !block.endsWith(QLatin1Char('"')))
        return false;
    // Anchored, so the whole field name must match: "alpha.water.*" answers "alpha.water", but
    // "U.*" does not answer "kU".
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(block.mid(1, block.size() - 2)));
    // An invalid pattern answers no field.
    return pattern.isValid() && pattern.match(field).hasMatch();
}

QString unquoted(const QString &block)
{
    // Removes every quote, not only the outer pair, and only when the name starts with one.
    return block.startsWith(QLatin1Char('"')) ? QString(block).remove(QLatin1Char('"')) : block;
}

} // namespace

FileFvSolution::FileFvSolution(const QString &projectDir, QObject *parent)
    : ClassFile(parent)
{
    setFile(projectDir, NameFolder.system, QStringLiteral("fvSolution"), ClassName.dictionary, HeaderLocation::Folder);
    // Starts from the defaults, which the default file text uses until a load replaces them.
    setInit();
}

void FileFvSolution::setInit()
{
    m_header = defaultHeader();
    momentumPredictor = BoolValues.no;
    nCorrectors = 2;
    nNonOrthogonalCorrectors = 0;
    solvers.clear();
}

PIMPLEProperties FileFvSolution::getPIMPLE() const
{
    PIMPLEProperties pimple;
    pimple.momentumPredictor = momentumPredictor;
    pimple.nCorrectors = nCorrectors;
    pimple.nNonOrthogonalCorrectors = nNonOrthogonalCorrectors;
    return pimple;
}

// --- kinds and look-ups -------------------------------------------------------

bool FileFvSolution::takesSmoother(const QString &solver)
{
    return solver == Gamg || solver == SmoothSolver;
}

QString FileFvSolution::secondSetting(const TypeFvSolution &record)
{
    // GAMG and smoothSolver report their smoother, every other solver its preconditioner.
    return takesSmoother(record.solver) ? record.smoother : record.preconditioner;
}

QString &FileFvSolution::secondSetting(TypeFvSolution &record)
{
    // Returns a reference so the page checks can write into whichever member the current solver
    // uses.
    return takesSmoother(record.solver) ? record.smoother : record.preconditioner;
}

bool FileFvSolution::isAlphaBlock(const QString &block)
{
    // interFoam reads its alpha.water controls from the block that answers
    // that name, plain or a pattern ("alpha.water.*").
    const QString water = QStringLiteral("alpha.water");
    // Example: "alpha.water" and "\"alpha.water.*\"" are alpha blocks; "\"(U|alpha.water)\""
    // matches but fails the prefix test, since its unquoted name starts with "(".
    return unquoted(block).startsWith(QLatin1String("alpha")) && (block == water || patternAnswers(block, water));
}

bool FileFvSolution::isCellDisplacementGroup(const QString &block) const
{
    return block == TypeNamesSolvers.cellDisplacementAll;
}

bool FileFvSolution::isAsymmetricField(const QString &block) const
{
    QString field = block;
    // "UFinal" is judged as "U", so a Final twin gets the same solver kind as its field.
    if (field.endsWith(FinalSuffix))
        field.chop(FinalSuffix.size());
    const QStringList asymmetric = {TypeNamesSolvers.u, TypeNamesSolvers.k, TypeNamesSolvers.epsilon,
                                    TypeNamesSolvers.omega};
    return asymmetric.contains(field);
}

bool FileFvSolution::exists_TypeNames_Solver(const QString &field) const
{
    return fieldNames.contains(field);
}

bool FileFvSolution::exists_Item_Solver(const QString &block) const
{
    // Compares exact block names, quotes included, so "\"U.*\"" does not count as a block named U.
    for (const auto &entry : solvers)
        if (entry.first == block)
            return true;
    return false;
}

int FileFvSolution::indexOfFvSolution(const QString &field) const
{
    // The name as the page shows it, then as OpenFOAM looks a field up: the
    // name itself, else the last pattern that matches it.
    for (auto it = solvers.cbegin(); it != solvers.cend(); ++it) {
        if (it.value().first == field)
            return it.key();
    }
    for (auto it = solvers.cbegin(); it != solvers.cend(); ++it) {
        if (unquoted(it.value().first) == field)
            return it.key();
    }
    // Walks from the highest key down, so the last matching pattern wins: with "\"(U|k)\"" at key
    // 2 and "\"U.*\"" at key 5, U gives 5.
    for (auto it = solvers.cend(); it != solvers.cbegin();) {
        --it;
        if (patternAnswers(it.value().first, field))
            return it.key();
    }
    return -1;
}

TypeFvSolution FileFvSolution::getTypeFvSolution(const QString &field) const
{
    const int key = indexOfFvSolution(field);
    // A field nothing answers gets a default-constructed record.
    if (key < 0)
        return TypeFvSolution();
    return solvers.value(key).second;
}

// --- text ------------------------------------------------------------------

QString FileFvSolution::keyLine(const QString &key, const QString &value, bool padded) const
{
    // Padded keys fill to the fixed width; unpadded keys get a two-space gap, as in the alpha and
    // cellDisplacement blocks.
    const QString written = padded ? key.leftJustified(PaddedKeyWidth, QLatin1Char(' ')) : key + KeyGap;
    return KeyIndent + written + value + EndLine;
}

QString FileFvSolution::createString_Solver_Item(const QPair<QString, TypeFvSolution> &entry) const
{
    const QString &block = entry.first;
    const TypeFvSolution &record = entry.second;
    // A nameless entry writes nothing, so it never leaves an empty block in the text.
    if (block.isEmpty())
        return QString();

    QString body;
    if (isAlphaBlock(block)) {
        body += keyLine(keys.nAlphaCorr, QString::number(record.nAlphaCorr), false);
        body += keyLine(keys.cAlpha, QString::number(record.cAlpha), false);
        body += keyLine(keys.nAlphaSubCycles, QString::number(record.nAlphaSubCycles), false);
        // Written as 1 or 0; load_FvSolution reads both this and true or false.
        body += keyLine(keys.alphaOuterCorrectors, QString::number(record.alphaOuterCorrectors ? 1 : 0), false);
    } else if (isCellDisplacementGroup(block)) {
        const QString cache = record.cacheAgglomeration ? BoolValues.trueText : BoolValues.falseText;
        body += keyLine(keys.solver, record.solver, false);
        body += keyLine(keys.tolerance, MyFile::numberText(record.tolerance), false);
        body += keyLine(keys.relTol, MyFile::numberText(record.relTol), false);
        body += keyLine(keys.smoother, record.smoother, false);
        body += keyLine(keys.cacheAgglomeration, cache, false);
        body += keyLine(keys.nCellsInCoarsestLevel, QString::number(record.nCellsInCoarsestLevel), false);
        body += keyLine(keys.agglomerator, record.agglomerator, false);
        body += keyLine(keys.mergeLevels, QString::number(record.mergeLevels), false);
    } else {
        body += keyLine(keys.solver, record.solver, true);
        const QString second = secondSetting(record);
        if (!second.isEmpty()) // diagonal takes neither
            body += keyLine(takesSmoother(record.solver) ? keys.smoother : keys.preconditioner, second, true);
        body += keyLine(keys.tolerance, MyFile::numberText(record.tolerance), true);
        body += keyLine(keys.relTol, MyFile::numberText(record.relTol), true);
    }
    // Block name on its own line, then the body between braces, each indented four spaces.
    return BlockIndent + block + Separator.newLine + BlockIndent + BraceOpen + Separator.newLine + body
           + BlockIndent + BraceClose + Separator.newLine;
}

QString FileFvSolution::createString_Solvers() const
{
    QString text;
    for (const auto &entry : solvers) // QMap iterates in ascending key order
        text += createString_Solver_Item(entry);
    return text;
}

QString FileFvSolution::createString_FileDefault() const
{
    // PIMPLE lines are never padded: key, two spaces, value.
    const auto pimpleLine = [](const QString &key, const QString &value) {
        return KeyIndent + key + KeyGap + value + EndLine;
    };
    // The PIMPLE block comes first, then the solvers block holding every block of the map.
    QString text = TypeNamesSolvers.pimple + Separator.newLine + BraceOpen + Separator.newLine;
    text += pimpleLine(keys.momentumPredictor, momentumPredictor);
    text += pimpleLine(keys.nCorrectors, QString::number(nCorrectors));
    text += pimpleLine(keys.nNonOrthogonalCorrectors, QString::number(nNonOrthogonalCorrectors));
    text += BraceClose + Separator.newLine;
    text += keys.solvers + Separator.newLine + BraceOpen + Separator.newLine;
    text += createString_Solvers();
    text += BraceClose + Separator.newLine;
    return text;
}

// --- files -----------------------------------------------------------------

namespace {

using Entry = DictionaryReading::Entry;

QString wordOf(const Entry &e)
{
    QString word;
    // A one-token entry gives that word; anything else gives the entry's whole value text.
    return e.single(word) ? word : e.value();
}

double numberOf(const Entry &e)
{
    double value = 0;
    // A missing or non-numeric entry reads as 0.
    return e.number(value) ? value : 0.0;
}

int integerOf(const Entry &e)
{
    bool ok = false;
    // Only a single token that parses as an integer counts; "2 3" or "two" reads as 0.
    const int value = e.tokens.size() == 1 ? e.tokens.first().toInt(&ok) : 0;
    return ok ? value : 0;
}

} // namespace

int FileFvSolution::load()
{
    const int header = loadHeader(true);
    // A missing file or bad header returns its status at once and keeps the values held.
    if (header != 0)
        return header;
    return takeValues(reading());
}

int FileFvSolution::takeValues(const DictionaryReading &read)
{
    const QString &pimple = TypeNamesSolvers.pimple;
    // Without a PIMPLE block these three fields keep the values they had, from setInit() or an
    // earlier load.
    if (read.entry({pimple}).isBlock) {
        momentumPredictor = wordOf(read.lookup({pimple, keys.momentumPredictor}));
        nCorrectors = integerOf(read.lookup({pimple, keys.nCorrectors}));
        nNonOrthogonalCorrectors = integerOf(read.lookup({pimple, keys.nNonOrthogonalCorrectors}));
    }

    // Checked before clearing, so a file without a solvers block leaves the held map untouched.
    if (!read.entry({keys.solvers}).isBlock)
        return -1;
    solvers.clear();
    int key = 0;
    // Plain entries inside solvers are skipped; only blocks take a key, so the keys stay without
    // gaps.
    for (const Entry &block : read.entries({keys.solvers})) {
        if (block.isBlock)
            load_FvSolution(read, block.key, key);
    }
    // A file that ends inside "solvers" keeps the blocks read up to there.
    return read.blockClose({keys.solvers}) < 0 ? -1 : 0;
}

void FileFvSolution::load_FvSolution(const DictionaryReading &read, const QString &block, int &key)
{
    TypeFvSolution record;
    // As the solver looks them up: a pattern key answers for a key not given itself.
    const auto value = [&read, &block, this](const QString &valueKey) {
        return EntryValues::find(read, {keys.solvers, block, valueKey});
    };
    if (isAlphaBlock(block)) {
        record.nAlphaCorr = integerOf(value(keys.nAlphaCorr));
        record.cAlpha = integerOf(value(keys.cAlpha));
        record.nAlphaSubCycles = integerOf(value(keys.nAlphaSubCycles));
        // The default text writes 0 or 1, the page writes true or false.
        const QString outer = wordOf(value(keys.alphaOuterCorrectors));
        // "1" or any value switchValue() accepts sets it; "0", an empty value or anything else
        // leaves it off.
        record.alphaOuterCorrectors = outer == QLatin1String("1") || MyFile::switchValue(outer);
    } else if (isCellDisplacementGroup(block)) {
        record.solver = wordOf(value(keys.solver));
        record.smoother = wordOf(value(keys.smoother));
        record.agglomerator = wordOf(value(keys.agglomerator));
        record.tolerance = numberOf(value(keys.tolerance));
        record.relTol = numberOf(value(keys.relTol));
        record.nCellsInCoarsestLevel = integerOf(value(keys.nCellsInCoarsestLevel));
        record.mergeLevels = integerOf(value(keys.mergeLevels));
        record.cacheAgglomeration = MyFile::switchValue(wordOf(value(keys.cacheAgglomeration)));
    } else {
        load_FvSolution_Type(read, block, record);
    }
    // The counter is shared by reference over the blocks of one load, giving keys 0, 1, 2 ... in
    // file order.
    solvers.insert(key, qMakePair(block, record));
    ++key;
}

void FileFvSolution::load_FvSolution_Type(const DictionaryReading &read, const QString &block,
                                          TypeFvSolution &record) const
{
    // As the solver looks them up: a pattern key answers for a key not given itself.
    const auto value = [&read, &block, this](const QString &valueKey) {
        return EntryValues::find(read, {keys.solvers, block, valueKey});
    };
    record.solver = wordOf(value(keys.solver));
    // Each setting stays under its own key, so a full write gives the solver what it was given.
    // A preconditioner with settings of its own is a block that names it;
    // the solver's log lines carry that name.
    const Entry preconditioner = value(keys.preconditioner);
    // For "preconditioner { preconditioner GAMG; ... }" the inner name is taken; a plain entry is
    // read as a word.
    record.preconditioner = preconditioner.isBlock
                                ? wordOf(EntryValues::find(read, {keys.solvers, block, keys.preconditioner, keys.preconditioner}))
                                : wordOf(preconditioner);
    record.smoother = wordOf(value(keys.smoother));
    record.tolerance = numberOf(value(keys.tolerance));
    record.relTol = numberOf(value(keys.relTol));
}

// --- adding and deleting blocks ------------------------------------------------

TypeFvSolution FileFvSolution::defaultSettings(const QString &block, bool &finalTwin) const
{
    TypeFvSolution record;
    // Only ordinary fields can get a Final twin; alpha and cellDisplacement blocks never do.
    finalTwin = false;
    if (isAlphaBlock(block)) {
        record.nAlphaCorr = 1;
        record.cAlpha = 1;
        record.nAlphaSubCycles = 3;
    } else if (isCellDisplacementGroup(block)) {
        record.solver = GAMG;
        record.tolerance = 1e-05;
        record.smoother = GaussSeidel;
        record.nCellsInCoarsestLevel = 10;
        record.agglomerator = faceAreaPair;
        record.mergeLevels = 1;
    } else {
        // PCG solves symmetric matrices only; the toolbox stops on PCG for a
        // field with a convection term.
        const bool asymmetric = isAsymmetricField(block);
        // Example: "UFinal" and "k" get PBiCG with DILU, "p_rgh" gets PCG with DIC.
        record.solver = asymmetric ? PBiCG : PCG;
        record.preconditioner = asymmetric ? DILU : DIC;
        record.tolerance = 1e-06;
        // nuTilda and R get no Final twin; every other ordinary field does.
        finalTwin = block != TypeNamesSolvers.nuTilda && block != TypeNamesSolvers.r;
    }
    return record;
}

TypeFvSolution FileFvSolution::new_Solver(QTreeWidget *page, const QString &block, bool &finalTwin, int *status)
{
    // The page asks before it adds the row, so its row count minus one is the
    // next position; taking it from the map keeps the keys gap-free and never
    // overwrites a live block even when the page and the map disagree.
    Q_UNUSED(page)
    const TypeFvSolution record = defaultSettings(block, finalTwin);
    const QPair<QString, TypeFvSolution> entry(block, record);
    const auto before = checkpoint(solvers);
    // Keyed by the map's size, the next free key, e.g. 7 when keys 0 .. 6 are held.
    solvers.insert(solvers.size(), entry);
    if (isUnwritten()) {
        // While the file is missing the whole file is written, the new block included; the result
        // goes out through status.
        setStatus(status, settle(createFile(), solvers, before));
        return record;
    }
    // The block's text is inserted before the solvers block's closing brace and the line list
    // written.
    file.insertFields(m_lines, createString_Solver_Item(entry), keys.solvers, BraceClose);
    setStatus(status, settle(writeLines(), solvers, before));
    return record;
}

void FileFvSolution::addUnwrittenBlocks(const QStringList &blocks)
{
    if (!isUnwritten())
        return;
    // In memory only: each block and, when its defaults call for one, its Final twin are added
    // unless already held by exact name.
    for (const QString &block : blocks) {
        bool finalTwin = false;
        const TypeFvSolution record = defaultSettings(block, finalTwin);
        QStringList names = {block};
        if (finalTwin)
            names.append(block + FinalSuffix);
        for (const QString &name : qAsConst(names)) {
            if (!exists_Item_Solver(name))
                solvers.insert(solvers.size(), qMakePair(name, record));
        }
    }
}

QStringList FileFvSolution::missingSolvers(const QStringList &fields) const
{
    // Uses the page and solver look-up, so a pattern block counts: with "\"U.*\"" held, neither U
    // nor UFinal is missing.
    const auto answered = [this](const QString &name) { return indexOfFvSolution(name) >= 0; };
    QStringList missing;
    for (const QString &field : fields) {
        bool finalTwin = false;
        // Called only for the Final-twin flag; the record is dropped.
        defaultSettings(field, finalTwin);
        for (const QString &name : finalTwin ? QStringList{field, field + FinalSuffix} : QStringList{field})
            if (!answered(name))
                missing.append(name);
    }
    return missing;
}

int FileFvSolution::addBlocks(const QStringList &names)
{
    const auto before = checkpoint(solvers);
    // Taken once, so every name in one call is handled the same way.
    const bool written = !isUnwritten();
    for (const QString &name : names) {
        bool finalTwin = false;
        // "pFinal" takes the defaults of "p"; the twin flag is ignored since names already lists
        // each twin wanted.
        const QString field = name.endsWith(FinalSuffix) ? name.chopped(FinalSuffix.size()) : name;
        const QPair<QString, TypeFvSolution> entry(name, defaultSettings(field, finalTwin));
        solvers.insert(solvers.size(), entry);
        if (written)
            file.insertFields(m_lines, createString_Solver_Item(entry), keys.solvers, BraceClose);
    }
    // With no file yet only the map changes and 0 is returned.
    return written ? settle(writeLines(), solvers, before) : 0;
}

void FileFvSolution::removeSolverEntries(const QString &block)
{
    // Re-keys the survivors 0 .. n-1: with p at 0, pFinal at 1 and U at 2, deleting p leaves U at
    // 0.
    SolverMap kept;
    for (const auto &entry : qAsConst(solvers))
        if (entry.first != block && entry.first != block + FinalSuffix)
            kept.insert(kept.size(), entry);
    solvers = kept;
}

int FileFvSolution::delete_Solver_Item(const QString &block)
{
    const auto before = checkpoint(solvers);
    // The map follows the page's rows: new blocks are keyed by position.
    removeSolverEntries(block);
    // While the file is missing it is written whole, so its first write cannot bring the block
    // back.
    if (isUnwritten())
        return settle(createFile(), solvers, before);
    // Without a solvers line there is no text to edit and 0 is returned.
    const int start = file.indexOfValue(m_lines, keys.solvers, 0, QString());
    if (start < 0)
        return 0;
    // Both the block and its Final twin are removed from the text, each searched from the solvers
    // line.
    const bool removed = file.deleteFunction(m_lines, block, start, BraceOpen, BraceClose);
    const bool removedFinal = file.deleteFunction(m_lines, block + FinalSuffix, start, BraceOpen, BraceClose);
    // Neither block found in the text: nothing is written.
    if (!removed && !removedFinal)
        return 0;
    return settle(writeLines(), solvers, before);
}

// --- the fvSolution page --------------------------------------------------------

void FileFvSolution::renameKeyOnSolverChange(const QString &block, const QString &solver)
{
    // The setting keeps its value under the key the new solver reads.
    const DictionaryReading read = reading();
    // Counts only a plain entry the block holds itself, not one it would take from a pattern or a
    // sub-block.
    const auto own = [&](const QString &key) {
        const Entry e = read.entry({keys.solvers, block, key});
        return e.writable() && !e.isBlock;
    };
    const QString wanted = takesSmoother(solver) ? keys.smoother : keys.preconditioner;
    const QString other = takesSmoother(solver) ? keys.preconditioner : keys.smoother;
    // Example: switching PCG to GAMG in a block holding "preconditioner DIC" renames that entry to
    // "smoother", keeping DIC.
    if (!own(wanted) && own(other))
        renameEntry({keys.solvers, block, other}, wanted);
}

void FileFvSolution::save_Solver_Item(QTreeWidgetItem *item, const QString &block)
{
    if (!item)
        return;
    // Children are found by their fixed NumericsRows position; QTreeWidgetItem::child gives null
    // past the last child.
    const auto row = [item](int index) { return item->child(index); };
    const auto path = [this, &block](const QString &key) { return QStringList{keys.solvers, block, key}; };

    if (isAlphaBlock(block)) {
        saveRowChk(row(NumericsRows::AlphaOuterCorrectors), path(keys.alphaOuterCorrectors), BoolValues.trueText,
                   BoolValues.falseText);
        saveRow(row(NumericsRows::CAlpha), path(keys.cAlpha));
        saveRow(row(NumericsRows::NAlphaCorr), path(keys.nAlphaCorr));
        saveRow(row(NumericsRows::NAlphaSubCycles), path(keys.nAlphaSubCycles));
        return;
    }
    if (isCellDisplacementGroup(block)) {
        saveRowCbo(row(NumericsRows::CdSolver), path(keys.solver));
        saveRowCbo(row(NumericsRows::CdSmoother), path(keys.smoother));
        saveRow(row(NumericsRows::CdTolerance), path(keys.tolerance));
        saveRow(row(NumericsRows::CdRelTol), path(keys.relTol));
        saveRowChk(row(NumericsRows::CdCacheAgglomeration), path(keys.cacheAgglomeration), BoolValues.trueText,
                   BoolValues.falseText);
        saveRow(row(NumericsRows::CdNCellsInCoarsestLevel), path(keys.nCellsInCoarsestLevel));
        saveRowCbo(row(NumericsRows::CdAgglomerator), path(keys.agglomerator));
        saveRow(row(NumericsRows::CdMergeLevels), path(keys.mergeLevels));
        return;
    }
    QTreeWidgetItem *solverRow = row(NumericsRows::Solver);
    QTreeWidgetItem *secondRow = row(NumericsRows::Preconditioner);
    saveRowCbo(solverRow, path(keys.solver));
    // The second row goes under the key its row is named by, which follows
    // the solver shown; an unchanged solver row changes no key: its combo
    // box cannot show every solver a file may name (smoothSolver).
    if (secondRow) {
        // By default the key is the row's own label.
        QString secondKey = secondRow->text(DataTree.name);
        // Only an accepted solver row on an editable second row moves the key; otherwise the label
        // stands.
        if (solverRow && treeEditor.isGreen(solverRow)
            && !isReadOnlyRow(secondRow)) {
            const QString solver = treeEditor.getValueCbo(solverRow, DataTree.value);
            renameKeyOnSolverChange(block, solver);
            secondKey = takesSmoother(solver) ? keys.smoother : keys.preconditioner;
        }
        saveRowCbo(secondRow, path(secondKey));
    }
    saveRow(row(NumericsRows::Tolerance), path(keys.tolerance));
    saveRow(row(NumericsRows::RelTol), path(keys.relTol));
}

int FileFvSolution::save_FvSolution(QTreeWidget *page)
{
    // A missing file is written whole from the values held, accepted edits included.
    if (!page || isUnwritten())
        return save();
    // Top-level row 0 is always the PIMPLE block.
    if (QTreeWidgetItem *pimple = page->topLevelItem(0)) {
        const QString &block = TypeNamesSolvers.pimple;
        saveRowCbo(pimple->child(NumericsRows::MomentumPredictor), {block, keys.momentumPredictor});
        saveRow(pimple->child(NumericsRows::NCorrectors), {block, keys.nCorrectors});
        saveRow(pimple->child(NumericsRows::NNonOrthogonalCorrectors), {block, keys.nNonOrthogonalCorrectors});
    }
    // Rows from 1 on are solver blocks; a row whose name the map lacks by exact name is skipped.
    for (int i = 1; i < page->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = page->topLevelItem(i);
        const QString block = item->text(DataTree.name);
        if (exists_Item_Solver(block))
            save_Solver_Item(item, block);
    }
    // Writes every entry collected by the saveRow calls above in one go.
    const int written = saveRows();
    // A block that copies the one just saved ("p_rghFinal { $p_rgh; }")
    // holds what the file gives it now.
    if (written == 0)
        takeValues(reading());
    return written;
}

bool FileFvSolution::checkSolverRow(QTreeWidgetItem *row, int rowIndex, TypeFvSolution &record)
{
    // The block name comes from the row's top-level item.
    const QString block = treeEditor.getTopLevelItem(row)->text(DataTree.name);
    // An empty list is passed to every combo-box check below.
    const QStringList accepted;
    if (isAlphaBlock(block)) {
        switch (rowIndex) {
        case NumericsRows::AlphaOuterCorrectors: return treeEditor.checkValuesChk(row, record.alphaOuterCorrectors);
        case NumericsRows::CAlpha: return treeEditor.checkValues(row, record.cAlpha, RangeMin, rangeLimit);
        case NumericsRows::NAlphaCorr: return treeEditor.checkValues(row, record.nAlphaCorr, RangeMin, rangeLimit);
        case NumericsRows::NAlphaSubCycles:
            return treeEditor.checkValues(row, record.nAlphaSubCycles, RangeMin, rangeLimit);
        default: return false;
        }
    }
    if (isCellDisplacementGroup(block)) {
        switch (rowIndex) {
        case NumericsRows::CdSolver: return treeEditor.checkValuesCbo(row, record.solver, accepted);
        case NumericsRows::CdSmoother: return treeEditor.checkValuesCbo(row, record.smoother, accepted);
        case NumericsRows::CdTolerance: return treeEditor.checkValues(row, record.tolerance, RangeMin, rangeLimit);
        case NumericsRows::CdRelTol: return treeEditor.checkValues(row, record.relTol, RangeMin, rangeLimit);
        case NumericsRows::CdCacheAgglomeration: return treeEditor.checkValuesChk(row, record.cacheAgglomeration);
        case NumericsRows::CdNCellsInCoarsestLevel:
            return treeEditor.checkValues(row, record.nCellsInCoarsestLevel, RangeMin, rangeLimit);
        case NumericsRows::CdAgglomerator: return treeEditor.checkValuesCbo(row, record.agglomerator, accepted);
        case NumericsRows::CdMergeLevels: return treeEditor.checkValues(row, record.mergeLevels, RangeMin, rangeLimit);
        default: return false;
        }
    }
    switch (rowIndex) {
    case NumericsRows::Solver: {
        const bool rejected = treeEditor.checkValuesCbo(row, record.solver, accepted);
        // The page picks the preconditioner or smoother that suits the new solver.
        QTreeWidgetItem *second = row->parent()->child(NumericsRows::Preconditioner);
        if (second)
            treeEditor.checkValuesCbo(second, secondSetting(record), accepted);
        return rejected;
    }
    // Writes into the smoother or the preconditioner, as the held solver decides.
    case NumericsRows::Preconditioner: return treeEditor.checkValuesCbo(row, secondSetting(record), accepted);
    case NumericsRows::Tolerance: return treeEditor.checkValues(row, record.tolerance, RangeMin, rangeLimit);
    case NumericsRows::RelTol: return treeEditor.checkValues(row, record.relTol, RangeMin, rangeLimit);
    default: return false;
    }
}

bool FileFvSolution::checkValues(QTreeWidget *page)
{
    if (!page || !page->currentItem())
        return false;
    QTreeWidgetItem *row = page->currentItem();
    QTreeWidgetItem *top = treeEditor.getTopLevelItem(row);
    // A block or PIMPLE row itself carries no value to check.
    if (row == top)
        return false;
    const int rowIndex = top->indexOfChild(row);

    if (page->indexOfTopLevelItem(top) == 0) {
        switch (rowIndex) {
        case NumericsRows::MomentumPredictor: return treeEditor.checkValuesCbo(row, momentumPredictor, QStringList());
        case NumericsRows::NCorrectors: return treeEditor.checkValues(row, nCorrectors, RangeMin, rangeLimit);
        case NumericsRows::NNonOrthogonalCorrectors:
            return treeEditor.checkValues(row, nNonOrthogonalCorrectors, RangeMin, rangeLimit);
        default: return false;
        }
    }

    // Found as the solver would find it, patterns included; a name nothing answers stores nothing.
    const int key = indexOfFvSolution(top->text(DataTree.name));
    if (key < 0)
        return false;
    // The record is edited in place through the map's reference, so save() and the text builders
    // see the change.
    return checkSolverRow(row, rowIndex, solvers[key].second);
}
