#include "FileTransportProperties.h"

#include "PhysicsRows.h"
#include "SharedConstants.h"

#include <QTreeWidget>

namespace {

// Values of the phase blocks and of sigma start in the 17th column.
QString entryLine(const QString &indent, const QString &key, const QString &value)
{
    return indent + key.leftJustified(16, QLatin1Char(' ')) + value + EndLine;
}

} // namespace

FileTransportProperties::FileTransportProperties(const QString &projectFolder, QObject *parent)
    : ClassFile(parent)
{
    setFile(projectFolder, NameFolder.constant, QStringLiteral("transportProperties"),
            ClassName.dictionary, HeaderLocation::Folder);
    setInit();
}

void FileTransportProperties::setInit()
{
    m_header = defaultHeader();
    waterPhase = {defaultTransportModel, 1e-06, 1000};
    airPhase = {defaultTransportModel, 1.48e-05, 1};
    sigma = 0.07;
}

FluidProperties FileTransportProperties::water() const
{
    return waterPhase;
}

FluidProperties FileTransportProperties::air() const
{
    return airPhase;
}

QString FileTransportProperties::createString_Phase(const QString &name, const FluidProperties &phase) const
{
    const QString indent = QStringLiteral("    ");
    return name + Separator.newLine + QStringLiteral("{") + Separator.newLine
           + entryLine(indent, keyTransportModel, phase.transportModel)
           + entryLine(indent, keyNu, MyFile::numberText(phase.nu)) + entryLine(indent, keyRho, MyFile::numberText(phase.rho))
           + QStringLiteral("}") + Separator.newLine;
}

QString FileTransportProperties::createString_FileDefault() const
{
    return keyPhases + QStringLiteral(" (") + namePhase1 + Separator.blank + namePhase2 + EndFunc
           + Separator.newLine + createString_Phase(namePhase1, waterPhase)
           + createString_Phase(namePhase2, airPhase) + keySigma + QString(12, QLatin1Char(' '))
           + MyFile::numberText(sigma) + EndLine;
}

double FileTransportProperties::lastNumber(const QString &value) const
{
    // A value may carry a dimension set before its number: only the last word counts.
    const QStringList words = value.split(Separator.blank, Qt::SkipEmptyParts);
    return words.isEmpty() ? 0.0 : words.last().toDouble();
}

int FileTransportProperties::load_Phase(const QString &key, int start, FluidProperties &phase) const
{
    const int block = file.indexOfValue(m_lines, key, start, QString());
    if (block < 0)
        return -1;
    const QString stop = QStringLiteral("}");
    phase.transportModel = file.getValue(m_lines, keyTransportModel, block, stop);
    phase.nu = lastNumber(file.getValue(m_lines, keyNu, block, stop));
    phase.rho = lastNumber(file.getValue(m_lines, keyRho, block, stop));
    return block;
}

int FileTransportProperties::load()
{
    const int result = loadHeader(true);
    if (result != 0)
        return result;
    // The phase names of the phases line are not read: the blocks are always "water" and "air".
    const int phases = file.indexOfValue(m_lines, keyPhases, 0, QString());
    load_Phase(namePhase1, phases + 1, waterPhase);
    load_Phase(namePhase2, phases + 1, airPhase);
    if (file.indexOfValue(m_lines, keySigma, 0, QString()) >= 0)
        sigma = lastNumber(file.getValue(m_lines, keySigma, 0, QString()));
    return 0;
}

int FileTransportProperties::save_FluidsProperties(QTreeWidget *treeWidget)
{
    const QStringList blockKeys = {namePhase1, namePhase2};
    for (int branch = 0; branch < blockKeys.size(); ++branch) {
        QTreeWidgetItem *phase = treeWidget ? treeWidget->topLevelItem(branch) : nullptr;
        const int block = file.indexOfValue(m_lines, blockKeys.at(branch), 0, QString());
        // Without the block (a file not written yet) there is no line to write
        // into; the checked values are already in the records that save() writes.
        if (!phase || block < 0)
            continue;
        if (QTreeWidgetItem *nu = phase->child(PhysicsRows::Nu))
            treeEditor.saveItem(nu, keyNu, m_lines, block, QString(), QString());
        if (QTreeWidgetItem *rho = phase->child(PhysicsRows::Rho))
            treeEditor.saveItem(rho, keyRho, m_lines, block, QString(), QString());
    }
    return save();
}

bool FileTransportProperties::checkValues(QTreeWidget *treeWidget)
{
    QTreeWidgetItem *item = treeWidget ? treeWidget->currentItem() : nullptr;
    if (!item)
        return true;
    QTreeWidgetItem *branch = treeEditor.getTopLevelItem(item);
    FluidProperties *phase = nullptr;
    switch (treeWidget->indexOfTopLevelItem(branch)) {
    case PhysicsRows::Water:
        phase = &waterPhase;
        break;
    case PhysicsRows::Air:
        phase = &airPhase;
        break;
    default:
        return true;
    }
    switch (branch->indexOfChild(item)) {
    case PhysicsRows::Nu:
        return treeEditor.checkValues(item, phase->nu, 0, rangeLimit);
    case PhysicsRows::Rho:
        return treeEditor.checkValues(item, phase->rho, 0, rangeLimit);
    default:
        return true;
    }
}
