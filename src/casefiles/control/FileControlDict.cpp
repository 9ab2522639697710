/*
 * Reads and writes controlDict's run parameters and the solver application, and gives the shared
 * line helpers that the function-object code builds on. createString_FileDefault turns the held
 * values into a whole file, and load() reads them back through the dictionary reading, then hands
 * over to the function-object loaders. The check methods take the current row of the Simulation
 * tree into the held member that the row feeds. The save methods then put the rows into the lines
 * in memory, and saveRows writes them. Every insertion first needs the lines to be in memory,
 * which ensureFileLoaded provides, either from the file or from the default text.
 */
#include "FileControlDict.h"

#include "ControlDictText.h"
#include "NameRules.h"
#include "NumberText.h"
#include "SharedConstants.h"
#include "SimulationRows.h"

#include <QFile>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QTreeWidgetItem>

using namespace ControlDictText;

namespace {

// Keys shorter than this are padded to it. For example, "deltaT" (6 characters) gets 10 blanks,
// while "writeCompression" (exactly 16) and "runTimeModifiable" (17) are each followed by a single
// blank.
const int KeyWidth = 16;

// The refused value is appended to this text when it is shown.
const QString MsgInvalidApplication = QStringLiteral(
    "The solver application must be a single word of letters, digits, \"_\", \"-\" or \".\", "
    "not starting with \"-\": ");

// Key padded to the value column; longer keys are followed by one blank.
QString parameterLine(const QString &key, const QString &value)
{
    const QString head = key.size() < KeyWidth ? key.leftJustified(KeyWidth, QLatin1Char(' '))
                                               : key + Separator.blank;
    return head + value + EndLine;
}

} // namespace

// The three list members declared without a value are filled here; setFile then names the file and
// setInit gives the held values, so the getters answer defaults before any load.
FileControlDict::FileControlDict(const QString &projectFolder, QObject *parent)
    : ClassFile(parent)
    , lstExecType{ExecTypeValues.serial, ExecTypeValues.parallel}
    , lstSurfaceFormat{surfaceFormat, setFormat}
    , lstInterpolationScheme{interpolationScheme}
{
    setFile(projectFolder, NameFolder.system, QStringLiteral("controlDict"),
            ClassName.dictionary, HeaderLocation::Folder);
    setInit();
}

// Always answers 1. The defaults are the first application (tiDlox), the last startFrom
// (latestTime), stopAt endTime, adjustableRunTime, ascii and general, and the function records are
// reset through setInit_Functions.
int FileControlDict::setInit()
{
    m_header = defaultHeader();
    m_application = lstApplication.first();
    m_startFrom = lstStartFrom.last();
    m_startTime = 0;
    m_stopAt = stopAtDefault;
    m_endTime = 100;
    m_deltaT = 0.1;
    m_writeControl = lstWriteControl.first();
    m_writeInterval = 0.33;
    m_purgeWrite = 0;
    m_writeFormat = lstWriteFormat.first();
    m_writePrecision = 6;
    m_writeCompression = false;
    m_timeFormat = lstTimeFormat.first();
    m_timePrecision = 6;
    m_runTimeModifiable = true;
    m_maxCo = 0.65;
    m_adjustTimeStep = true;
    m_maxAlphaCo = 0.65;
    m_maxDeltaT = 0.05;
    setInit_Functions();
    return 1;
}

// Integers are written with QString::number and doubles with toPageText. No residuals block is
// written here; save_Parameters adds one through insertIntoFunctions.
QString FileControlDict::createString_FileDefault() const
{
    // The run parameters as the page holds them: a value typed with more
    // digits than six keeps them, as it would in an existing file.
    QString text;
    text += parameterLine(keys.application, m_application);
    text += parameterLine(keys.startFrom, m_startFrom);
    text += parameterLine(keys.startTime, QString::number(m_startTime));
    text += parameterLine(keys.stopAt, m_stopAt);
    text += parameterLine(keys.endTime, NumberText::toPageText(m_endTime));
    text += parameterLine(keys.deltaT, NumberText::toPageText(m_deltaT));
    text += parameterLine(keys.writeControl, m_writeControl);
    text += parameterLine(keys.writeInterval, NumberText::toPageText(m_writeInterval));
    text += parameterLine(keys.purgeWrite, QString::number(m_purgeWrite));
    text += parameterLine(keys.writeFormat, m_writeFormat);
    text += parameterLine(keys.writePrecision, QString::number(m_writePrecision));
    text += parameterLine(keys.writeCompression, m_writeCompression ? BoolValues.on : BoolValues.off);
    text += parameterLine(keys.timeFormat, m_timeFormat);
    text += parameterLine(keys.timePrecision, QString::number(m_timePrecision));
    text += parameterLine(keys.runTimeModifiable, m_runTimeModifiable ? BoolValues.yes : BoolValues.no);
    text += parameterLine(keys.adjustTimeStep, m_adjustTimeStep ? BoolValues.on : BoolValues.off);
    text += parameterLine(keys.maxCo, NumberText::toPageText(m_maxCo));
    text += parameterLine(keys.maxAlphaCo, NumberText::toPageText(m_maxAlphaCo));
    text += parameterLine(keys.maxDeltaT, NumberText::toPageText(m_maxDeltaT));
    // The functions dictionary is always written, and closed below whichever blocks are switched
    // on, so a record with every block off gives an empty dictionary.
    text += keys.functions + Separator.newLine + QStringLiteral("{") + Separator.newLine;
    if (m_functions.probesOn)
        text += createString_Probes();
    if (m_functions.linesOn)
        text += createString_Line();
    if (m_functions.freeSurfaceOn)
        text += createString_FreeSurface();
    if (m_functions.forcesOn)
        text += createString_Forces();
    if (m_functions.pressOn)
        text += createString_Press();
    text += QStringLiteral("}") + Separator.newLine;
    return text;
}

// A nonzero status from loadHeader is passed on unchanged. Without a "functions" line the run
// parameters are read, but the function records keep whatever they held.
int FileControlDict::load()
{
    const int status = loadHeader(true);
    if (status != 0)
        return status;
    readRunParameters();
    if (indexOf(keys.functions) < 0)
        return 0;
    // The records are reset first, as setInit does, so that each loader starts from the initial
    // record.
    setInit_Functions();
    load_Function_Probes();
    load_Function_Line();
    load_Function_FreeSurface();
    load_Function_Patch_Forces();
    load_Function_Patch_Press();
    load_Funcion_Residuals();
    return 0;
}

void FileControlDict::readRunParameters()
{
    // As OpenFOAM reads them: the last of a key given twice, a pattern key
    // ("max.*Co") for a key not given itself, references expanded. A value a row cannot show is shown read only by its page.
    const DictionaryReading read = reading();
    // A text past the reading's bounds holds no entry: the values held stay,
    // and the file is read only, saying why.
    if (!read.verdict().reads)
        return;
    const auto text = [&read](const QString &key) {
        const DictionaryReading::Entry e = read.lookup({key});
        QString word;
        return e.single(word) ? word : e.value();
    };

    // The application ends up in a shell command line: a value that is not a
    // plain command name is refused and the one held is kept. The solvers
    // need no such entry; the run names its program itself, so a file
    // without one is told once, where the project opens.
    m_applicationNote.clear();
    // When the entry is missing, m_application keeps its held value, and the note names it. For
    // example, a file without the entry after setInit gives "... a run starts tiDlox instead ...".
    const QString application = text(keys.application);
    if (!read.lookup({keys.application}).found)
        m_applicationNote = relativePath() + QStringLiteral(" has no \"") + keys.application
                            + QStringLiteral("\" entry: a run starts ") + m_application
                            + QStringLiteral(" instead, the solver shown on Numerical Simulation > Simulation.");
    else if (NameRules::isPlainName(application))
        m_application = application;
    else
        support.msgError(MsgInvalidApplication + application);

    m_startFrom = text(keys.startFrom);
    m_startTime = toInt(text(keys.startTime));
    m_stopAt = text(keys.stopAt);
    m_endTime = toDouble(text(keys.endTime));
    m_deltaT = toDouble(text(keys.deltaT));
    m_writeControl = text(keys.writeControl);
    m_writeInterval = toDouble(text(keys.writeInterval));
    m_purgeWrite = toInt(text(keys.purgeWrite));
    m_writeFormat = text(keys.writeFormat);
    m_writePrecision = toInt(text(keys.writePrecision));
    // Switches read as OpenFOAM reads them; writeCompression also takes its own two words.
    const QString compression = text(keys.writeCompression);
    // The word "compressed" or a true switch word gives true. The word "uncompressed" and false
    // switch words give false.
    m_writeCompression = compression == lstCompression.first() || MyFile::switchValue(compression);
    m_timeFormat = text(keys.timeFormat);
    m_timePrecision = toInt(text(keys.timePrecision));
    m_runTimeModifiable = MyFile::switchValue(text(keys.runTimeModifiable));
    m_adjustTimeStep = MyFile::switchValue(text(keys.adjustTimeStep));
    m_maxCo = toDouble(text(keys.maxCo));
    m_maxAlphaCo = toDouble(text(keys.maxAlphaCo));
    m_maxDeltaT = toDouble(text(keys.maxDeltaT));
}

// A file that writes "uncompressed" gets "compressed" back when \a compressed is true. A file that
// uses no word from that list is answered by MyFile::switchWord, given the file's word with on and
// off.
QString FileControlDict::compressionWord(bool compressed) const
{
    QString read;
    reading().lookup({keys.writeCompression}).single(read);
    if (lstCompression.contains(read))
        return compressed ? lstCompression.first() : lstCompression.last();
    return MyFile::switchWord(compressed, read, BoolValues.on, BoolValues.off);
}

// Answers null for a null tree or an index out of range, rather than indexing past the end.
QTreeWidgetItem *FileControlDict::topLevel(QTreeWidget *treeWidget, int index) const
{
    if (!treeWidget || index < 0 || index >= treeWidget->topLevelItemCount())
        return nullptr;
    return treeWidget->topLevelItem(index);
}

QTreeWidgetItem *FileControlDict::child(QTreeWidgetItem *item, int index) const
{
    if (!item || index < 0 || index >= item->childCount())
        return nullptr;
    return item->child(index);
}

// Only the current row is checked. Each check gets the member its row feeds, and the answer is
// treeEditor's.
bool FileControlDict::checkValues_Parameters(QTreeWidget *treeWidget)
{
    QTreeWidgetItem *item = treeWidget ? treeWidget->currentItem() : nullptr;
    if (!item)
        return false;
    QTreeWidgetItem *top = treeEditor.getTopLevelItem(item);
    const int row = treeWidget->indexOfTopLevelItem(top);
    if (row < 0)
        return false;

    // The upper bound is the end time the row shows. For example, a start time of 60 against a
    // shown end time of 50 is out of range, whatever m_endTime holds.
    if (item != top) {
        // Only the start time sits below a top-level row; it may not pass the end time shown.
        if (row != SimulationRows::StartFrom || item->parent() != top
            || top->indexOfChild(item) != SimulationRows::StartTime)
            return false;
        const double endShown =
            toDouble(treeEditor.getValueItem(topLevel(treeWidget, SimulationRows::EndTime), DataTree.value));
        return treeEditor.checkValues(item, m_startTime, 0, endShown);
    }

    switch (row) {
    case SimulationRows::StartFrom:
        return treeEditor.checkValuesCbo(item, m_startFrom, {});
    case SimulationRows::WriteControl:
        return treeEditor.checkValuesCbo(item, m_writeControl, {});
    case SimulationRows::WriteFormat:
        return treeEditor.checkValuesCbo(item, m_writeFormat, {});
    case SimulationRows::TimeFormat:
        return treeEditor.checkValuesCbo(item, m_timeFormat, {});
    // The row holds a word from lstCompression. The bool is turned into that word for the check
    // and read back afterwards: only "compressed" gives true.
    case SimulationRows::WriteCompression: {
        QString choice = m_writeCompression ? lstCompression.first() : lstCompression.last();
        const bool rejected = treeEditor.checkValuesCbo(item, choice, {});
        m_writeCompression = choice == lstCompression.first();
        return rejected;
    }
    // Each numeric row is checked against the range 0 to rangeLimit.
    case SimulationRows::EndTime:
        return treeEditor.checkValues(item, m_endTime, 0, rangeLimit);
    case SimulationRows::DeltaT:
        return treeEditor.checkValues(item, m_deltaT, 0, rangeLimit);
    case SimulationRows::WriteInterval:
        return treeEditor.checkValues(item, m_writeInterval, 0, rangeLimit);
    case SimulationRows::MaxCo:
        return treeEditor.checkValues(item, m_maxCo, 0, rangeLimit);
    case SimulationRows::MaxAlphaCo:
        return treeEditor.checkValues(item, m_maxAlphaCo, 0, rangeLimit);
    case SimulationRows::MaxDeltaT:
        return treeEditor.checkValues(item, m_maxDeltaT, 0, rangeLimit);
    case SimulationRows::WritePrecision:
        return treeEditor.checkValues(item, m_writePrecision, 0, rangeLimit);
    case SimulationRows::TimePrecision:
        return treeEditor.checkValues(item, m_timePrecision, 0, rangeLimit);
    case SimulationRows::RunTimeModifiable:
        return treeEditor.checkValuesChk(item, m_runTimeModifiable);
    case SimulationRows::AdjustTimeStep:
        return treeEditor.checkValuesChk(item, m_adjustTimeStep);
    // Rows not listed here, the application row among them (see checkValues_Application), answer
    // false.
    default:
        return false;
    }
}

bool FileControlDict::checkValues_Application(QTreeWidget *treeWidget)
{
    QTreeWidgetItem *item = treeWidget ? treeWidget->currentItem() : nullptr;
    // Only the Application top-level row is handled; any other current item answers false.
    if (!item || item != topLevel(treeWidget, SimulationRows::Application))
        return false;
    const QString choice = treeEditor.getValueCbo(item, DataTree.value);
    // A choice that is not a plain command name raises the error box before the check.
    if (NameRules::isPlainName(choice))
        return treeEditor.checkValuesCbo(item, m_application, {});
    support.msgError(MsgInvalidApplication + choice);
    return treeEditor.checkValuesCbo(item, m_application, {choice});
}

// Runs in order: the read-only refusal, then the whole-file save for a missing file, then the rows
// into the lines, the residuals block, and finally saveRows.
int FileControlDict::save_Parameters(QTreeWidget *treeWidget)
{
    // Refused before the rows go into the lines: a row shows 0 for a value it
    // could not show.
    if (!readOnlyReason().isEmpty())
        return refuseSave(readOnlyReason());
    // Both flags are read from the rows before any line changes. A missing file with residuals on
    // takes the line path, so that the residuals block can go in.
    const bool compressed =
        treeEditor.getValueCbo(topLevel(treeWidget, SimulationRows::WriteCompression), DataTree.value)
        == lstCompression.first();
    const bool residualsOn = treeEditor.getValueChk(topLevel(treeWidget, SimulationRows::Residuals), DataTree.value);

    // A missing file is written whole from the values held, accepted edits
    // included; the residuals block then goes into that complete file.
    if (!QFile::exists(path()) && !residualsOn)
        return save();
    ensureFileLoaded();

    // Each row is saved under a one-key path: row() for text rows, combo() for combo rows.
    const auto row = [&](int top, const QString &key) { saveRow(topLevel(treeWidget, top), {key}); };
    const auto combo = [&](int top, const QString &key) { saveRowCbo(topLevel(treeWidget, top), {key}); };
    combo(SimulationRows::StartFrom, keys.startFrom);
    // The start time row is a child of the startFrom row.
    saveRow(child(topLevel(treeWidget, SimulationRows::StartFrom), SimulationRows::StartTime), {keys.startTime});
    row(SimulationRows::EndTime, keys.endTime);
    row(SimulationRows::DeltaT, keys.deltaT);
    combo(SimulationRows::WriteControl, keys.writeControl);
    row(SimulationRows::WriteInterval, keys.writeInterval);
    combo(SimulationRows::WriteFormat, keys.writeFormat);
    row(SimulationRows::WritePrecision, keys.writePrecision);
    // The file's own words: compressed and uncompressed, or a switch word;
    // written whenever the row says otherwise than the file.
    QString read;
    reading().lookup({keys.writeCompression}).single(read);
    const bool fileCompressed = read == lstCompression.first() || MyFile::switchValue(read);
    QTreeWidgetItem *compression = topLevel(treeWidget, SimulationRows::WriteCompression);
    // The compression entry is written only when the row and the file disagree, so an unchanged
    // file keeps its own word. For example, a file with "off" and the row on "compressed" gets
    // switchWord(true, "off", on, off). A failed write refuses the save before the remaining rows
    // or saveRows.
    if (compression && !isReadOnlyRow(compression) && compressed != fileCompressed) {
        const QString why = writeEntry({keys.writeCompression}, compressionWord(compressed));
        if (!why.isEmpty())
            return refuseSave(why);
    }
    combo(SimulationRows::TimeFormat, keys.timeFormat);
    row(SimulationRows::TimePrecision, keys.timePrecision);
    saveRowChk(topLevel(treeWidget, SimulationRows::RunTimeModifiable), {keys.runTimeModifiable}, BoolValues.yes,
               BoolValues.no);
    saveRowChk(topLevel(treeWidget, SimulationRows::AdjustTimeStep), {keys.adjustTimeStep}, BoolValues.on,
               BoolValues.off);
    row(SimulationRows::MaxCo, keys.maxCo);
    row(SimulationRows::MaxAlphaCo, keys.maxAlphaCo);
    row(SimulationRows::MaxDeltaT, keys.maxDeltaT);

    // When the row is on and the file has no residuals block, the block is inserted with the
    // timeStep control, interval 1 and six fields. When the row is off, an existing block is
    // deleted from "{" to "}". Otherwise an existing block keeps its own settings.
    const int residualsLine = indexOf(keys.residuals);
    if (residualsLine < 0 && residualsOn) {
        m_functions.residualsOn = true;
        m_functions.residuals.writeControl = lstOutputControl.first();
        m_functions.residuals.interval = 1;
        Fields &flags = m_functions.residualFields;
        flags.p_rgh = flags.U = flags.k = flags.epsilon = flags.alphaWater = flags.omega = true;
        insertIntoFunctions(createString_Residuals());
    } else if (residualsLine >= 0 && !residualsOn) {
        file.deleteFunction(m_lines, keys.residuals, residualsLine, QStringLiteral("{"), QStringLiteral("}"));
        m_functions.residualsOn = false;
    }
    return saveRows();
}

// A missing file is written whole from m_application, which only ever takes a plain name.
int FileControlDict::save_Application(QTreeWidget *treeWidget)
{
    if (!readOnlyReason().isEmpty())
        return refuseSave(readOnlyReason());
    QTreeWidgetItem *item = topLevel(treeWidget, SimulationRows::Application);
    // Written only when the choice shown is a plain command name.
    if (!QFile::exists(path()))
        return save();
    // A refused choice leaves the file's application line as it is, but saveRows still runs for
    // the other rows.
    if (NameRules::isPlainName(treeEditor.getValueCbo(item, DataTree.value)))
        saveRowCbo(item, {keys.application});
    return saveRows();
}

// --- line helpers ------------------------------------------------------------

int FileControlDict::indexOf(const QString &key, int start, const QString &stop) const
{
    // Searches the lines from \a start, with \a stop bounding the search; callers take any result
    // below 0 as not found.
    return file.indexOfValue(m_lines, key, start, stop);
}

QString FileControlDict::valueOf(const QString &key, int start, const QString &stop) const
{
    return file.getValue(m_lines, key, start, stop);
}

// For example, a block holding only "outputControl" answers outputControl, while a block holding
// both keys answers the current key.
QString FileControlDict::keyHeld(const QString &current, const QString &older, int start, const QString &stop) const
{
    if (indexOf(current, start, stop) < 0 && indexOf(older, start, stop) >= 0)
        return older;
    return current;
}

QString FileControlDict::controlKeyIn(int start, const QString &stop) const
{
    return keyHeld(keys.writeControl, keys.outputControl, start, stop);
}

QString FileControlDict::intervalKeyIn(int start, const QString &stop) const
{
    return keyHeld(keys.writeInterval, keys.outputInterval, start, stop);
}

QString FileControlDict::valueText(int i) const
{
    int line = i;
    return file.getValuePure(m_lines, line, QString());
}

// A plain substring test: \a closing anywhere in the value text counts.
bool FileControlDict::valueTextCloses(int i, const QString &closing) const
{
    return valueText(i).contains(closing);
}

// An unwritten file replaces whatever lines are held. Otherwise the file is loaded only when no
// lines are held, so edits already in memory survive.
void FileControlDict::ensureFileLoaded()
{
    // A missing file starts from the default text in memory: the operation
    // that edits it then writes it once.
    if (isUnwritten())
        m_lines = defaultLines();
    else if (m_lines.isEmpty())
        load();
}

void FileControlDict::insertLines(const QString &text, int index)
{
    insertBlock(text, index);
}

void FileControlDict::insertBefore(const QString &text, const QString &key, const QString &close)
{
    // The index comes from searchIndexEndFunc on the first \a key line.
    insertLines(text, file.searchIndexEndFunc(m_lines, key, close));
}

void FileControlDict::insertIntoFunctions(const QString &text)
{
    // With a functions dictionary, the text goes before its closing "}". Otherwise a new
    // dictionary holding the text is given to insertBlock with index -1.
    if (indexOf(keys.functions) >= 0) {
        insertBefore(text, keys.functions, QStringLiteral("}"));
        return;
    }
    insertLines(keys.functions + Separator.newLine + QStringLiteral("{") + Separator.newLine + text
                    + QStringLiteral("}"),
                -1);
}

QString FileControlDict::unusedName(const QString &wanted, const QStringList &taken) const
{
    // A name counts as used when \a taken holds it or some line of the file has it as a key.
    const auto used = [&](const QString &name) { return taken.contains(name) || indexOf(name) >= 0; };
    if (!used(wanted))
        return wanted;
    // The lazy prefix takes every trailing digit into the number. For example, "forces1" gives the
    // base "forces" and 1, so "forces2" is tried first; "a12" tries "a13".
    static const QRegularExpression trailingNumber(QStringLiteral("^(.*?)(\\d+)$"));
    const QRegularExpressionMatch match = trailingNumber.match(wanted);
    const QString base = match.hasMatch() ? match.captured(1) : wanted;
    // A name with no trailing number counts from 1, so "press" first tries "press2". A run of
    // digits too long for toLongLong gives 0, so "base1" is tried first.
    qlonglong counter = match.hasMatch() ? match.captured(2).toLongLong() : 1;
    QString name;
    do {
        name = base + QString::number(++counter);
    } while (used(name));
    return name;
}
