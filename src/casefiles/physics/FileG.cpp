#include "FileG.h"

#include "DictionaryReading.h"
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
    if (load_Dim(dimensions, m_lines, file.indexOfValue(m_lines, keyDimensions, 0, QString())) != 0)
        return unreadable(-1, QStringLiteral("there is no entry \"dimensions\""));
    int i = valueLine();
    if (i < 0)
        return unreadable(-1, QStringLiteral("there is no entry \"value\""));
    // Brackets and ";" are dropped, so "(0 0 -9.81)" reads like "( 0 0 -9.81 )";
    // a missing component reads as 0 like any text that is no number.
    const QStringList tokens = file.getLineclear(m_lines, i);
    for (int component = 0; component < 3; ++component)
        value[component] = tokens.value(component + 1).toDouble();
    return 0;
}

int FileG::valueLine() const
{
    const int first = file.indexOfValue(m_lines, keyValue, 0, QString());
    const DictionaryReading::Entry read = reading().entry({keyValue});
    if (first < 0 || !read.found || read.line <= 0)
        return first;
    for (int i = first; i >= 0; i = file.indexOfValue(m_lines, keyValue, i + 1, QString())) {
        if (fileLine(i) == read.line)
            return i;
    }
    return first;
}

int FileG::save_Gravity(QTreeWidget *treeWidget)
{
    // Into the value OpenFOAM reads, the last when it is given twice.
    const int line = valueLine();
    for (int component = PhysicsRows::Gx; component <= PhysicsRows::Gz; ++component) {
        QTreeWidgetItem *row = treeWidget ? treeWidget->topLevelItem(component) : nullptr;
        if (row && line >= 0)
            treeEditor.saveItemVector(row, keyValue, m_lines, component, line, QStringLiteral(")"), 0, -1);
    }
    return save();
}

bool FileG::checkValues(QTreeWidget *treeWidget)
{
    QTreeWidgetItem *item = treeWidget ? treeWidget->currentItem() : nullptr;
    const int component = item ? treeWidget->indexOfTopLevelItem(item) : -1;
    if (component < PhysicsRows::Gx || component > PhysicsRows::Gz)
        return true;
    return treeEditor.checkValues(item, value[component], -rangeLimit, rangeLimit);
}
