/*
 * Keeps the porosity zones of constant/porosityDict as a list and moves them between that list and
 * five parallel lines, a, b, c, D50 and porosity, each a counted list whose first entry is zone 0.
 * load parses the lines into zones, and createString_FileDefault rebuilds all five lines from
 * them. Adding or deleting a zone changes the object, edits the held lines and writes at once; a
 * checkpoint taken first goes to settle with the write's result. Page edits reach the zones
 * through checkValues_Porous and the lines through save_Porous.
 */
#include "FilePorosityDict.h"

#include "InitialFieldsRows.h"
#include "SharedConstants.h"

#include <QFileInfo>
#include <QTreeWidget>

FilePorosityDict::FilePorosityDict(const QString &projectFolder, QObject *parent)
    : ClassFile(parent)
{
    setFile(projectFolder, NameFolder.constant, QStringLiteral("porosityDict"),
            ClassName.dictionary, HeaderLocation::Folder);
    setInit();
}

void FilePorosityDict::setInit()
{
    m_header = defaultHeader();
    zones.clear();
}

QList<PorosityDict> FilePorosityDict::lstPorosityDict() const
{
    return zones;
}

// Returns the position of the first held zone whose five values valueIsDifferent finds equal to
// those of zone, or -1 when none matches; an empty list always gives -1.
int FilePorosityDict::get_IndexOf_PorosityDict(const PorosityDict &zone) const
{
    for (int i = 0; i < zones.size(); ++i) {
        const PorosityDict &held = zones.at(i);
        const bool different = support.valueIsDifferent(held.a, zone.a) || support.valueIsDifferent(held.b, zone.b)
                               || support.valueIsDifferent(held.c, zone.c)
                               || support.valueIsDifferent(held.D50, zone.D50)
                               || support.valueIsDifferent(held.porosity, zone.porosity);
        if (!different)
            return i;
    }
    return -1;
}

// load reads the lists in this order, so words.at(0) there is the a line; new_Porous and
// delete_Porous also visit the lines in this order.
QStringList FilePorosityDict::keysInFileOrder() const
{
    return {keyA, keyB, keyC, keyD50, keyPorosity};
}

int FilePorosityDict::load()
{
    const int read = loadHeader(true);
    if (read != 0)
        return read;
    QList<QStringList> words;
    for (const QString &key : keysInFileOrder())
        words.append(file.getLineclear(m_lines, key));
    // Cleared first so that a reload replaces the zones instead of adding to them; a file without
    // an a line reads as no zones.
    zones.clear();
    // The "a" line decides the zone count; a shorter list reads as 0.
    for (int word = 2; word < words.at(0).size(); ++word) {
        // Each zone takes the same word position from all five lists, and their order matches
        // PorosityDict's field order a, b, c, D50, porosity in the braced initialisation below.
        const auto value = [&](int list) { return words.at(list).value(word).toDouble(); };
        zones.append({value(0), value(1), value(2), value(3), value(4)});
    }
    return 0;
}

void FilePorosityDict::createString_FileDefault_Item(PorosityDict zone, QString &a, QString &b, QString &c,
                                                     QString &D50, QString &porosity) const
{
    a += QLatin1Char(' ') + MyFile::numberText(zone.a);
    b += QLatin1Char(' ') + MyFile::numberText(zone.b);
    c += QLatin1Char(' ') + MyFile::numberText(zone.c);
    D50 += QLatin1Char(' ') + MyFile::numberText(zone.D50);
    porosity += QLatin1Char(' ') + MyFile::numberText(zone.porosity);
}

QString FilePorosityDict::createString_FileDefault() const
{
    // Each list starts with its entry count, one more than the held zones because zone 0 comes
    // first: with two held zones, every line starts with its key padded to 13 columns, then "3("
    // and zone 0's value.
    const QString count = QString::number(zones.size() + 1) + QLatin1Char('(');
    const auto start = [&](const QString &key, const QString &zoneZero) {
        return key.leftJustified(13, QLatin1Char(' ')) + count + zoneZero;
    };
    // Zone 0, with no porous medium, is written as 0 for a, b and c and as 1 for D50 and porosity;
    // it is never held, so these values are fixed.
    QString a = start(keyA, QStringLiteral("0"));
    QString b = start(keyB, QStringLiteral("0"));
    QString c = start(keyC, QStringLiteral("0"));
    QString D50 = start(keyD50, QStringLiteral("1"));
    QString porosity = start(keyPorosity, QStringLiteral("1"));
    for (const PorosityDict &zone : zones)
        createString_FileDefault_Item(zone, a, b, c, D50, porosity);
    QString body;
    // Each line is closed with ")" and EndLine only after all zones are appended, in the order a,
    // b, c, D50, porosity.
    for (const QString &line : {a, b, c, D50, porosity})
        body += line + QLatin1Char(')') + EndLine;
    return body;
}

PorosityDict FilePorosityDict::new_Porous(int *status)
{
    const auto before = checkpoint(zones);
    // The new zone is all zeros from PorosityDict's member defaults; the checkpoint taken before
    // the append goes to settle, and a failed write returns a default zone instead of the new one.
    zones.append(PorosityDict());
    // A missing file is written whole, new zone included.
    if (isUnwritten()) {
        const int written = setStatus(status, settle(createFile(), zones, before));
        return written == 0 ? zones.last() : PorosityDict();
    }
    // The a line's position is taken before any line is removed and is where the five rebuilt
    // lines go; each key's first line is dropped and all five are written anew from the zones, so
    // the new column and the counts change together.
    const int at = file.indexOfValue(m_lines, keyA, 0, QString());
    for (const QString &key : keysInFileOrder()) {
        const int line = file.indexOfValue(m_lines, key, 0, QString());
        if (line >= 0)
            m_lines.removeAt(line);
    }
    insertBlock(createString_FileDefault(), at);
    const int written = setStatus(status, settle(writeLines(), zones, before));
    return written == 0 ? zones.last() : PorosityDict();
}

int FilePorosityDict::delete_Porous(int index)
{
    const auto before = checkpoint(zones);
    if (index < 0 || index >= zones.size())
        return 0;
    // The file holds one column more than the object, and zone index i is column i + 1: with three
    // held zones, deleting index 1 removes column 2 of 4 on each line.
    const int count = zones.size() + 1;
    // Each search starts at its own key line: from the top, the header's "}"
    // would end it before any list.
    bool changed = false;
    for (const QString &key : keysInFileOrder()) {
        const int keyLine = file.indexOfValue(m_lines, key, 0, QString());
        // The call stands before "|| changed" so that it runs for every key, even after an earlier
        // key has reported a change.
        if (keyLine >= 0)
            changed = file.deleteValueVectorColumn(m_lines, key, index + 1, count, keyLine, QStringLiteral("}"))
                      || changed;
    }
    // The zone leaves the object even when no line changed; in that case nothing is written and 0
    // is returned.
    zones.removeAt(index);
    return changed ? settle(writeLines(), zones, before) : 0;
}

bool FilePorosityDict::checkValues_Porous(QTreeWidget *tree)
{
    QTreeWidgetItem *item = tree->currentItem();
    // Only a value row directly under a top-level zone row is checked; top-level rows and deeper
    // ones return false, meaning not rejected.
    if (!item || !item->parent() || item->parent()->parent())
        return false;
    // The zone row's position among the top-level rows is the held zone's index.
    const int zone = tree->indexOfTopLevelItem(item->parent());
    if (zone < 0 || zone >= zones.size())
        return false;
    PorosityDict &held = zones[zone];
    switch (item->parent()->indexOfChild(item)) {
    case InitialFieldsRows::Porosity:
        return treeEditor.checkValues(item, held.porosity, -rangeLimit, rangeLimit);
    case InitialFieldsRows::D50:
        return treeEditor.checkValues(item, held.D50, -rangeLimit, rangeLimit);
    case InitialFieldsRows::A:
        return treeEditor.checkValues(item, held.a, -rangeLimit, rangeLimit);
    case InitialFieldsRows::B:
        return treeEditor.checkValues(item, held.b, -rangeLimit, rangeLimit);
    case InitialFieldsRows::C:
        return treeEditor.checkValues(item, held.c, -rangeLimit, rangeLimit);
    default:
        return false;
    }
}

int FilePorosityDict::save_Porous(QTreeWidget *tree)
{
    // rowKeys is indexed by the row number, so its order must follow InitialFieldsRows from
    // Porosity to C.
    const QStringList rowKeys = {keyPorosity, keyD50, keyA, keyB, keyC};
    for (int d = 0; d < tree->topLevelItemCount() && d < zones.size(); ++d) {
        QTreeWidgetItem *zoneRow = tree->topLevelItem(d);
        // Each value goes into word d + 1 of its key's list, past zone 0; rows beyond the held
        // zones, or beyond a zone row's children, are skipped.
        for (int row = InitialFieldsRows::Porosity; row <= InitialFieldsRows::C && row < zoneRow->childCount(); ++row)
            treeEditor.saveItemVector(zoneRow->child(row), rowKeys.at(row), m_lines, d + 1, 0, QStringLiteral(")"), 0,
                                      -1);
    }
    return save();
}
