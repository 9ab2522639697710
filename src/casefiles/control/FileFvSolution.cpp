#include "FileFvSolution.h"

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
const int PaddedKeyWidth = 16;
const double RangeMin = 0;
const QString Gamg = QStringLiteral("GAMG");
const QString SmoothSolver = QStringLiteral("smoothSolver");

// OpenFOAM reads a quoted block name as a pattern, so "(U|k|epsilon).*"
// answers epsilon although its last part, split at "|", reads "epsilon.*".
bool patternAnswers(QString block, const QString &field)
{
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(block.remove(QLatin1Char('"'))));
    return pattern.isValid() && pattern.match(field).hasMatch();
}

} // namespace

FileFvSolution::FileFvSolution(const QString &projectDir, QObject *parent)
    : ClassFile(parent)
{
    setFile(projectDir, NameFolder.system, QStringLiteral("fvSolution"), ClassName.dictionary, HeaderLocation::Folder);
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
    return takesSmoother(record.solver) ? record.smoother : record.preconditioner;
}

QString &FileFvSolution::secondSetting(TypeFvSolution &record)
{
    return takesSmoother(record.solver) ? record.smoother : record.preconditioner;
}

bool FileFvSolution::isAlphaBlock(const QString &block) const
{
    return block == TypeNamesSolvers.alphaWaterAll;
}

bool FileFvSolution::isCellDisplacementGroup(const QString &block) const
{
    return block == TypeNamesSolvers.cellDisplacementAll;
}

bool FileFvSolution::isAsymmetricField(const QString &block) const
{
    QString field = block;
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
    for (const auto &entry : solvers)
        if (entry.first == block)
            return true;
    return false;
}

int FileFvSolution::indexOfFvSolution(const QString &field) const
{
    int found = -1;
    for (auto it = solvers.cbegin(); it != solvers.cend(); ++it) {
        const QString &block = it.value().first;
        if (block == field)
            return it.key();
        if (!block.contains(QLatin1Char('|')))
            continue;
        QString group = block;
        group.remove(QLatin1Char('(')).remove(QLatin1Char(')')).remove(QLatin1Char('"'));
        const QStringList parts = group.split(QLatin1Char('|'));
        bool namesFinal = false;
        for (const QString &part : parts)
            namesFinal = namesFinal || part.contains(FinalSuffix);
        if (!namesFinal && (parts.contains(field) || patternAnswers(block, field)))
            found = it.key();
    }
    return found;
}

TypeFvSolution FileFvSolution::getTypeFvSolution(const QString &field) const
{
    const int key = indexOfFvSolution(field);
    if (key < 0)
        return TypeFvSolution();
    return solvers.value(key).second;
}

// --- text ------------------------------------------------------------------

QString FileFvSolution::keyLine(const QString &key, const QString &value, bool padded) const
{
    const QString written = padded ? key.leftJustified(PaddedKeyWidth, QLatin1Char(' ')) : key + KeyGap;
    return KeyIndent + written + value + EndLine;
}

QString FileFvSolution::createString_Solver_Item(const QPair<QString, TypeFvSolution> &entry) const
{
    const QString &block = entry.first;
    const TypeFvSolution &record = entry.second;
    if (block.isEmpty())
        return QString();

    QString body;
    if (isAlphaBlock(block)) {
        body += keyLine(keys.nAlphaCorr, QString::number(record.nAlphaCorr), false);
        body += keyLine(keys.cAlpha, QString::number(record.cAlpha), false);
        body += keyLine(keys.nAlphaSubCycles, QString::number(record.nAlphaSubCycles), false);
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
    const auto pimpleLine = [](const QString &key, const QString &value) {
        return KeyIndent + key + KeyGap + value + EndLine;
    };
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

int FileFvSolution::load()
{
    const int header = loadHeader(true);
    if (header != 0)
        return header;

    const int pimple = file.indexOfValue(m_lines, TypeNamesSolvers.pimple, 0, QString());
    if (pimple >= 0) {
        momentumPredictor = file.getValue(m_lines, keys.momentumPredictor, pimple, BraceClose);
        nCorrectors = file.getValue(m_lines, keys.nCorrectors, pimple, BraceClose).toInt();
        nNonOrthogonalCorrectors = file.getValue(m_lines, keys.nNonOrthogonalCorrectors, pimple, BraceClose).toInt();
    }

    int index = file.indexOfValue(m_lines, keys.solvers, 0, QString());
    if (index < 0)
        return -1;
    file.positionIndexValue(m_lines, index, BraceOpen, BraceClose);
    solvers.clear();
    int key = 0;
    // Every step moves forward and the walk ends at the last line, so a file
    // that ends inside "solvers" or a block that never closes stops the walk.
    while (index < m_lines.size()) {
        const QString line = QString(m_lines.at(index)).remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
        if (line == BraceClose)
            return 0;
        if (line.contains(KeyComment)) {
            ++index;
            continue;
        }
        load_FvSolution(line, index, key);
        const int end = file.searchIndexEndFunc(m_lines, index, BraceClose);
        if (end < index)
            return -1;
        index = end + 1;
    }
    return -1;
}

void FileFvSolution::load_FvSolution(const QString &block, int line, int &key)
{
    TypeFvSolution record;
    const auto value = [this, line](const QString &valueKey) {
        return file.getValue(m_lines, valueKey, line, BraceClose);
    };
    if (isAlphaBlock(block)) {
        record.nAlphaCorr = value(keys.nAlphaCorr).toInt();
        record.cAlpha = value(keys.cAlpha).toInt();
        record.nAlphaSubCycles = value(keys.nAlphaSubCycles).toInt();
        // The default text writes 0 or 1, the page writes true or false.
        const QString outer = value(keys.alphaOuterCorrectors);
        record.alphaOuterCorrectors = outer == QLatin1String("1") || outer == BoolValues.trueText
                                      || outer == BoolValues.yes || outer == BoolValues.on;
    } else if (isCellDisplacementGroup(block)) {
        record.solver = value(keys.solver);
        record.smoother = value(keys.smoother);
        record.agglomerator = value(keys.agglomerator);
        record.tolerance = value(keys.tolerance).toDouble();
        record.relTol = value(keys.relTol).toDouble();
        record.nCellsInCoarsestLevel = value(keys.nCellsInCoarsestLevel).toInt();
        record.mergeLevels = value(keys.mergeLevels).toInt();
        record.cacheAgglomeration = value(keys.cacheAgglomeration) == BoolValues.trueText;
    } else {
        load_FvSolution_Type(record, line);
    }
    solvers.insert(key, qMakePair(block, record));
    ++key;
}

void FileFvSolution::load_FvSolution_Type(TypeFvSolution &record, int line) const
{
    record.solver = file.getValue(m_lines, keys.solver, line, BraceClose);
    // Each setting stays under its own key, so a full write gives the solver what it was given.
    record.preconditioner = file.getValue(m_lines, keys.preconditioner, line, BraceClose);
    record.smoother = file.getValue(m_lines, keys.smoother, line, BraceClose);
    record.tolerance = file.getValue(m_lines, keys.tolerance, line, BraceClose).toDouble();
    record.relTol = file.getValue(m_lines, keys.relTol, line, BraceClose).toDouble();
}

// --- adding and deleting blocks ------------------------------------------------

TypeFvSolution FileFvSolution::defaultSettings(const QString &block, bool &finalTwin) const
{
    TypeFvSolution record;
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
        record.solver = asymmetric ? PBiCG : PCG;
        record.preconditioner = asymmetric ? DILU : DIC;
        record.tolerance = 1e-06;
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
    solvers.insert(solvers.size(), entry);
    if (!QFileInfo::exists(path())) {
        setStatus(status, settle(createFile(), solvers, before));
        return record;
    }
    file.insertFields(m_lines, createString_Solver_Item(entry), keys.solvers, BraceClose);
    setStatus(status, settle(writeLines(), solvers, before));
    return record;
}

void FileFvSolution::addUnwrittenBlocks(const QStringList &blocks)
{
    if (QFileInfo::exists(path()))
        return;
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
    const auto answered = [this](const QString &name) {
        for (const auto &entry : solvers)
            if (entry.first == name || patternAnswers(entry.first, name))
                return true;
        return false;
    };
    QStringList missing;
    for (const QString &field : fields) {
        bool finalTwin = false;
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
    const bool written = QFileInfo::exists(path());
    for (const QString &name : names) {
        bool finalTwin = false;
        const QString field = name.endsWith(FinalSuffix) ? name.chopped(FinalSuffix.size()) : name;
        const QPair<QString, TypeFvSolution> entry(name, defaultSettings(field, finalTwin));
        solvers.insert(solvers.size(), entry);
        if (written)
            file.insertFields(m_lines, createString_Solver_Item(entry), keys.solvers, BraceClose);
    }
    return written ? settle(writeLines(), solvers, before) : 0;
}

void FileFvSolution::removeSolverEntries(const QString &block)
{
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
    if (!QFileInfo::exists(path()))
        return settle(createFile(), solvers, before);
    const int start = file.indexOfValue(m_lines, keys.solvers, 0, QString());
    if (start < 0)
        return 0;
    const bool removed = file.deleteFunction(m_lines, block, start, BraceOpen, BraceClose);
    const bool removedFinal = file.deleteFunction(m_lines, block + FinalSuffix, start, BraceOpen, BraceClose);
    if (!removed && !removedFinal)
        return 0;
    return settle(writeLines(), solvers, before);
}

// --- the fvSolution page --------------------------------------------------------

int FileFvSolution::indexInsideBlock(const QString &block) const
{
    const int solversLine = file.indexOfValue(m_lines, keys.solvers, 0, QString());
    int i = file.indexOfValue(m_lines, block, qMax(solversLine, 0), QString());
    if (i < 0) {
        const int end = file.searchIndexEndFunc(m_lines, solversLine, BraceClose);
        return end < 0 ? m_lines.size() : end;
    }
    file.positionIndexValue(m_lines, i, BraceOpen, BraceClose);
    return i;
}

QString FileFvSolution::renameKeyOnSolverChange(const QString &solver, int start)
{
    const int preconditioner = file.indexOfValue(m_lines, keys.preconditioner, start, BraceClose);
    const int smoother = file.indexOfValue(m_lines, keys.smoother, start, BraceClose);
    const auto renameKey = [this](int line, const QString &from, const QString &to) {
        const int at = m_lines.at(line).indexOf(from);
        m_lines[line].replace(at, from.size(), to);
    };
    if (solver == PCG || solver == PBiCG) {
        if (preconditioner < 0 && smoother >= 0)
            renameKey(smoother, keys.smoother, keys.preconditioner);
        return keys.preconditioner;
    }
    if (solver == GAMG) {
        if (smoother < 0 && preconditioner >= 0)
            renameKey(preconditioner, keys.preconditioner, keys.smoother);
        return keys.smoother;
    }
    return keys.preconditioner;
}

void FileFvSolution::save_Solver_Item(QTreeWidgetItem *item, const QString &block)
{
    if (!item)
        return;
    const int start = indexInsideBlock(block);
    const auto row = [item](int index) { return item->child(index); };

    if (isAlphaBlock(block)) {
        treeEditor.saveItemChk(row(NumericsRows::AlphaOuterCorrectors), keys.alphaOuterCorrectors, m_lines,
                               BoolValues.trueText, BoolValues.falseText, start, BraceClose);
        treeEditor.saveItem(row(NumericsRows::CAlpha), keys.cAlpha, m_lines, start, BraceClose, QString());
        treeEditor.saveItem(row(NumericsRows::NAlphaCorr), keys.nAlphaCorr, m_lines, start, BraceClose, QString());
        treeEditor.saveItem(row(NumericsRows::NAlphaSubCycles), keys.nAlphaSubCycles, m_lines, start, BraceClose,
                            QString());
        return;
    }
    if (isCellDisplacementGroup(block)) {
        treeEditor.saveItemCbo(row(NumericsRows::CdSolver), keys.solver, m_lines, start, BraceClose);
        treeEditor.saveItemCbo(row(NumericsRows::CdSmoother), keys.smoother, m_lines, start, BraceClose);
        treeEditor.saveItem(row(NumericsRows::CdTolerance), keys.tolerance, m_lines, start, BraceClose, QString());
        treeEditor.saveItem(row(NumericsRows::CdRelTol), keys.relTol, m_lines, start, BraceClose, QString());
        treeEditor.saveItemChk(row(NumericsRows::CdCacheAgglomeration), keys.cacheAgglomeration, m_lines,
                               BoolValues.trueText, BoolValues.falseText, start, BraceClose);
        treeEditor.saveItem(row(NumericsRows::CdNCellsInCoarsestLevel), keys.nCellsInCoarsestLevel, m_lines, start,
                            BraceClose, QString());
        treeEditor.saveItemCbo(row(NumericsRows::CdAgglomerator), keys.agglomerator, m_lines, start, BraceClose);
        treeEditor.saveItem(row(NumericsRows::CdMergeLevels), keys.mergeLevels, m_lines, start, BraceClose, QString());
        return;
    }
    treeEditor.saveItemCbo(row(NumericsRows::Solver), keys.solver, m_lines, start, BraceClose);
    // The second row goes under the key the line holds after the solver
    // change, so a preconditioner or smoother chosen with the solver is kept.
    // An unchanged solver row changes no key: its combo box cannot show every
    // solver a file may name (smoothSolver), and the row is named by its key.
    QTreeWidgetItem *solverRow = row(NumericsRows::Solver);
    QTreeWidgetItem *secondRow = row(NumericsRows::Preconditioner);
    QString secondKey = secondRow ? secondRow->text(DataTree.name) : keys.preconditioner;
    if (solverRow && treeEditor.isGreen(solverRow))
        secondKey = renameKeyOnSolverChange(treeEditor.getValueCbo(solverRow, DataTree.value), start);
    treeEditor.saveItemCbo(secondRow, secondKey, m_lines, start, BraceClose);
    treeEditor.saveItem(row(NumericsRows::Tolerance), keys.tolerance, m_lines, start, BraceClose, QString());
    treeEditor.saveItem(row(NumericsRows::RelTol), keys.relTol, m_lines, start, BraceClose, QString());
}

int FileFvSolution::save_FvSolution(QTreeWidget *page)
{
    if (!page)
        return save();
    if (QTreeWidgetItem *pimple = page->topLevelItem(0)) {
        treeEditor.saveItemCbo(pimple->child(NumericsRows::MomentumPredictor), keys.momentumPredictor, m_lines, 0,
                               QString());
        treeEditor.saveItem(pimple->child(NumericsRows::NCorrectors), keys.nCorrectors, m_lines, 0, QString(),
                            QString());
        treeEditor.saveItem(pimple->child(NumericsRows::NNonOrthogonalCorrectors), keys.nNonOrthogonalCorrectors,
                            m_lines, 0, QString(), QString());
    }
    for (int i = 1; i < page->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = page->topLevelItem(i);
        const QString block = item->text(DataTree.name);
        if (exists_Item_Solver(block))
            save_Solver_Item(item, block);
    }
    return save();
}

bool FileFvSolution::checkSolverRow(QTreeWidgetItem *row, int rowIndex, TypeFvSolution &record)
{
    const QString block = treeEditor.getTopLevelItem(row)->text(DataTree.name);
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

    const int key = indexOfFvSolution(top->text(DataTree.name));
    if (key < 0)
        return false;
    return checkSolverRow(row, rowIndex, solvers[key].second);
}
