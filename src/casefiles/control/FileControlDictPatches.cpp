// Forces and pressure function objects of controlDict: blocks attached to patches.

#include "ControlDictText.h"
#include "FileBlockMeshDict.h"
#include "FileControlDict.h"

#include "NameRules.h"
#include "SharedConstants.h"
#include "SimulationRows.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

using namespace ControlDictText;

namespace {

// Passed as the end marker to every block-scoped look-up, save and delete below, so that each
// search stops at the closing brace of the block it started in.
const QString CloseBrace = QStringLiteral("}");

// Builds one body line of a function block at eight blanks: for example, key rhoInf and value 1
// give Blanks8, "rhoInf", one blank, "1", then EndLine.
QString entryLine(const QString &key, const QString &value)
{
    return Blanks8 + key + Separator.blank + value + EndLine;
}

} // namespace

// --- texts -----------------------------------------------------------------------

QString FileControlDict::createString_Forces_Item(const Forces &entry) const
{
    // Builds one forces block: the name and the opening brace at four blanks, the body at eight,
    // and the closing brace at four. The type comes from m_functions.forces.type rather than from
    // the entry, and the p and U names always come from the field_p and field_U constants.
    QString text = Blanks4 + entry.name + NewLine + Blanks4 + QStringLiteral("{") + NewLine;
    text += entryLine(keys.type, m_functions.forces.type);
    // Not built by entryLine, because its value is a quoted name in parentheses that ends in ");"
    // and NewLine instead of EndLine.
    text += Blanks8 + keys.libs + QStringLiteral(" (\"") + keys.libforces + QStringLiteral("\");") + NewLine;
    text += entryLine(keys.patches, QStringLiteral("(") + entry.patches + QStringLiteral(")"));
    text += entryLine(keys.rhoInf, QString::number(entry.rhoInf));
    // The three components go through MyFile::numberText inside one pair of parentheses. For
    // example, CofR {0, 0.5, 1} gives "(" + numberText(0) + " " + numberText(0.5) + " " +
    // numberText(1) + ")".
    text += entryLine(keys.CofR, QStringLiteral("(") + MyFile::numberText(entry.CofR[0]) + Separator.blank
                                     + MyFile::numberText(entry.CofR[1]) + Separator.blank + MyFile::numberText(entry.CofR[2])
                                     + QStringLiteral(")"));
    text += entryLine(keys.writeControl, entry.outputControl);
    text += entryLine(keys.writeInterval, QString::number(entry.outputInterval));
    text += entryLine(keys.pName, field_p);
    text += entryLine(keys.uName, field_U);
    // log is written with the true/false words and writeFields with yes/no. The loader compares
    // against these same words, so each pair must stay matched here, in the loader and in
    // saveItem_Forces.
    text += entryLine(keys.log, entry.log ? BoolValues.trueText : BoolValues.falseText);
    text += entryLine(keys.writeFields, entry.writeFields ? BoolValues.yes : BoolValues.no);
    text += Blanks4 + CloseBrace + NewLine;
    return text;
}

QString FileControlDict::createString_Forces() const
{
    QString text;
    // Concatenates all forces blocks in list order. An empty list gives an empty string.
    for (const Forces &entry : m_functions.forcesList)
        text += createString_Forces_Item(entry);
    return text;
}

QString FileControlDict::createString_Press_Item(const Press &entry) const
{
    QString text = Blanks4 + entry.name + NewLine + Blanks4 + QStringLiteral("{") + NewLine;
    // The type line puts Blanks12 between key and value instead of the single blank that entryLine
    // uses, so it is built by hand.
    text += Blanks8 + keys.type + Blanks12 + typeSurfaces + EndLine;
    text += Blanks8 + keys.libs + QStringLiteral(" (\"") + keys.libsampling + QStringLiteral("\");") + NewLine;
    text += entryLine(keys.writeControl, entry.outputControl);
    text += entryLine(keys.writeInterval, QString::number(entry.outputInterval));
    text += entryLine(keys.surfaceFormat, entry.surfaceFormat);
    text += entryLine(keys.interpolationScheme, entry.interpolationScheme);
    // The sampled fields are four fixed names, whatever the entry holds. The list opens with "("
    // and closes with EndFunc.
    text += Blanks8 + keys.fields + NewLine + Blanks8 + QStringLiteral("(") + NewLine;
    for (const QString &field : {field_p, field_p_rgh, field_U, field_alphaWater})
        text += Blanks12 + field + NewLine;
    text += Blanks8 + EndFunc + NewLine;
    // The surfaces list holds one sub-block named keys.pder. load_Function_Patch_Press finds
    // patches and triangulate by searching for keys.surfaces and then keys.pder, so these keywords
    // must stay the same in both places.
    text += Blanks8 + keys.surfaces + NewLine + Blanks8 + QStringLiteral("(") + NewLine;
    text += Blanks12 + keys.pder + NewLine + Blanks12 + QStringLiteral("{") + NewLine;
    text += Blanks16 + keys.type + Blanks8 + BoundaryValue.patch + EndLine;
    // entry.patches is inserted as it stands between "(" and EndFunc, so it carries only the patch
    // names, without outer parentheses.
    text += Blanks16 + keys.patches + QStringLiteral("     (") + entry.patches + EndFunc + NewLine;
    text += Blanks16 + keys.triangulate + Separator.blank
            + (entry.triangulate ? BoolValues.trueText : BoolValues.falseText) + EndLine;
    text += Blanks12 + CloseBrace + NewLine;
    text += Blanks8 + EndFunc + NewLine;
    text += Blanks4 + CloseBrace + NewLine;
    return text;
}

QString FileControlDict::createString_Press() const
{
    QString text;
    // Concatenates all pressure blocks in list order. An empty list gives an empty string.
    for (const Press &entry : m_functions.pressList)
        text += createString_Press_Item(entry);
    return text;
}

// --- adding, copying, deleting ------------------------------------------------------

namespace {

// Collects the names in list order and keeps duplicates. Because the order is kept, the position
// of a name in this list is the position of its entry in the source list.
template<typename Entry>
QStringList namesOf(const QList<Entry> &list)
{
    QStringList names;
    for (const Entry &entry : list)
        names.append(entry.name);
    return names;
}

} // namespace

// Loads the file if needed, appends the entry under a name not yet used, puts its text into the
// functions dictionary and writes the file. The checkpoint is taken before the list changes, so
// settle receives the state from before this call together with the write result.
int FileControlDict::save_Forces(const Forces &entry)
{
    ensureFileLoaded();
    const auto before = checkpoint(m_functions);
    Forces added = entry;
    // Two blocks of one name would leave the toolbox running only one of them.
    added.name = unusedName(entry.name, namesOf(m_functions.forcesList) + namesOf(m_functions.pressList));
    // Appended before the text is built, so createString_Forces below already includes the new
    // entry.
    m_functions.forcesList.append(added);
    // If a functions keyword exists, only the new block is inserted. Otherwise the text of every
    // forces entry is inserted, including earlier ones that so far have no functions dictionary to
    // sit in.
    const bool hasFunctions = indexOf(keys.functions) >= 0;
    insertIntoFunctions(hasFunctions ? createString_Forces_Item(added) : createString_Forces());
    return settle(writeLines(), m_functions, before);
}

int FileControlDict::save_Press(const Press &entry)
{
    ensureFileLoaded();
    const auto before = checkpoint(m_functions);
    Press added = entry;
    // Checked against both lists for the same reason as in save_Forces: forces and pressure blocks
    // share one functions dictionary.
    added.name = unusedName(entry.name, namesOf(m_functions.forcesList) + namesOf(m_functions.pressList));
    m_functions.pressList.append(added);
    const bool hasFunctions = indexOf(keys.functions) >= 0;
    insertIntoFunctions(hasFunctions ? createString_Press_Item(added) : createString_Press());
    return settle(writeLines(), m_functions, before);
}

// Builds a default entry and saves it. When the status comes back as 0, the stored entry is
// returned, whose name may differ from the requested one after unusedName. Otherwise the unsaved
// local entry is returned.
Forces FileControlDict::newItem_Forces(const QString &name, const QString &patches, int *status)
{
    Forces entry;
    entry.name = name;
    entry.patches = patches;
    // first() assumes the option list is not empty, as QList::first requires.
    entry.outputControl = lstOutputControl.first();
    // Each field write makes a time folder: at every step with this output
    // control. The user ticks it for the steps they want.
    entry.writeFields = false;
    return setStatus(status, save_Forces(entry)) == 0 ? m_functions.forcesList.last() : entry;
}

Press FileControlDict::newItem_Press(const QString &name, const QString &patches, int *status)
{
    Press entry;
    entry.name = name;
    entry.patches = patches;
    entry.outputControl = lstOutputControl.first();
    // The surface format and interpolation scheme also default to the first option of their lists.
    // Those lists must not be empty either.
    entry.surfaceFormat = lstSurfaceFormat.first();
    entry.interpolationScheme = lstInterpolationScheme.first();
    return setStatus(status, save_Press(entry)) == 0 ? m_functions.pressList.last() : entry;
}

// Status is set to 0 first, so the early return still leaves a defined status. Copying reads the
// current tree values, including edits not yet saved, through get_Forces_Current.
Forces FileControlDict::copy_Forces(QTreeWidget *tree, const QString &suffix, int *status)
{
    setStatus(status, 0);
    // Without a current entry there is nothing to copy.
    if (!tree || !tree->currentItem())
        return Forces();
    Forces entry = get_Forces_Current(tree);
    // The copy is named keys.forces plus the suffix, and save_Forces then makes this name unique
    // among both lists.
    entry.name = keys.forces + suffix;
    return setStatus(status, save_Forces(entry)) == 0 ? m_functions.forcesList.last() : entry;
}

Press FileControlDict::copy_Press(QTreeWidget *tree, const QString &suffix, int *status)
{
    setStatus(status, 0);
    if (!tree || !tree->currentItem())
        return Press();
    Press entry = get_Press_Current(tree);
    // Built from keys.press, so the copy's name contains the word that renameRefusal demands of
    // pressure entries and that the pressure loader uses to recognise the block.
    entry.name = keys.press + suffix;
    return setStatus(status, save_Press(entry)) == 0 ? m_functions.pressList.last() : entry;
}

int FileControlDict::deleteItem_Forces(QTreeWidgetItem *item)
{
    if (!item) {
        treeEditor.getNameItem(item, 0);
        return 0;
    }
    // The checkpoint is taken before the list entry is removed, so settle receives the state from
    // before the delete.
    const auto before = checkpoint(m_functions);
    const QString name = item->text(0);
    const int index = indexOf_Forces(name);
    if (index >= 0)
        m_functions.forcesList.removeAt(index);
    const int functionsLine = indexOf(keys.functions);
    // The block text is removed from m_lines between its braces, searching after the functions
    // line. The file is rewritten only when deleteFunction reports that it removed the block.
    if (functionsLine >= 0 && file.deleteFunction(m_lines, name, functionsLine, QStringLiteral("{"), CloseBrace))
        return settle(writeLines(), m_functions, before);
    return 0;
}

int FileControlDict::deleteItem_Press(QTreeWidgetItem *item)
{
    if (!item) {
        treeEditor.getNameItem(item, 0);
        return 0;
    }
    const auto before = checkpoint(m_functions);
    const QString name = item->text(0);
    const int index = indexOf_Press(name);
    if (index >= 0)
        m_functions.pressList.removeAt(index);
    const int functionsLine = indexOf(keys.functions);
    // Same sequence as for forces: the list entry is removed first, and the file is written only
    // when the block's text was removed.
    if (functionsLine >= 0 && file.deleteFunction(m_lines, name, functionsLine, QStringLiteral("{"), CloseBrace))
        return settle(writeLines(), m_functions, before);
    return 0;
}

// --- renaming ------------------------------------------------------------------------

QString FileControlDict::renameRefusal(const QString &name, const QString &newName, bool pressure) const
{
    // The name becomes a dictionary keyword and the toolbox's output folder.
    if (!NameRules::isKeyword(newName))
        return QStringLiteral("The name must be a plain word: a letter, then letters, digits or \"_\".");
    // Keeping the same name skips the clash test. Otherwise the entry would always clash with its
    // own name.
    const QStringList taken = namesOf(m_functions.forcesList) + namesOf(m_functions.pressList);
    if (newName != name && (taken.contains(newName) || indexOf(newName) >= 0))
        return QStringLiteral("The name \"") + newName + QStringLiteral("\" is already used in controlDict.");
    // The loader knows pressure blocks by this word in their name.
    if (pressure && !newName.contains(keys.press))
        return QStringLiteral("The name of a pressure entry must contain \"") + keys.press + QStringLiteral("\".");
    return QString();
}

// Finds the first line at or after the functions keyword that matches the old name and replaces
// the old name in that line. For example, "    forces1" becomes "    forces2". Returns 0 without
// writing when the functions keyword or the name is not found.
int FileControlDict::renameBlock(const QString &name, const QString &newName)
{
    const int functionsLine = indexOf(keys.functions);
    const int i = functionsLine < 0 ? -1 : indexOf(name, functionsLine);
    if (i < 0)
        return 0;
    QString &line = m_lines[i];
    line.replace(line.indexOf(name), name.size(), newName);
    return writeLines();
}

QString FileControlDict::renameEntry(const QString &name, const QString &newName, bool pressure, int *status)
{
    setStatus(status, 0);
    const int index = pressure ? indexOf_Press(name) : indexOf_Forces(name);
    // An unknown name or an unchanged name returns an empty message, leaves the status at 0 and
    // writes nothing.
    if (index < 0 || newName == name)
        return QString();
    const QString refusal = renameRefusal(name, newName, pressure);
    if (!refusal.isEmpty())
        return refusal;
    const auto before = checkpoint(m_functions);
    // Changed through the lists after the checkpoint, so that the shared copy detaches.
    if (pressure)
        m_functions.pressList[index].name = newName;
    else
        m_functions.forcesList[index].name = newName;
    // The returned string is empty both after success and after a failed write, so callers must
    // read the status to tell the two apart.
    setStatus(status, settle(renameBlock(name, newName), m_functions, before));
    return QString();
}

QString FileControlDict::rename_Forces(const QString &name, const QString &newName, int *status)
{
    return renameEntry(name, newName, false, status);
}

QString FileControlDict::rename_Press(const QString &name, const QString &newName, int *status)
{
    return renameEntry(name, newName, true, status);
}

// --- look-ups ------------------------------------------------------------------------

Forces FileControlDict::get_Forces(const QString &name) const
{
    // An unknown name yields a default-constructed entry rather than an error.
    const int index = indexOf_Forces(name);
    return index < 0 ? Forces() : m_functions.forcesList.at(index);
}

Press FileControlDict::get_Press(const QString &name) const
{
    const int index = indexOf_Press(name);
    return index < 0 ? Press() : m_functions.pressList.at(index);
}

int FileControlDict::indexOf_Forces(const QString &name) const
{
    // Returns the first entry with this name, or -1 when there is none.
    return namesOf(m_functions.forcesList).indexOf(name);
}

int FileControlDict::indexOf_Press(const QString &name) const
{
    return namesOf(m_functions.pressList).indexOf(name);
}

// Starts from the stored entry of the selected block and overrides it with each tree row that
// exists. Fields without a row here, such as patches, rhoInf and log, keep their stored values. An
// unknown name still yields a default entry, carrying the tree's name.
Forces FileControlDict::get_Forces_Current(QTreeWidget *treeWidget)
{
    QTreeWidgetItem *top = treeEditor.getTopLevelItem(treeWidget ? treeWidget->currentItem() : nullptr);
    if (!top)
        return Forces();
    Forces entry = get_Forces(top->text(0));
    entry.name = top->text(0);
    if (QTreeWidgetItem *row = child(top, SimulationRows::ForcesOutputControl))
        entry.outputControl = treeEditor.getValueCbo(row, DataTree.value);
    if (QTreeWidgetItem *row = child(top, SimulationRows::ForcesOutputInterval))
        entry.outputInterval = toInt(treeEditor.getValueItem(row, DataTree.value));
    if (QTreeWidgetItem *row = child(top, SimulationRows::WriteFields))
        entry.writeFields = treeEditor.getValueChk(row, DataTree.value);
    // The CofR row's first three children map to CofR[0], CofR[1] and CofR[2] in that order.
    QTreeWidgetItem *cofr = child(top, SimulationRows::CofR);
    for (int k = 0; k < 3; ++k)
        if (QTreeWidgetItem *row = child(cofr, k))
            entry.CofR[k] = toDouble(treeEditor.getValueItem(row, DataTree.value));
    return entry;
}

Press FileControlDict::get_Press_Current(QTreeWidget *treeWidget)
{
    QTreeWidgetItem *top = treeEditor.getTopLevelItem(treeWidget ? treeWidget->currentItem() : nullptr);
    if (!top)
        return Press();
    // Only the output control, the interval, the surface format and the interpolation scheme come
    // from the tree. Patches and triangulate keep their stored values.
    Press entry = get_Press(top->text(0));
    entry.name = top->text(0);
    if (QTreeWidgetItem *row = child(top, SimulationRows::PressOutputControl))
        entry.outputControl = treeEditor.getValueCbo(row, DataTree.value);
    if (QTreeWidgetItem *row = child(top, SimulationRows::PressOutputInterval))
        entry.outputInterval = toInt(treeEditor.getValueItem(row, DataTree.value));
    if (QTreeWidgetItem *row = child(top, SimulationRows::SurfaceFormat))
        entry.surfaceFormat = treeEditor.getValueCbo(row, DataTree.value);
    if (QTreeWidgetItem *row = child(top, SimulationRows::InterpolationScheme))
        entry.interpolationScheme = treeEditor.getValueCbo(row, DataTree.value);
    return entry;
}

// --- tree edits ------------------------------------------------------------------------

bool FileControlDict::checkValues_Forces(QTreeWidget *treeWidget, VerticesStruct box)
{
    // Checks the edited cell of the current item against its allowed values or range. entry is a
    // reference into forcesList, so the checks work on the stored entry, not on a copy.
    QTreeWidgetItem *item = treeWidget ? treeWidget->currentItem() : nullptr;
    if (!item) {
        treeEditor.getNameItem(item, 0);
        return false;
    }
    QTreeWidgetItem *top = treeEditor.getTopLevelItem(item);
    const int index = indexOf_Forces(top->text(0));
    // Returns false when the block is not a known forces entry or when the name row itself is
    // selected. Names change only through rename_Forces.
    if (index < 0 || item == top)
        return false;
    Forces &entry = m_functions.forcesList[index];

    QTreeWidgetItem *parent = item->parent();
    if (parent == top) {
        switch (top->indexOfChild(item)) {
        case SimulationRows::ForcesOutputControl:
            return treeEditor.checkValuesCbo(item, entry.outputControl, {});
        case SimulationRows::ForcesOutputInterval:
            // The write interval is checked against the range 0 to rangeLimit.
            return treeEditor.checkValues(item, entry.outputInterval, 0, rangeLimit);
        case SimulationRows::WriteFields:
            return treeEditor.checkValuesChk(item, entry.writeFields);
        default:
            return false;
        }
    }
    // Nested rows are handled only under the CofR row. Each component is bounded by the block mesh
    // box: for example, with xMin -1 and xMax 1, an x of 2 falls outside the range passed.
    if (parent->parent() != top || top->indexOfChild(parent) != SimulationRows::CofR)
        return false;
    switch (parent->indexOfChild(item)) {
    case SimulationRows::ProbeX:
        return treeEditor.checkValues(item, entry.CofR[0], box.xMin, box.xMax);
    case SimulationRows::ProbeY:
        return treeEditor.checkValues(item, entry.CofR[1], box.yMin, box.yMax);
    case SimulationRows::ProbeZ:
        return treeEditor.checkValues(item, entry.CofR[2], box.zMin, box.zMax);
    default:
        return false;
    }
}

bool FileControlDict::checkValues_Press(QTreeWidget *treeWidget)
{
    QTreeWidgetItem *item = treeWidget ? treeWidget->currentItem() : nullptr;
    if (!item) {
        treeEditor.getNameItem(item, 0);
        return false;
    }
    QTreeWidgetItem *top = treeEditor.getTopLevelItem(item);
    const int index = indexOf_Press(top->text(0));
    // Pressure rows are all direct children of the block's row, so any deeper row is rejected.
    if (index < 0 || item->parent() != top)
        return false;
    Press &entry = m_functions.pressList[index];
    switch (top->indexOfChild(item)) {
    case SimulationRows::PressOutputControl:
        return treeEditor.checkValuesCbo(item, entry.outputControl, {});
    case SimulationRows::PressOutputInterval:
        return treeEditor.checkValues(item, entry.outputInterval, 0, rangeLimit);
    case SimulationRows::SurfaceFormat:
        return treeEditor.checkValuesCbo(item, entry.surfaceFormat, {});
    case SimulationRows::InterpolationScheme:
        return treeEditor.checkValuesCbo(item, entry.interpolationScheme, {});
    default:
        return false;
    }
}

// Finds the block's name line in m_lines and writes each row's value into the lines that follow
// it. The output control and interval keys are looked up inside the block starting there, not
// taken as fixed constants. Only m_lines changes here; the file is written by save().
void FileControlDict::saveItem_Forces(QTreeWidgetItem *item)
{
    const int i = item ? indexOf(item->text(0)) : -1;
    if (i < 0)
        return;
    treeEditor.saveItemCbo(child(item, SimulationRows::ForcesOutputControl), controlKeyIn(i, CloseBrace), m_lines, i,
                           QString());
    treeEditor.saveItem(child(item, SimulationRows::ForcesOutputInterval), intervalKeyIn(i, CloseBrace), m_lines, i,
                        QString(), QString());
    // Saved as yes/no, the same words that createString_Forces_Item writes and that the loader
    // compares against.
    treeEditor.saveItemChk(child(item, SimulationRows::WriteFields), keys.writeFields, m_lines, BoolValues.yes,
                           BoolValues.no, i, QString());
    QTreeWidgetItem *cofr = child(item, SimulationRows::CofR);
    for (int k = 0; k < 3; ++k)
        treeEditor.saveItemVector(child(cofr, k), keys.CofR, m_lines, k, i, QStringLiteral(")"), 0, -1);
}

// Edits m_lines only, like saveItem_Forces, for the rows that a pressure block shows in the tree.
void FileControlDict::saveItem_Press(QTreeWidgetItem *item)
{
    const int i = item ? indexOf(item->text(0)) : -1;
    if (i < 0)
        return;
    treeEditor.saveItemCbo(child(item, SimulationRows::PressOutputControl), controlKeyIn(i, CloseBrace), m_lines, i,
                           QString());
    treeEditor.saveItem(child(item, SimulationRows::PressOutputInterval), intervalKeyIn(i, CloseBrace), m_lines, i,
                        QString(), QString());
    treeEditor.saveItemCbo(child(item, SimulationRows::SurfaceFormat), keys.surfaceFormat, m_lines, i, QString());
    treeEditor.saveItemCbo(child(item, SimulationRows::InterpolationScheme), keys.interpolationScheme, m_lines, i,
                           QString());
}

// Copies every top-level block of the tree into m_lines and then writes the whole file once. A
// null tree gives zero items, but save() still runs.
int FileControlDict::save_Forces(QTreeWidget *treeWidget)
{
    const int count = treeWidget ? treeWidget->topLevelItemCount() : 0;
    for (int k = 0; k < count; ++k)
        saveItem_Forces(treeWidget->topLevelItem(k));
    return save();
}

int FileControlDict::save_Press(QTreeWidget *treeWidget)
{
    const int count = treeWidget ? treeWidget->topLevelItemCount() : 0;
    for (int k = 0; k < count; ++k)
        saveItem_Press(treeWidget->topLevelItem(k));
    return save();
}

// --- loaders ----------------------------------------------------------------------------

template<typename Visit>
void FileControlDict::walkFunctionBlocks(Visit visit) const
{
    // The first "type" line is that of the first block inside "functions";
    // its name stands two lines above.
    const int typeLine = indexOf(keys.type);
    // For example, with lines "functions", "{", "forces1", "{", "type forces;", the type line is 4
    // and i is 2, the name line.
    int i = typeLine - 2;
    // Stops without visiting anything if there is no type line, if no line stands two above it, or
    // if that line already closes the dictionary.
    if (typeLine < 0 || i < 0 || valueTextCloses(i, CloseBrace))
        return;
    while (i < m_lines.size()) {
        const QStringList tokens = file.getLineclear(m_lines, i); // skips comment lines
        // The bounds test also follows getLineclear, so a walk that runs past the last line stops
        // here.
        if (tokens.isEmpty() || i >= m_lines.size())
            return;
        visit(i, tokens.first());
        // The next block starts after this one's closing brace; the walk only
        // moves forward, so it ends on any input.
        const int end = file.searchIndexEndFunc(m_lines, i, CloseBrace);
        // A negative result means no closing brace was found, and the walk ends.
        if (end < i)
            return;
        i = end + 1;
        if (i >= m_lines.size() || valueTextCloses(i, CloseBrace))
            return;
    }
}

void FileControlDict::load_Function_Patch_Forces()
{
    // Keeps only blocks whose type is typeForces, searching no further than the block's closing
    // brace. Each such block also turns forcesOn on.
    walkFunctionBlocks([this](int i, const QString &name) {
        if (valueOf(keys.type, i, CloseBrace) != typeForces)
            return;
        Functions &f = m_functions;
        f.forcesOn = true;
        Forces entry;
        entry.name = name;
        entry.patches = valueOf(keys.patches, i, CloseBrace);
        entry.rhoInf = toInt(valueOf(keys.rhoInf, i, CloseBrace));
        // On the CofR line, the three numbers follow the key token. tokens.value gives an empty
        // string for a missing token rather than failing.
        int cofr = indexOf(keys.CofR, i, CloseBrace);
        if (cofr >= 0) {
            const QStringList tokens = file.getLineclear(m_lines, cofr);
            for (int k = 0; k < 3; ++k)
                entry.CofR[k] = toDouble(tokens.value(k + 1));
        }
        // Later keys are searched from the CofR line when it exists, otherwise from the block
        // start. The written block places CofR before them, so they are found either way.
        const int from = cofr >= 0 ? cofr : i;
        entry.outputControl = valueOf(controlKeyIn(from, CloseBrace), from, CloseBrace);
        entry.outputInterval = toInt(valueOf(intervalKeyIn(from, CloseBrace), from, CloseBrace));
        // These flags are true only on an exact match with field_p_rgh, field_U, the true word or
        // yes. Any other text reads as false.
        entry.pNameIsP_rgh = valueOf(keys.pName, from, CloseBrace) == field_p_rgh;
        entry.uNameIsU = valueOf(keys.uName, from, CloseBrace) == field_U;
        entry.log = valueOf(keys.log, from, CloseBrace) == BoolValues.trueText;
        entry.writeFields = valueOf(keys.writeFields, from, CloseBrace) == BoolValues.yes;
        f.forcesList.append(entry);
    });
}

void FileControlDict::load_Function_Patch_Press()
{
    walkFunctionBlocks([this](int i, const QString &name) {
        // A block counts as pressure only if its name contains keys.press and its type is
        // typeSurfaces, the same name rule that renameRefusal enforces.
        if (!name.contains(keys.press) || valueOf(keys.type, i, CloseBrace) != typeSurfaces)
            return;
        Functions &f = m_functions;
        f.pressOn = true;
        Press entry;
        entry.name = name;
        entry.type = typeSurfaces;
        entry.outputControl = valueOf(controlKeyIn(i, CloseBrace), i, CloseBrace);
        entry.outputInterval = toInt(valueOf(intervalKeyIn(i, CloseBrace), i, CloseBrace));
        entry.surfaceFormat = valueOf(keys.surfaceFormat, i, CloseBrace);
        entry.interpolationScheme = valueOf(keys.interpolationScheme, i, CloseBrace);
        const int surfaces = indexOf(keys.surfaces, i, CloseBrace);
        // Patches and triangulate are read from the keys.pder sub-block inside surfaces. Without
        // that sub-block they keep their default values.
        const int pder = surfaces < 0 ? -1 : indexOf(keys.pder, surfaces, CloseBrace);
        if (pder >= 0) {
            entry.patches = valueOf(keys.patches, pder, CloseBrace);
            entry.triangulate = valueOf(keys.triangulate, pder, CloseBrace) == BoolValues.trueText;
        }
        f.pressList.append(entry);
    });
}
