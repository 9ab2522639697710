/*
 * Reads and writes constant/waveProperties, which holds a wave-generation block and a
 * wave-absorption block, each named after its patch. load reads the header and picks each block by
 * the waveModel it names (blockOf). rangeOf finds that block's lines in m_lines, and
 * load_WaveGeneration and load_WaveAbsorption fill the held records. The page's checks store
 * edited rows into those records. save_BoundaryCondition writes the whole text when the file has
 * no lines; otherwise it edits, inserts or deletes each block in m_lines and then calls saveRows.
 * The .dat imports fill the list fields, m_importError keeps the reason an import failed, and
 * m_irregularListsImported tells the next save to rewrite the irregular lists.
 */
#include "FileWaveProperties.h"

#include "FilePointDisplacement.h"
#include "EntryValues.h"
#include "SharedConstants.h"
#include "WaveList.h"
#include "WaveRows.h"

#include <QFile>
#include <QHash>
#include <QtNumeric>
#include <QTreeWidget>

namespace {

const QString blockOpen = QStringLiteral("{");
const QString blockClose = QStringLiteral("}");
const QString listOpen = QStringLiteral("(");
const QString listClose = QStringLiteral(")");
const QString indent = QStringLiteral("    ");
const QString listIndent = QStringLiteral("        ");

// The blanks after each key keep the values of a block aligned.
int blanksAfter(const QString &key)
{
    // Most keys are padded so that key plus blanks make 16 characters: "alpha" (5) gets 11 and
    // "waveModel" (9) gets 7, so with the four-blank indent their values start in column 21.
    // "activeAbsorption" is already 16 long and gets one blank, so its value starts one column
    // later. A key not in the table also gets one blank.
    static const QHash<QString, int> blanks = {
        {QStringLiteral("alpha"), 11},     {QStringLiteral("waveModel"), 7},  {QStringLiteral("nPaddle"), 9},
        {QStringLiteral("waveHeight"), 6}, {QStringLiteral("waveAngle"), 7},  {QStringLiteral("rampTime"), 8},
        {QStringLiteral("activeAbsorption"), 1}, {QStringLiteral("wavePeriod"), 6},
        {QStringLiteral("waterDepth"), 6}, {QStringLiteral("uMean"), 6},      {QStringLiteral("waveLength"), 6}};
    return blanks.value(key, 1);
}

// Each value goes on its own line, eight blanks in, one level deeper than the block's entries. An
// empty list gives an empty text.
QString listLines(const QStringList &values)
{
    QString text;
    for (const QString &value : values)
        text += listIndent + value + Separator.newLine;
    return text;
}

} // namespace

FileWaveProperties::FileWaveProperties(const QString &projectFolder, QObject *parent)
    : ClassFile(parent)
{
    setFile(projectFolder, NameFolder.constant, QStringLiteral("waveProperties"),
            ClassName.dictionary, HeaderLocation::Folder);
    setInit();
}

// Always returns 1.
int FileWaveProperties::setInit()
{
    m_header = defaultHeader();
    // Resetting to a default-constructed record first means every field not set below (lists,
    // waveAngle, active, the depth flag) takes the struct's own default.
    generation = WaveGeneration();
    generation.patch = BoundaryName.inlet;
    generation.alpha = TypeNamesSolvers.alphaWater;
    generation.waveModel = modelStokesI;
    generation.nPaddle = 1;
    generation.waveHeight = 0.1;
    generation.rampTime = 4;
    generation.wavePeriod = 2;
    // A depth below 0 means none: createString_WaveGeneration_WaterDepth writes no waterDepth
    // entry for it.
    generation.waterDepth = -1;
    generation.activeAbsorption = true;
    absorption = WaveAbsorption();
    absorption.patch = BoundaryName.outlet;
    absorption.alpha = TypeNamesSolvers.alphaWater;
    absorption.waveModel = modelShallowWaterAbsorption;
    absorption.nPaddle = 1;
    return 1;
}

WaveGeneration FileWaveProperties::waveGeneration() const
{
    return generation;
}

WaveAbsorption FileWaveProperties::waveAbsorption() const
{
    return absorption;
}

void FileWaveProperties::takePaddleWave(const FilePointDisplacement &paddle)
{
    const QString patch = paddle.waveMakerPatch();
    if (generation.active || patch.isEmpty())
        return;
    const PaddleWave wave = paddle.wavePaddledOn(patch);
    generation.patch = patch;
    generation.waveHeight = wave.waveHeight.value_or(generation.waveHeight);
    generation.wavePeriod = wave.wavePeriod.value_or(generation.wavePeriod);
    generation.rampTime = wave.rampTime.value_or(generation.rampTime);
    // A depth taken from the paddle also sets the flag, so the generated text includes the
    // waterDepth entry.
    if (wave.initialDepth) {
        generation.waterDepth = *wave.initialDepth;
        generation.waterDepthSet = true;
    }
}

// save_BoundaryCondition reads this flag as "the block is already in the file's lines": with the
// branch ticked it edits the block when the flag is set and inserts it otherwise.
void FileWaveProperties::setActiveWaveGeneration(bool active)
{
    generation.active = active;
}

void FileWaveProperties::setActiveWaveAbsorption(bool active)
{
    absorption.active = active;
}

// --- text ---

QString FileWaveProperties::entryLine(const QString &key, const QString &value) const
{
    // The key is written after four blanks and padded by blanksAfter, and the value is followed by
    // EndLine.
    return indent + key + QString(blanksAfter(key), QLatin1Char(' ')) + value + EndLine;
}

QString FileWaveProperties::createString_FileDefault() const
{
    return createString_WaveGeneration() + createString_WaveAbsorption();
}

QString FileWaveProperties::createString_WaveGeneration() const
{
    // The check box is written as the words BoolValues.yes and BoolValues.no.
    const QString yesNo = generation.activeAbsorption ? BoolValues.yes : BoolValues.no;
    QString text = generation.patch + Separator.newLine + blockOpen + Separator.newLine;
    text += entryLine(keys.alpha, generation.alpha);
    text += entryLine(keys.waveModel, generation.waveModel);
    text += entryLine(keys.nPaddle, QString::number(generation.nPaddle));
    text += createString_WaveGeneration_WaveHeight();
    text += entryLine(keys.waveAngle, MyFile::numberText(generation.waveAngle));
    text += entryLine(keys.rampTime, MyFile::numberText(generation.rampTime));
    text += entryLine(keys.activeAbsorption, yesNo);
    text += createString_WaveGeneration_WavePeriod();
    text += createString_WaveGeneration_WaterDepth();
    // The model-specific entries follow the depth. Only the stream-function and irregular models
    // add anything, and an irregular block carries neither waveHeight nor wavePeriod.
    if (generation.waveModel == modelStreamFunction)
        text += createString_WaveGeneration_StreamFunctions();
    if (generation.waveModel == modelIrregular)
        text += createString_WaveGeneration_Irregular();
    return text + blockClose + Separator.newLine;
}

QString FileWaveProperties::createString_WaveAbsorption() const
{
    return absorption.patch + Separator.newLine + blockOpen + Separator.newLine
           + entryLine(keys.alpha, absorption.alpha) + entryLine(keys.waveModel, absorption.waveModel)
           + entryLine(keys.nPaddle, QString::number(absorption.nPaddle)) + blockClose + Separator.newLine;
}

QString FileWaveProperties::createString_WaveGeneration_WaveHeight() const
{
    if (generation.waveModel == modelIrregular)
        return QString();
    return entryLine(keys.waveHeight, MyFile::numberText(generation.waveHeight));
}

QString FileWaveProperties::createString_WaveGeneration_WavePeriod() const
{
    if (generation.waveModel == modelIrregular)
        return QString();
    return entryLine(keys.wavePeriod, MyFile::numberText(generation.wavePeriod));
}

// Only a depth the user asked for is written: without it the solver measures
// the depth itself, while a written 0 would make it run with no water.
QString FileWaveProperties::createString_WaveGeneration_WaterDepth() const
{
    // Both conditions are needed. setInit leaves the depth at -1, so even with the flag set
    // nothing is written until a depth of 0 or more is held.
    if (!generation.waterDepthSet || generation.waterDepth < 0)
        return QString();
    return entryLine(keys.waterDepth, MyFile::numberText(generation.waterDepth));
}

QString FileWaveProperties::createString_WaveGeneration_StreamFunctions() const
{
    // The Bjs and Ejs lists are paired. For example, 3 Bjs with 2 Ejs shows an error and gives an
    // empty text, so the block then has no uMean, waveLength or coefficient lists.
    if (generation.Bjs.isEmpty() || generation.Bjs.size() != generation.Ejs.size()) {
        support.msgError(UserMsg.vectorSizeMismatch);
        return QString();
    }
    const QString newLine = Separator.newLine;
    // The layout is uMean and waveLength, then for each list its key line, "(", one value per
    // line, and ")" closed by EndLine, with a blank line between the two lists.
    return entryLine(keys.uMean, MyFile::numberText(generation.uMean)) + entryLine(keys.waveLength, MyFile::numberText(generation.waveLength))
           + indent + keys.Bjs + newLine + indent + listOpen + newLine + listLines(generation.Bjs) + indent
           + listClose + EndLine + newLine + indent + keys.Ejs + newLine + indent + listOpen + newLine
           + listLines(generation.Ejs) + indent + listClose + EndLine;
}

QString FileWaveProperties::createString_WaveGeneration_Irregular() const
{
    // The order is periods, heights, phases and directions, and each is written in this order
    // below.
    const QList<QStringList> lists = {generation.wavePeriods, generation.waveHeights, generation.wavePhases,
                                      generation.waveDirs};
    // The model reads component i of each list together, direction by direction.
    if (!WaveList::sameShape(lists)) {
        support.msgError(UserMsg.vectorSizeMismatch);
        return QString();
    }
    const QString newLine = Separator.newLine;
    const auto list = [&](const QString &key, const QStringList &values) {
        QStringList directions;
        for (const QString &value : values)
            directions.append(WaveList::asDirections(value));
        // Each list is written as its key, a line with the number of entries held, "(", the
        // entries turned into direction form, and ")" with EndLine, followed by a blank line.
        return indent + key + newLine + indent + QString::number(values.size()) + newLine + indent + listOpen
               + newLine + listLines(directions) + indent + listClose + EndLine + newLine;
    };
    return list(keys.wavePeriods, generation.wavePeriods) + list(keys.waveHeights, generation.waveHeights)
           + list(keys.wavePhases, generation.wavePhases) + list(keys.waveDirs, generation.waveDirs);
}

// --- reading ---

// The blocks after the header, each a name line followed by "{" and ending on
// its matching "}". Every step moves forward, so the scan always ends.
QList<FileWaveProperties::BlockRange> FileWaveProperties::topLevelBlocks() const
{
    QList<BlockRange> blocks;
    // With no header, or a header whose closing brace is not found, i ends up at 0 and no block is
    // reported: blocks are looked for only after a header.
    const int header = indexOf_CabFile(m_lines);
    int i = header < 0 ? 0 : file.searchIndexEndFunc(m_lines, header, blockClose) + 1;
    if (i <= 0)
        return blocks;
    while (i + 1 < m_lines.size()) {
        const QStringList next = file.getLinePure(m_lines, i + 1);
        const QStringList current = file.getLinePure(m_lines, i);
        // A line counts as a block name when it holds a single token, is not a comment, and the
        // next line starts with "{".
        if (!next.isEmpty() && next.first() == blockOpen && current.size() == 1
            && !file.checkLineComment(m_lines.at(i))) {
            const int close = file.searchIndexEndFunc(m_lines, i, blockClose);
            // An unclosed block ends the scan, so it and anything after it are not listed.
            if (close < 0)
                break;
            blocks.append({i, close});
            i = close + 1;
        } else {
            ++i;
        }
    }
    return blocks;
}

QString FileWaveProperties::blockOf(const EntryValues &read, const QStringList &models) const
{
    // A block others copy ("$inletBase;") is a base, no patch's: its copies are.
    const QList<DictionaryReading::Entry> blocks = read.reading().entries();
    // Bases are collected first: every top-level block name that some block copies. mid(1) drops
    // the leading "$" of the copy's source.
    QStringList bases;
    for (const DictionaryReading::Entry &block : blocks) {
        for (const DictionaryReading::Entry &e : read.reading().entries({block.key})) {
            if (block.isBlock && e.origin == DictionaryReading::Origin::Inherited)
                bases.append(e.source.mid(1));
        }
    }
    // The first top-level block, in reading order, that is not a base and whose waveModel is one
    // of models gives the name. With none, the name is empty.
    for (const DictionaryReading::Entry &e : blocks) {
        if (e.isBlock && !bases.contains(e.key) && models.contains(read.text({e.key, keys.waveModel})))
            return e.key;
    }
    return QString();
}

// An empty name gives an invalid range. The name is matched against the first token of each
// block's name line.
FileWaveProperties::BlockRange FileWaveProperties::rangeOf(const QString &name) const
{
    if (name.isEmpty())
        return {};
    BlockRange found;
    for (const BlockRange &block : topLevelBlocks()) {
        if (file.getLinePure(m_lines, block.name).value(0) != name)
            continue;
        // Given twice, OpenFOAM reads the two as one: no range is that block.
        if (found.isValid())
            return {};
        found = block;
    }
    return found;
}

FileWaveProperties::BlockRange FileWaveProperties::generationBlock() const
{
    return rangeOf(blockOf(EntryValues(reading()), generationModels));
}

FileWaveProperties::BlockRange FileWaveProperties::absorptionBlock() const
{
    return rangeOf(blockOf(EntryValues(reading()), absorptionModels));
}

int FileWaveProperties::load()
{
    const int read = loadHeader(true);
    if (read != 0)
        return read;
    // Cleared on each load, so a save after a reload rewrites the irregular lists only when the
    // file's are not in direction form.
    m_irregularListsImported = false;
    const QStringList shownKeys = {keys.alpha,      keys.waveModel, keys.nPaddle,          keys.waveHeight,
                                   keys.wavePeriod, keys.waveAngle, keys.rampTime,         keys.activeAbsorption,
                                   keys.waterDepth, keys.uMean,     keys.waveLength};
    // The blocks the wave conditions read, and their values, as OpenFOAM reads them.
    const EntryValues values(reading());
    // A block found as one range gets read-only marks on values outside shownKeys. A block found
    // twice, or not written over lines of its own, makes the page read only with this reason.
    const auto readBlock = [&](const QString &name) {
        const BlockRange block = rangeOf(name);
        if (block.isValid())
            setReadOnlyOnUnshownValues(shownKeys, block.name, block.close);
        else
            setReadOnly(QStringLiteral("in %1, the block \"%2\" is given twice or not over lines of its own, as "
                                       "this page writes it")
                            .arg(path(), name));
        return block;
    };
    const QString generationName = blockOf(values, generationModels);
    // Without a generation block in the file, the held record (from setInit or an earlier load)
    // stays as it was, its active flag included.
    if (!generationName.isEmpty())
        generation = load_WaveGeneration(values, generationName, readBlock(generationName));
    const QString absorptionName = blockOf(values, absorptionModels);
    if (!absorptionName.isEmpty()) {
        // The absorption range is only used for the read-only marks; its values come from the
        // entries as read.
        readBlock(absorptionName);
        absorption = load_WaveAbsorption(values, absorptionName);
    }
    return 0;
}

WaveGeneration FileWaveProperties::load_WaveGeneration(const EntryValues &values, const QString &name,
                                                        const BlockRange &block) const
{
    // Entries the block lacks read as an empty text, 0 or false.
    WaveGeneration read;
    read.patch = name;
    const auto in = [&name](const QString &key) { return QStringList{name, key}; };
    read.alpha = values.text(in(keys.alpha));
    read.waveModel = values.text(in(keys.waveModel));
    read.nPaddle = values.count(in(keys.nPaddle), 0);
    read.waveAngle = values.number(in(keys.waveAngle), 0.0);
    read.rampTime = values.number(in(keys.rampTime), 0.0);
    read.activeAbsorption = values.on(in(keys.activeAbsorption), false);
    read.waterDepthSet = values.has(in(keys.waterDepth));
    // Without the entry the block holds no depth: -1, as a new project's.
    read.waterDepth = read.waterDepthSet ? values.number(in(keys.waterDepth), 0.0) : -1;
    // The long lists are read over the block's own lines.
    const int i = block.name;
    // The irregular lists are read from the block's own lines, from its name line up to the
    // closing "}". They stay empty when the block has no single range.
    if (read.waveModel == modelIrregular) {
        if (block.isValid()) {
            read.waveHeights = getValueVector_Irre(m_lines, keys.waveHeights, i, blockClose);
            read.wavePeriods = getValueVector_Irre(m_lines, keys.wavePeriods, i, blockClose);
            read.wavePhases = getValueVector_Irre(m_lines, keys.wavePhases, i, blockClose);
            read.waveDirs = getValueVector_Irre(m_lines, keys.waveDirs, i, blockClose);
        }
    } else {
        read.waveHeight = values.number(in(keys.waveHeight), 0.0);
        read.wavePeriod = values.number(in(keys.wavePeriod), 0.0);
        if (read.waveModel == modelStreamFunction) {
            read.uMean = values.number(in(keys.uMean), 0.0);
            read.waveLength = values.number(in(keys.waveLength), 0.0);
            if (block.isValid()) {
                read.Bjs = getValueVector_StreamFunction(m_lines, keys.Bjs, i, blockClose);
                read.Ejs = getValueVector_StreamFunction(m_lines, keys.Ejs, i, blockClose);
            }
        }
    }
    // A block read from the file counts as held active, so the next save edits it in place rather
    // than inserting it.
    read.active = true;
    return read;
}

WaveAbsorption FileWaveProperties::load_WaveAbsorption(const EntryValues &values, const QString &name) const
{
    WaveAbsorption read;
    read.patch = name;
    read.alpha = values.text({name, keys.alpha});
    read.waveModel = values.text({name, keys.waveModel});
    read.nPaddle = values.count({name, keys.nPaddle}, 0);
    read.active = true;
    return read;
}

// Gives an empty list when key does not occur between start and the stop line.
QStringList FileWaveProperties::getValueVector_Irre(const QStringList &source, const QString &key, int start,
                                                    const QString &stop) const
{
    const int i = file.indexOfValue(source, key, start, stop);
    if (i < 0)
        return {};
    return WaveList::read(source, i, key, false).entries;
}

QStringList FileWaveProperties::getValueVector_StreamFunction(const QStringList &source, const QString &key,
                                                              int start, const QString &stop) const
{
    // Gives an empty list when key is not in the block. Otherwise the first token of each line is
    // taken from the list position until a line with no tokens ends it.
    int i = file.indexOfValue(source, key, start, stop);
    if (i < 0)
        return {};
    file.positionIndexValue(source, i, listOpen, listClose);
    QStringList values;
    while (i < source.size()) {
        const QStringList tokens = file.getLineclear(source, i);
        if (tokens.isEmpty())
            break;
        values.append(tokens.first());
        ++i;
    }
    return values;
}

// --- wave-list files ---

QStringList FileWaveProperties::datLines(const QString &datPath, QString &error)
{
    // When the file cannot be opened, error gets Qt's reason and the list is empty. error is not
    // cleared on success: the import functions clear it before calling.
    QFile dat(datPath);
    if (!dat.open(QIODevice::ReadOnly)) {
        error = dat.errorString();
        return {};
    }
    // Every line, empty ones too, so that a reason names the line an editor shows.
    QString text = QString::fromUtf8(dat.readAll());
    // Removing "\r" makes Windows line ends split the same way. A file ending with a newline gives
    // one last empty line.
    text.remove(QLatin1Char('\r'));
    return text.split(QLatin1Char('\n'));
}

QStringList FileWaveProperties::loadFileDat_Irre(const QString &datPath, const QString &key, bool &error)
{
    // error stays true for a file that cannot be read; otherwise it follows whether WaveList::read
    // gave a reason.
    error = true;
    const QStringList lines = datLines(datPath, m_importError);
    if (!m_importError.isEmpty())
        return {};
    const WaveList::Read read = WaveList::read(lines, 0, key, true);
    m_importError = read.error;
    error = !read.error.isEmpty();
    return read.entries;
}

// One coefficient per line; lines of blanks only carry no value. Each must be
// a plain finite number: any other text would go into the dictionary as it stands.
QStringList FileWaveProperties::loadFileDat_StreamFunctions(const QString &datPath, bool &error)
{
    error = true;
    const QStringList lines = datLines(datPath, m_importError);
    if (!m_importError.isEmpty())
        return {};
    QStringList values;
    for (int i = 0; i < lines.size(); ++i) {
        const QString value = lines.at(i).trimmed();
        if (value.isEmpty())
            continue;
        bool isNumber = false;
        if (!qIsFinite(value.toDouble(&isNumber)) || !isNumber) {
            m_importError = QStringLiteral("line %1: \"%2\" is not a number").arg(i + 1).arg(value);
            return {};
        }
        values.append(value);
    }
    // A file of blank lines only is refused as well.
    if (values.isEmpty()) {
        m_importError = QStringLiteral("the file holds no value");
        return {};
    }
    error = false;
    return values;
}

// Returns true when nothing was imported. An empty path counts as that, with an empty reason.
bool FileWaveProperties::importIrregular(const QString &datPath, const QString &key, QStringList &list)
{
    m_importError.clear();
    if (datPath.isEmpty())
        return true;
    bool error = true;
    const QStringList values = loadFileDat_Irre(datPath, key, error);
    if (error)
        return true;
    // The held list is replaced only after the whole file was read without error.
    list.clear();
    for (const QString &value : values)
        list.append(WaveList::asDirections(value));
    // Makes the next save_WaveGeneration write the irregular lists anew, even when the model is
    // unchanged.
    m_irregularListsImported = true;
    return false;
}

// No flag is needed here: save_WaveGeneration always deletes the Bjs and Ejs lists and writes them
// again for a stream-function model.
bool FileWaveProperties::importStreamFunction(const QString &datPath, QStringList &list)
{
    m_importError.clear();
    if (datPath.isEmpty())
        return true;
    bool error = true;
    const QStringList values = loadFileDat_StreamFunctions(datPath, error);
    if (!error)
        list = values;
    return error;
}

// These setters each return true when the list was left unchanged; importError-style detail is in
// m_importError.
bool FileWaveProperties::setVectorWavePeriods(const QString &datPath)
{
    return importIrregular(datPath, keys.wavePeriods, generation.wavePeriods);
}

bool FileWaveProperties::setVectorWaveHeights(const QString &datPath)
{
    return importIrregular(datPath, keys.waveHeights, generation.waveHeights);
}

bool FileWaveProperties::setVectorWavePhases(const QString &datPath)
{
    return importIrregular(datPath, keys.wavePhases, generation.wavePhases);
}

bool FileWaveProperties::setVectorWaveDirs(const QString &datPath)
{
    return importIrregular(datPath, keys.waveDirs, generation.waveDirs);
}

bool FileWaveProperties::setVectorBjs(const QString &datPath)
{
    return importStreamFunction(datPath, generation.Bjs);
}

bool FileWaveProperties::setVectorEjs(const QString &datPath)
{
    return importStreamFunction(datPath, generation.Ejs);
}

// --- saving ---

int FileWaveProperties::save_BoundaryCondition(QTreeWidget *tree)
{
    // A page marked read only at load is never written.
    if (!readOnlyReason().isEmpty())
        return refuseSave(readOnlyReason());
    QTreeWidgetItem *generationBranch = tree->topLevelItem(WaveRows::Generation);
    QTreeWidgetItem *absorptionBranch = tree->topLevelItem(WaveRows::Absorption);
    // A branch is on when its value check box is ticked. A missing branch counts as off.
    const bool generationOn = generationBranch && treeEditor.getValueChk(generationBranch, DataTree.value);
    const bool absorptionOn = absorptionBranch && treeEditor.getValueChk(absorptionBranch, DataTree.value);

    // A missing file is written whole from the held values, with the blocks
    // of the ticked branches only: an unticked one must not come back.
    readLinesIfUnread();
    // Example: with only absorption ticked, the new file holds just the absorption block.
    if (m_lines.isEmpty()) {
        generation.active = generationOn;
        absorption.active = absorptionOn;
        return createFileWith((generationOn ? createString_WaveGeneration() : QString())
                              + (absorptionOn ? createString_WaveAbsorption() : QString()));
    }

    // Three cases: ticked and held active, edit the block; ticked but not held, insert it;
    // unticked, delete it from the lines. deleteBlock does nothing when no block is found.
    if (generationOn && generation.active)
        save_WaveGeneration(generationBranch);
    else if (generationOn)
        insertGenerationBlock();
    else
        deleteBlock(generationBlock());

    if (absorptionOn && absorption.active)
        save_WaveAbsorption(absorptionBranch);
    else if (absorptionOn)
        insertAbsorptionBlock();
    else
        deleteBlock(absorptionBlock());

    // The flags follow the ticks only after the lines are edited, because the choices above
    // compare them with the ticks.
    generation.active = generationOn;
    absorption.active = absorptionOn;
    return saveRows();
}

// A new generation block goes in front of the absorption block, or before the
// closing rule, so that it is a top-level block and read first.
void FileWaveProperties::insertGenerationBlock()
{
    if (m_lines.isEmpty())
        return;
    // The insert point is the absorption block's name line. Without that block it is the last line
    // when that line is a comment, and -1 otherwise.
    const BlockRange absorbing = absorptionBlock();
    int at = absorbing.isValid() ? absorbing.name : -1;
    if (at < 0 && file.checkLineComment(m_lines.last()))
        at = m_lines.size() - 1;
    insertBlock(createString_WaveGeneration(), at);
}

void FileWaveProperties::insertAbsorptionBlock()
{
    if (m_lines.isEmpty())
        return;
    // The absorption block goes before a closing comment line when the file ends with one, and at
    // -1 otherwise.
    const int at = file.checkLineComment(m_lines.last()) ? m_lines.size() - 1 : -1;
    insertBlock(createString_WaveAbsorption(), at);
}

void FileWaveProperties::deleteBlock(const BlockRange &block)
{
    if (!block.isValid())
        return;
    // The block is removed by the name its own name line holds, from that line on.
    file.deleteFunction(m_lines, file.getLinePure(m_lines, block.name).value(0), block.name, blockOpen,
                        blockClose);
}

// The name line becomes the chosen patch (the block is found by its model,
// so a renamed patch still finds its block).
void FileWaveProperties::renameBlock(const BlockRange &block, QTreeWidgetItem *patchRow)
{
    // Only a changed (green) patch row with a chosen text renames the block.
    if (!block.isValid() || !treeEditor.isGreen(patchRow))
        return;
    const QString chosen = treeEditor.getValueCbo(patchRow, DataTree.value);
    if (chosen.isEmpty())
        return;
    const QString line = m_lines.at(block.name);
    // Keeps the line's leading blanks. For example, "  inlet" renamed to outlet becomes "
    // outlet".
    const int indentation = line.indexOf(line.trimmed());
    m_lines[block.name] = line.left(qMax(0, indentation)) + chosen;
}

void FileWaveProperties::removeBlockEntry(const QString &key, int blockName)
{
    if (blockName < 0)
        return;
    // The entry is looked for only between the block's name line and its closing "}".
    const int at = file.indexOfValue(m_lines, key, blockName, blockClose);
    if (at >= 0)
        file.deleteValue(m_lines, key, at, blockOpen, blockClose);
}

void FileWaveProperties::insertBeforeClose(int blockName, const QString &text)
{
    const int close = file.searchIndexEndFunc(m_lines, blockName, blockClose);
    // Inserting at the closing line puts the text just above the "}", inside the block.
    if (close >= 0 && !text.isEmpty())
        insertBlock(text, close);
}

void FileWaveProperties::save_WaveGeneration(QTreeWidgetItem *branch)
{
    if (m_lines.isEmpty())
        return;
    BlockRange block = generationBlock();
    if (!block.isValid()) {
        // The block was removed by an earlier save: write it anew.
        insertGenerationBlock();
        return;
    }
    QTreeWidget *tree = branch->treeWidget();
    const QString name = file.getLinePure(m_lines, block.name).value(0);
    const auto in = [&name](const QString &key) { return QStringList{name, key}; };
    // modelKept compares the model in the file with the held one. saveGenerationWaveEntries uses
    // it to decide whether absent entries must be added.
    const bool modelKept = EntryValues(reading()).text(in(keys.waveModel)) == generation.waveModel;
    // Irregular lists are written again only when new ones were imported, or
    // when the file's give bare numbers, which v1912 cannot read: otherwise a
    // received file's lists stay as they are.
    const QList<QStringList> irregularLists = {generation.wavePeriods, generation.waveHeights,
                                               generation.wavePhases, generation.waveDirs};
    const bool irregularKept = generation.waveModel == modelIrregular && modelKept && !m_irregularListsImported
                               && WaveList::inDirections(irregularLists);
    const QStringList irregularKeys = {keys.wavePeriods, keys.waveHeights, keys.wavePhases, keys.waveDirs};
    // uMean and waveLength are always removed. A stream-function model gets them back with its
    // lists below.
    for (const QString &key : {keys.uMean, keys.waveLength})
        removeBlockEntry(key, block.name);
    for (const QString &key : {keys.Bjs, keys.Ejs, keys.wavePeriods, keys.waveHeights, keys.wavePhases,
                               keys.waveDirs}) {
        // Kept irregular lists are the only ones left in place; every other list found in the
        // block is deleted.
        if (irregularKept && irregularKeys.contains(key))
            continue;
        const int at = file.indexOfValue(m_lines, key, block.name, blockClose);
        if (at >= 0)
            file.deleteValueVector(m_lines, key, at, listClose);
    }

    // Each value where the wave condition reads it, the last of a key given twice.
    saveRowCbo(treeEditor.getItem(tree, keys.waveModel), in(keys.waveModel));
    saveGenerationWaveEntries(tree, name, modelKept);
    saveRow(treeEditor.getItem(tree, keys.nPaddle), in(keys.nPaddle));
    saveRowChk(treeEditor.getItem(tree, keys.activeAbsorption), in(keys.activeAbsorption), BoolValues.yes,
               BoolValues.no);
    saveRow(treeEditor.getItem(tree, keys.rampTime), in(keys.rampTime));
    saveGenerationWaterDepth(tree, name);

    // The range is found again because the deletions and row saves above move the block's closing
    // line.
    block = rangeOf(name);
    if (block.isValid() && generation.waveModel == modelStreamFunction)
        insertBeforeClose(block.name, createString_WaveGeneration_StreamFunctions());
    else if (block.isValid() && generation.waveModel == modelIrregular && !irregularKept)
        insertBeforeClose(block.name, createString_WaveGeneration_Irregular());
    // Cleared once the lists are written, so later saves keep them unless another import sets it.
    m_irregularListsImported = false;
    // Last: the values above are written under the block's name as read.
    renameBlock(rangeOf(name), treeEditor.getItem(tree, WaveRows::patch));
}

void FileWaveProperties::saveGenerationWaveEntries(QTreeWidget *tree, const QString &name, bool modelKept)
{
    const QStringList waveKeys = {keys.wavePeriod, keys.waveHeight, keys.waveAngle};
    // An irregular model uses none of these entries, so they are removed. The range is looked up
    // again for each one because every removal shifts the lines.
    if (generation.waveModel == modelIrregular) {
        for (const QString &key : waveKeys)
            removeBlockEntry(key, rangeOf(name).name);
        return;
    }
    for (const QString &key : waveKeys) {
        QTreeWidgetItem *row = treeEditor.getItem(tree, key);
        if (!row)
            continue;
        // An entry the block already has is saved from its row. An absent one is added when the
        // model changed or its row was edited. For example, switching from irregular to StokesI
        // adds the period, height and angle from the rows.
        if (reading().lookup({name, key}).found)
            saveRow(row, {name, key});
        else if (!modelKept || treeEditor.isGreen(row)) // a solitary wave has no period of its own
            saveEntry({name, key}, treeEditor.getValueItem(row, DataTree.value));
    }
}

void FileWaveProperties::saveGenerationWaterDepth(QTreeWidget *tree, const QString &name)
{
    QTreeWidgetItem *checkRow = treeEditor.getItem(tree, keys.waterDepth);
    if (!checkRow)
        return;
    const bool wanted = treeEditor.getValueChk(checkRow, DataTree.value);
    QTreeWidgetItem *depthRow = checkRow->child(0);
    const bool existing = reading().lookup({name, keys.waterDepth}).found;
    // Unticking drops the held depth flag as well, so a text written later carries no depth.
    if (!wanted) {
        generation.waterDepthSet = false;
        if (existing)
            removeBlockEntry(keys.waterDepth, rangeOf(name).name);
        return;
    }
    if (existing) {
        saveRow(depthRow, {name, keys.waterDepth});
        return;
    }
    // An empty cell is no depth: 0 would make the solver run with no water.
    const QString typed = depthRow ? treeEditor.getValueItem(depthRow, DataTree.value) : QString();
    // A typed cell sets the held depth. An empty cell keeps it, so with the -1 from setInit no
    // entry is produced and insertBeforeClose inserts nothing.
    if (!typed.isEmpty())
        generation.waterDepth = typed.toDouble();
    generation.waterDepthSet = true;
    const BlockRange block = rangeOf(name);
    if (block.isValid())
        insertBeforeClose(block.name, createString_WaveGeneration_WaterDepth());
}

void FileWaveProperties::save_WaveAbsorption(QTreeWidgetItem *branch)
{
    if (m_lines.isEmpty())
        return;
    const BlockRange block = absorptionBlock();
    if (!block.isValid()) {
        insertAbsorptionBlock();
        return;
    }
    const QString name = file.getLinePure(m_lines, block.name).value(0);
    // Absorption rows are found by their child index under the branch rather than by name.
    saveRowCbo(branch->child(WaveRows::AbsorptionModel), {name, keys.waveModel});
    saveRow(branch->child(WaveRows::AbsorptionPaddles), {name, keys.nPaddle});
    renameBlock(rangeOf(name), branch->child(WaveRows::AbsorptionPatch));
}

// --- page checks ---

bool FileWaveProperties::checkValues(QTreeWidget *tree)
{
    QTreeWidgetItem *item = tree->currentItem();
    // No current row means nothing to check, so nothing is rejected.
    if (!item)
        return false;
    const int branch = tree->indexOfTopLevelItem(treeEditor.getTopLevelItem(item));
    if (branch == WaveRows::Generation)
        return checkGeneration(tree, item);
    if (branch == WaveRows::Absorption)
        return checkAbsorption(tree, item);
    return false;
}

bool FileWaveProperties::checkAbsorption(QTreeWidget *tree, QTreeWidgetItem *item)
{
    QTreeWidgetItem *branch = tree->topLevelItem(WaveRows::Absorption);
    // Only direct children of the absorption branch are checked.
    if (item->parent() != branch)
        return false;
    switch (branch->indexOfChild(item)) {
    case WaveRows::AbsorptionPatch: {
        QTreeWidgetItem *generationPatch =
            treeEditor.getItemChild(tree->topLevelItem(WaveRows::Generation), WaveRows::patch);
        // The generation branch's chosen patch, or an empty text when that row is absent, is
        // passed as the list for the combo check.
        const QString taken = generationPatch ? treeEditor.getValueCbo(generationPatch, DataTree.value) : QString();
        return treeEditor.checkValuesCbo(item, absorption.patch, {taken});
    }
    case WaveRows::AbsorptionModel:
        return treeEditor.checkValuesCbo(item, absorption.waveModel, {});
    case WaveRows::AbsorptionPaddles:
        // The number of paddles must lie between 0 and rangeLimit.
        return treeEditor.checkValues(item, absorption.nPaddle, 0, rangeLimit);
    default:
        return false;
    }
}

bool FileWaveProperties::checkGeneration(QTreeWidget *tree, QTreeWidgetItem *item)
{
    // Generation rows are told apart by the text of their first column, not by position.
    const QString rowName = item->text(0);
    const bool irregular = generation.waveModel == modelIrregular;
    if (rowName == WaveRows::patch) {
        QTreeWidgetItem *absorptions = tree->topLevelItem(WaveRows::Absorption);
        QTreeWidgetItem *absorptionPatch = absorptions ? absorptions->child(WaveRows::AbsorptionPatch) : nullptr;
        const QString taken = absorptionPatch ? treeEditor.getValueCbo(absorptionPatch, DataTree.value) : QString();
        return treeEditor.checkValuesCbo(item, generation.patch, {taken});
    }
    if (rowName == keys.waveModel)
        return treeEditor.checkValuesCbo(item, generation.waveModel, {});
    // An irregular model writes no single period or height, so those rows are not checked and
    // never rejected.
    if (rowName == keys.wavePeriod)
        return !irregular && treeEditor.checkValues(item, generation.wavePeriod, 0, rangeLimit);
    if (rowName == keys.waveHeight)
        return !irregular && treeEditor.checkValues(item, generation.waveHeight, 0, rangeLimit);
    if (rowName == keys.waveAngle)
        return treeEditor.checkValues(item, generation.waveAngle, 0, rangeLimit);
    if (rowName == keys.nPaddle)
        return treeEditor.checkValues(item, generation.nPaddle, 0, rangeLimit);
    if (rowName == keys.activeAbsorption)
        return treeEditor.checkValuesChk(item, generation.activeAbsorption);
    if (rowName == keys.rampTime)
        return treeEditor.checkValues(item, generation.rampTime, 0, rangeLimit);
    // The depth value row is a child of the waterDepth check row and has the same name. It is
    // checked only while its parent's box is ticked.
    if (rowName == keys.waterDepth && item->parent() && item->parent()->text(0) == keys.waterDepth) {
        if (!treeEditor.getValueChk(item->parent(), DataTree.value))
            return false;
        return treeEditor.checkValues(item, generation.waterDepth, 0, rangeLimit);
    }
    if (rowName == keys.waterDepth)
        return treeEditor.checkValuesChk(item, generation.waterDepthSet);
    // uMean is the only value here that may be negative, from -rangeLimit up to rangeLimit.
    if (rowName == keys.uMean)
        return treeEditor.checkValues(item, generation.uMean, -rangeLimit, rangeLimit);
    if (rowName == keys.waveLength)
        return treeEditor.checkValues(item, generation.waveLength, 0, rangeLimit);
    return false;
}
