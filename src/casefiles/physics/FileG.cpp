#include "FileG.h"

#include "EntryValues.h"
#include "PhysicsRows.h"
#include "SharedConstants.h"

#include <QTreeWidget>

FileG::FileG(const QString &projectFolder, QObject *parent)
    : ClassFile(parent)
{
    setFile(projectFolder, NameFolder.constant, QStringLiteral("g"), ClassName.uniformDimensionedVectorField,
            HeaderLocation::Folder);
    setInit();
}

void FileG::setInit()
{
    m_header = defaultHeader();
    dimensions = create_Dim(0, 1, -2);
    value = {0, 0, -9.81};
}

std::array<double, 3> FileG::valueG() const
{
    return value;
}

QString FileG::createString_FileDefault() const
{
    const QList<int> exponents = {dimensions.mass,     dimensions.length,   dimensions.time,
                                  dimensions.temperature, dimensions.quantity, dimensions.current,
                                  dimensions.luminousIntensity};
    QStringList exponentTexts;
    for (int exponent : exponents)
        exponentTexts.append(QString::number(exponent));
    QStringList components;
    for (double component : value)
        components.append(MyFile::numberText(component));
    return keyDimensions + QString(6, QLatin1Char(' ')) + QStringLiteral("[") + exponentTexts.join(Separator.blank)
           + QStringLiteral("]") + EndLine + keyValue + QString(11, QLatin1Char(' ')) + QStringLiteral("( ")
           + components.join(Separator.blank) + QStringLiteral(" )") + EndLine;
}

int FileG::load()
{
    const int result = loadHeader(true);
    if (result != 0)
        return result;
    // As the solver reads it: the last of a key given twice, a pattern key.
    const EntryValues read(reading());
    const QList<double> exponents = read.numbers({keyDimensions});
    if (!read.has({keyDimensions}) || read.isBlock({keyDimensions}))
        return unreadable(-1, QStringLiteral("there is no entry \"dimensions\""));
    int *const exponent[] = {&dimensions.mass,     &dimensions.length,  &dimensions.time,
                             &dimensions.temperature, &dimensions.quantity, &dimensions.current,
                             &dimensions.luminousIntensity};
    for (int k = 0; k < 7; ++k)
        *exponent[k] = k < exponents.size() ? int(exponents.at(k)) : 0;
    if (!read.has({keyValue}) || read.isBlock({keyValue}))
        return unreadable(-1, QStringLiteral("there is no entry \"value\""));
    // A missing component reads as 0, like any text that is no number.
    QStringList components = read.entry({keyValue}).tokens;
    components.removeAll(QStringLiteral("("));
    components.removeAll(QStringLiteral(")"));
    for (int component = 0; component < 3; ++component)
        value[component] = components.value(component).toDouble();
    return 0;
}

int FileG::save_Gravity(QTreeWidget *treeWidget)
{
    // Without a text (a file not written yet) the checked values are in the records save() writes whole.
    if (!treeWidget || isUnwritten())
        return save();
    // Into the value OpenFOAM reads, the last when it is given twice: "(x y z)", the words after its "(".
    for (int component = PhysicsRows::Gx; component <= PhysicsRows::Gz; ++component)
        saveRowWord(treeWidget->topLevelItem(component), {keyValue}, component - PhysicsRows::Gx + 1);
    return saveRows();
}

bool FileG::checkValues(QTreeWidget *treeWidget)
{
    QTreeWidgetItem *item = treeWidget ? treeWidget->currentItem() : nullptr;
    const int component = item ? treeWidget->indexOfTopLevelItem(item) : -1;
    if (component < PhysicsRows::Gx || component > PhysicsRows::Gz)
        return true;
    return treeEditor.checkValues(item, value[component], -rangeLimit, rangeLimit);
}
