/*
 * Reads and writes system/fvSchemes. It holds the default scheme of five sections, the
 * fluxRequired values and a map of divSchemes entries keyed 0, 1, 2… in file or insertion order.
 * When no file exists it builds the whole text from these values; otherwise it edits the file's
 * lines in place. load fills the model from the parsed dictionary and leaves any value whose
 * section is absent as it was. Each method that changes divSchemes first takes a checkpoint of the
 * map and passes it to settle together with the result of the write. The page methods find the
 * section a tree row belongs to by its NumericsRows index.
 */
#include "FileFvSchemes.h"

#include "NumericsRows.h"
#include "SharedConstants.h"

#include <QFileInfo>
#include <QTreeWidget>

namespace {

const QString BraceOpen = QStringLiteral("{");
const QString BraceClose = QStringLiteral("}");
const QString ParenOpen = QStringLiteral("(");
const QString EntryIndent = QStringLiteral("    ");
const QString DefaultIndent = QStringLiteral("        ");
const QString KeyGap = QStringLiteral("  ");

} // namespace

FileFvSchemes::FileFvSchemes(const QString &projectDir, QObject *parent)
    : ClassFile(parent)
{
    setFile(projectDir, NameFolder.system, QStringLiteral("fvSchemes"), ClassName.dictionary, HeaderLocation::Folder);
    setInit();
}

// Each single-scheme section takes the first name its list offers, and divSchemes starts empty, so
// a new file gets an empty divSchemes block.
void FileFvSchemes::setInit()
{
    m_header = defaultHeader();
    m_snGradSchemes = snGradSchemesNames.first();
    m_laplacianSchemes = laplacianSchemesNames.first();
    m_gradSchemes = gradSchemesNames.first();
    m_interpolationSchemes = interpolationSchemesNames.first();
    m_ddtSchemes = ddtSchemesNames.first();
    m_fluxRequired = FluxRequired();
    m_divSchemes.clear();
}

// --- text ------------------------------------------------------------------

QString FileFvSchemes::sectionText(const QString &section, const QString &entries) const
{
    // The entries text must end with its own newline, because the closing brace follows it
    // directly.
    return section + Separator.newLine + BraceOpen + Separator.newLine + entries + BraceClose + Separator.newLine;
}

QString FileFvSchemes::defaultSectionText(const QString &section, const QString &value) const
{
    return sectionText(section, DefaultIndent + entryKeys.defaultKey + KeyGap + value + EndLine);
}

// Sections come out in this fixed order. fluxRequired always gets its three numbers, whether or
// not its default is true.
QString FileFvSchemes::createString_FileDefault() const
{
    const QString fluxDefault = m_fluxRequired.defaultFlux ? BoolValues.trueText : BoolValues.falseText;
    const QString fluxEntries = DefaultIndent + entryKeys.defaultKey + KeyGap + fluxDefault + EndLine
                                + DefaultIndent + entryKeys.p_rgh + KeyGap + MyFile::numberText(m_fluxRequired.p_rgh) + EndLine
                                + DefaultIndent + entryKeys.pcorr + KeyGap + MyFile::numberText(m_fluxRequired.pcorr) + EndLine
                                + DefaultIndent + entryKeys.alpha + KeyGap + MyFile::numberText(m_fluxRequired.alpha) + EndLine;

    QString text;
    text += defaultSectionText(keys.snGradSchemes, m_snGradSchemes);
    text += defaultSectionText(keys.laplacianSchemes, m_laplacianSchemes);
    text += sectionText(keys.fluxRequired, fluxEntries);
    text += defaultSectionText(keys.gradSchemes, m_gradSchemes);
    text += defaultSectionText(keys.interpolationSchemes, m_interpolationSchemes);
    text += sectionText(keys.divSchemes, createString_MapDivSchemes());
    text += defaultSectionText(keys.ddtSchemes, m_ddtSchemes);
    // The RAS models that need the wall distance (kOmegaSST) stop without this section.
    text += sectionText(keys.wallDist, DefaultIndent + entryKeys.method + KeyGap + schemes.meshWave + EndLine);
    return text;
}

// Because the keys run from 0 in load or add order, the entries are written in that order.
QString FileFvSchemes::createString_MapDivSchemes() const
{
    QString text;
    for (const auto &entry : m_divSchemes) // QMap iterates in ascending key order
        text += createString_DivSchemes_Item(entry);
    return text;
}

QString FileFvSchemes::createString_DivSchemes_Item(const QPair<QString, QString> &entry) const
{
    return EntryIndent + entry.first + KeyGap + entry.second + EndLine;
}

// --- files -----------------------------------------------------------------

namespace {

// If the entry is a single word, that word is returned; otherwise the whole value text is
// returned, as with a scheme written over several lines.
QString textOf(const DictionaryReading::Entry &e)
{
    QString word;
    return e.single(word) ? word : e.value();
}

} // namespace

// A section that is missing or is not a block leaves value unchanged, so the current or initial
// scheme stays in place.
void FileFvSchemes::loadSectionDefault(const DictionaryReading &read, const QString &section, QString &value) const
{
    if (read.entry({section}).isBlock)
        value = textOf(read.lookup({section, entryKeys.defaultKey}));
}

void FileFvSchemes::loadFluxRequired(const DictionaryReading &read)
{
    if (!read.entry({keys.fluxRequired}).isBlock)
        return;
    const auto value = [&](const QString &key) { return read.lookup({keys.fluxRequired, key}); };
    m_fluxRequired.defaultFlux = textOf(value(entryKeys.defaultKey)) == BoolValues.trueText;
    m_fluxRequired.p_rgh = textOf(value(entryKeys.p_rgh)).toDouble();
    m_fluxRequired.pcorr = textOf(value(entryKeys.pcorr)).toDouble();
    m_fluxRequired.alpha = textOf(value(entryKeys.alpha)).toDouble();
}

int FileFvSchemes::load()
{
    // A nonzero header result is passed on and the model stays untouched.
    const int header = loadHeader(true);
    if (header != 0)
        return header;

    // As OpenFOAM reads it: a scheme written over lines is one value.
    const DictionaryReading read = reading();
    loadSectionDefault(read, keys.snGradSchemes, m_snGradSchemes);
    loadSectionDefault(read, keys.laplacianSchemes, m_laplacianSchemes);
    loadSectionDefault(read, keys.gradSchemes, m_gradSchemes);
    loadSectionDefault(read, keys.interpolationSchemes, m_interpolationSchemes);
    loadSectionDefault(read, keys.ddtSchemes, m_ddtSchemes);
    // divSchemes is rebuilt only when the file has it as a block. Nested blocks are skipped, and a
    // key given twice is kept twice, under two indices.
    if (read.entry({keys.divSchemes}).isBlock) {
        m_divSchemes.clear();
        for (const DictionaryReading::Entry &e : read.entries({keys.divSchemes})) {
            if (!e.isBlock)
                m_divSchemes.insert(m_divSchemes.size(), qMakePair(e.key, textOf(e)));
        }
    }
    loadFluxRequired(read);
    return 0;
}

// --- divSchemes entries -------------------------------------------------------

int FileFvSchemes::indexOfFvSchemes(const QString &key) const
{
    // The map iterates in ascending key order, so for a duplicated key the lowest index wins. The
    // result is -1 when the key is absent.
    for (auto it = m_divSchemes.cbegin(); it != m_divSchemes.cend(); ++it)
        if (it.value().first == key)
            return it.key();
    return -1;
}

bool FileFvSchemes::existsDivSchemesItem(const QString &key) const
{
    return indexOfFvSchemes(key) != -1;
}

// The map is rebuilt so the keys stay gap-free. For example, removing key 1 from 0, 1, 2 leaves 0,
// 1, and the old entry 2 becomes 1.
void FileFvSchemes::removeDivSchemesEntry(int removed)
{
    DivSchemesMap kept;
    for (auto it = m_divSchemes.cbegin(); it != m_divSchemes.cend(); ++it)
        if (it.key() != removed)
            kept.insert(kept.size(), it.value());
    m_divSchemes = kept;
}

// This only affects a file not yet written. Keys already held are skipped, so a second call with
// the same entries adds nothing.
void FileFvSchemes::addUnwrittenDivSchemes(const QList<QPair<QString, QString>> &entries)
{
    if (!isUnwritten())
        return;
    for (const auto &entry : entries) {
        if (!existsDivSchemesItem(entry.first))
            m_divSchemes.insert(m_divSchemes.size(), entry);
    }
}

// A default that exists and is not "none" covers every field, so nothing is missing. For example,
// with fields {U, k}, no such default and only div(phi,U) held, the result is {"div(phi,k)"}.
QStringList FileFvSchemes::missingConvection(const QStringList &fields) const
{
    const int fallback = indexOfFvSchemes(entryKeys.defaultKey);
    if (fallback >= 0 && m_divSchemes.value(fallback).second != QLatin1String("none"))
        return {};
    QStringList missing;
    for (const QString &field : fields) {
        const QString key = QStringLiteral("div(phi,") + field + QLatin1Char(')');
        if (!existsDivSchemesItem(key))
            missing.append(key);
    }
    return missing;
}

// The entries join the model first. For an unwritten file that is all that happens, and the file
// is later written whole from the model.
int FileFvSchemes::addDivSchemes(const QList<QPair<QString, QString>> &entries)
{
    const auto before = checkpoint(m_divSchemes);
    for (const auto &entry : entries)
        m_divSchemes.insert(m_divSchemes.size(), entry);
    if (isUnwritten())
        return 0;
    // A file without the section is one the solver refuses for that, and
    // says so; nothing to add it to.
    if (!reading().entry({keys.divSchemes}).isBlock) {
        // The model goes back to its checkpoint, so it keeps matching a file that has no
        // divSchemes block.
        m_divSchemes = before.values;
        return 0;
    }
    // Into the section OpenFOAM reads, however it is laid out (on one line, given twice).
    for (const auto &entry : entries) {
        // The first entry writeEntry refuses stops the loop, and its reason goes to refuseSave.
        const QString why = writeEntry({keys.divSchemes, entry.first}, entry.second);
        if (!why.isEmpty())
            return settle(refuseSave(why), m_divSchemes, before);
    }
    return settle(writeLines(), m_divSchemes, before);
}

bool FileFvSchemes::lacksWallDistance()
{
    // The lines are read first, so a check made before any load still sees the file.
    readLinesIfUnread();
    return existsForOpenFoam() && file.indexOfValue(m_lines, keys.wallDist, 0, QString()) < 0;
}

int FileFvSchemes::addWallDistance()
{
    const auto before = checkpoint(m_divSchemes);
    // After the last section, before the closing rule of stars.
    int end = m_lines.size();
    while (end > 0 && (m_lines.at(end - 1).trimmed().isEmpty() || m_lines.at(end - 1).startsWith(QLatin1String("//"))))
        --end;
    file.insertFields(m_lines,
                      sectionText(keys.wallDist, DefaultIndent + entryKeys.method + KeyGap + schemes.meshWave + EndLine),
                      end);
    return settle(writeLines(), m_divSchemes, before);
}

int FileFvSchemes::delete_DivSchemes(const QString &key)
{
    const int index = indexOfFvSchemes(key);
    // An unknown key changes neither the model nor the file.
    if (index < 0)
        return 0;
    const auto before = checkpoint(m_divSchemes);
    removeDivSchemesEntry(index);
    // With no file yet, the whole file is created from the model without this entry.
    if (isUnwritten())
        return settle(createFile(), m_divSchemes, before);

    // Only the entry's own line goes: an entry without brackets ("default none;")
    // must not take the following entries, or the rest of the file, with it.
    const int section = file.indexOfValue(m_lines, keys.divSchemes, 0, QString(), QString());
    if (section < 0)
        return 0;
    const int end = file.searchIndexEndFunc(m_lines, section, BraceClose);
    const int line = file.indexOfValue(m_lines, key, section + 1, QString(), QString());
    if (line < 0 || (end >= 0 && line >= end))
        return 0;
    m_lines.removeAt(line);
    return settle(writeLines(), m_divSchemes, before);
}

// --- the fvSchemes page ---------------------------------------------------------

int FileFvSchemes::save_FvSchemes(QTreeWidget *page)
{
    // A missing file is written whole from the values held, accepted edits included.
    if (!page || isUnwritten())
        return save();

    // The row number is used as the index into this list, so this order must match NumericsRows
    // from Ddt through Interpolation, with Ddt at 0.
    const QStringList defaultSections = {keys.ddtSchemes, keys.gradSchemes, keys.snGradSchemes,
                                         keys.laplacianSchemes, keys.interpolationSchemes};
    for (int row = NumericsRows::Ddt; row <= NumericsRows::Interpolation; ++row)
        saveRowCbo(page->topLevelItem(row), {defaultSections.at(row), entryKeys.defaultKey});

    if (QTreeWidgetItem *flux = page->topLevelItem(NumericsRows::FluxRequired)) {
        saveRowChk(flux, {keys.fluxRequired, entryKeys.defaultKey}, BoolValues.trueText, BoolValues.falseText);
        // The three numbers are saved only while the default is true. Children 0, 1 and 2 map to
        // p_rgh, pcorr and alpha.
        if (m_fluxRequired.defaultFlux) {
            const QStringList numberKeys = {entryKeys.p_rgh, entryKeys.pcorr, entryKeys.alpha};
            for (int child = 0; child < numberKeys.size() && child < flux->childCount(); ++child)
                saveRow(flux->child(child), {keys.fluxRequired, numberKeys.at(child)});
        }
    }

    if (QTreeWidgetItem *div = page->topLevelItem(NumericsRows::DivSchemes)) {
        for (int child = 0; child < div->childCount(); ++child) {
            QTreeWidgetItem *item = div->child(child);
            const QString key = item->text(DataTree.name);
            // A row whose key the model does not hold is not saved here.
            if (existsDivSchemesItem(key))
                saveRowCbo(item, {keys.divSchemes, key});
        }
    }
    return saveRows();
}

void FileFvSchemes::acceptRow(QTreeWidgetItem *row)
{
    // The chosen value goes to a discarded string, so the row is accepted without setting any held
    // scheme.
    QString unused;
    treeEditor.checkValuesCbo(row, unused, QStringList());
}

bool FileFvSchemes::checkValues(QTreeWidget *page)
{
    if (!page || !page->currentItem())
        return false;
    QTreeWidgetItem *row = page->currentItem();
    QTreeWidgetItem *top = treeEditor.getTopLevelItem(row);
    switch (page->indexOfTopLevelItem(top)) {
    case NumericsRows::Ddt:
        return treeEditor.checkValuesCbo(row, m_ddtSchemes, QStringList());
    case NumericsRows::Grad:
        return treeEditor.checkValuesCbo(row, m_gradSchemes, QStringList());
    case NumericsRows::SnGrad:
        return treeEditor.checkValuesCbo(row, m_snGradSchemes, QStringList());
    case NumericsRows::Laplacian:
        return treeEditor.checkValuesCbo(row, m_laplacianSchemes, QStringList());
    case NumericsRows::Interpolation:
        return treeEditor.checkValuesCbo(row, m_interpolationSchemes, QStringList());
    case NumericsRows::FluxRequired: {
        if (row == top)
            return treeEditor.checkValuesChk(row, m_fluxRequired.defaultFlux);
        // A missing file is written from the model, so the number is kept there too.
        const double value = treeEditor.getValueItem(row, DataTree.value).toDouble();
        switch (top->indexOfChild(row)) {
        case 0: m_fluxRequired.p_rgh = value; break;
        case 1: m_fluxRequired.pcorr = value; break;
        case 2: m_fluxRequired.alpha = value; break;
        default: break;
        }
        acceptRow(row);
        return false;
    }
    case NumericsRows::DivSchemes: {
        // The row is found by its name, and with duplicated keys the first index is taken.
        const int index = indexOfFvSchemes(row->text(DataTree.name));
        if (index < 0)
            return false;
        return treeEditor.checkValuesCbo(row, m_divSchemes[index].second, QStringList());
    }
    default:
        return false;
    }
}

int FileFvSchemes::new_DivSchemes(QTreeWidget *page)
{
    // Nothing is done unless the last top-level row is divSchemes and has a child; that last child
    // is taken as the new entry.
    QTreeWidgetItem *top = treeEditor.getLastTopLevelItem(page);
    if (!top || top->text(DataTree.name) != keys.divSchemes || top->childCount() == 0)
        return 0;
    QTreeWidgetItem *added = treeEditor.getLastChildItem(top);
    const QPair<QString, QString> entry(treeEditor.getNameItem(added, DataTree.name),
                                        treeEditor.getValueCbo(added, DataTree.value));
    // For a written file, addDivSchemes both extends the model and writes the entry into the
    // file's section.
    if (!isUnwritten())
        return addDivSchemes({entry});
    // The page adds the row last, so its index is the map's next one; taking
    // it from the map keeps the indices gap-free even if page and map differ.
    const auto before = checkpoint(m_divSchemes);
    m_divSchemes.insert(m_divSchemes.size(), entry);
    return settle(createFile(), m_divSchemes, before);
}
