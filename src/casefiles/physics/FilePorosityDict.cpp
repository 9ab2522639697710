#include "FilePorosityDict.h"

#include "SharedConstants.h"

#include <QFileInfo>
#include <QTreeWidget>

namespace {

constexpr double limit = 99999999;

// The page's coefficient rows, by position under a zone's row.
enum CoefficientRow { rowPorosity = 0, rowD50, rowA, rowB, rowC, coefficientRows };

} // namespace

FilePorosityDict::FilePorosityDict(const QString &projectFolder, QObject *parent)
    : ClassFile(parent)
    , filePath(projectFolder + SeparatorFile + NameFolder.constant + SeparatorFile + name)
{
    setInit();
}

void FilePorosityDict::setInit()
{
    cabFile = create_CabFile(2.0, Format.ascii, ClassName.dictionary, name, NameFolder.constant);
    zones.clear();
}

QString FilePorosityDict::path() const
{
    return filePath;
}

QList<PorosityDict> FilePorosityDict::lstPorosityDict() const
{
    return zones;
}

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

QStringList FilePorosityDict::keysInFileOrder() const
{
    return {keyA, keyB, keyC, keyD50, keyPorosity};
}

int FilePorosityDict::load()
{
    const int read = load_FileHeader(filePath, lines, cabFile, true);
    if (read != 0)
        return read;
    QList<QStringList> words;
    for (const QString &key : keysInFileOrder())
        words.append(file.getLineclear(lines, key));
    zones.clear();
    // The "a" line decides the zone count; a shorter list reads as 0.
    for (int word = 2; word < words.at(0).size(); ++word) {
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
    const QString count = QString::number(zones.size() + 1) + QLatin1Char('(');
    const auto start = [&](const QString &key, const QString &zoneZero) {
        return key.leftJustified(13, QLatin1Char(' ')) + count + zoneZero;
    };
    QString a = start(keyA, QStringLiteral("0"));
    QString b = start(keyB, QStringLiteral("0"));
    QString c = start(keyC, QStringLiteral("0"));
    QString D50 = start(keyD50, QStringLiteral("1"));
    QString porosity = start(keyPorosity, QStringLiteral("1"));
    for (const PorosityDict &zone : zones)
        createString_FileDefault_Item(zone, a, b, c, D50, porosity);
    QString body;
    for (const QString &line : {a, b, c, D50, porosity})
        body += line + QLatin1Char(')') + EndLine;
    return body;
}

int FilePorosityDict::createFile()
{
    const int written = save_File(filePath, cabFile, createString_FileDefault());
    if (written == 0)
        load();
    return written;
}

int FilePorosityDict::save()
{
    if (QFileInfo::exists(filePath)) {
        return rewriteFile(filePath, lines);
    }
    return createFile();
}

PorosityDict FilePorosityDict::new_Porous()
{
    if (!QFileInfo::exists(filePath))
        createFile();
    zones.append(PorosityDict());
    const int at = file.indexOfValue(lines, keyA, 0, QString());
    for (const QString &key : keysInFileOrder()) {
        const int line = file.indexOfValue(lines, key, 0, QString());
        if (line >= 0)
            lines.removeAt(line);
    }
    insertBlock(filePath, lines, createString_FileDefault(), at);
    return zones.last();
}

void FilePorosityDict::delete_Porous(int index)
{
    if (index < 0 || index >= zones.size())
        return;
    const int count = zones.size() + 1;
    // Each search starts at its own key line: from the top, the header's "}"
    // would end it before any list.
    for (const QString &key : keysInFileOrder()) {
        const int keyLine = file.indexOfValue(lines, key, 0, QString());
        if (keyLine >= 0)
            file.deleteValueVectorColumn(filePath, lines, key, index + 1, count, keyLine, QStringLiteral("}"));
    }
    zones.removeAt(index);
}

bool FilePorosityDict::checkValues_Porous(QTreeWidget *tree)
{
    QTreeWidgetItem *item = tree->currentItem();
    if (!item || !item->parent() || item->parent()->parent())
        return false;
    const int zone = tree->indexOfTopLevelItem(item->parent());
    if (zone < 0 || zone >= zones.size())
        return false;
    PorosityDict &held = zones[zone];
    switch (item->parent()->indexOfChild(item)) {
    case rowPorosity:
        return this->tree.checkValues(item, held.porosity, -limit, limit);
    case rowD50:
        return this->tree.checkValues(item, held.D50, -limit, limit);
    case rowA:
        return this->tree.checkValues(item, held.a, -limit, limit);
    case rowB:
        return this->tree.checkValues(item, held.b, -limit, limit);
    case rowC:
        return this->tree.checkValues(item, held.c, -limit, limit);
    default:
        return false;
    }
}

int FilePorosityDict::save_Porous(QTreeWidget *tree)
{
    const QStringList rowKeys = {keyPorosity, keyD50, keyA, keyB, keyC};
    for (int d = 0; d < tree->topLevelItemCount() && d < zones.size(); ++d) {
        QTreeWidgetItem *zoneRow = tree->topLevelItem(d);
        for (int row = 0; row < coefficientRows && row < zoneRow->childCount(); ++row)
            this->tree.saveItemVector(zoneRow->child(row), rowKeys.at(row), lines, d + 1, 0, QStringLiteral(")"), 0,
                                      -1);
    }
    return save();
}
