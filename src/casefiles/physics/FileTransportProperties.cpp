#include "FileTransportProperties.h"

#include "EntryValues.h"
#include "NumberText.h"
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

double FileTransportProperties::lastNumber(const QString &value, double otherwise) const
{
    // A value may carry a dimension set before its number: only the last word counts.
    const QStringList words = value.split(Separator.blank, Qt::SkipEmptyParts);
    double number = 0.0;
    return !words.isEmpty() && NumberText::read(words.last(), number) ? number : otherwise;
}

void FileTransportProperties::load_Phase(const EntryValues &read, const QString &key, FluidProperties &phase) const
{
    if (!read.isBlock({key}))
        return;
    // An entry the block lacks reads empty, or 0: the page shows what the file holds.
    phase.transportModel = read.text({key, keyTransportModel});
    phase.nu = lastNumber(read.text({key, keyNu}), 0.0);
    phase.rho = lastNumber(read.text({key, keyRho}), 0.0);
}

int FileTransportProperties::load()
{
    const int result = loadHeader(true);
    if (result != 0)
        return result;
    // As OpenFOAM reads it: the last of a key given twice, a pattern key, a block on one line.
    const EntryValues read(reading());
    // The phase names of the phases line are not read: the blocks are always "water" and "air".
    load_Phase(read, namePhase1, waterPhase);
    load_Phase(read, namePhase2, airPhase);
    sigma = lastNumber(read.text({keySigma}), sigma);
    return 0;
}

int FileTransportProperties::save_FluidsProperties(QTreeWidget *treeWidget)
{
    // Without a text (a file not written yet) the checked values are already
    // in the records that save() writes whole.
    if (!treeWidget || isUnwritten())
        return save();
    const QStringList blockKeys = {namePhase1, namePhase2};
    for (int branch = 0; branch < blockKeys.size(); ++branch) {
        QTreeWidgetItem *phase = treeWidget->topLevelItem(branch);
        if (!phase)
            continue;
        saveRowLastWord(phase->child(PhysicsRows::Nu), {blockKeys.at(branch), keyNu});
        saveRowLastWord(phase->child(PhysicsRows::Rho), {blockKeys.at(branch), keyRho});
    }
    return saveRows();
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
