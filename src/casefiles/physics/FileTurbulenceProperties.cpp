#include "FileTurbulenceProperties.h"

#include "EntryValues.h"
#include "SharedConstants.h"
#include "TurbulenceRows.h"

#include <QTreeWidget>

namespace {

const QString openBlock = QStringLiteral("{");
const QString closeBlock = QStringLiteral("}");

// Values inside the RAS block start in the 21st column, after four blanks and the padded key.
QString entryLine(const QString &key, const QString &value)
{
    return QStringLiteral("    ") + key.leftJustified(16, QLatin1Char(' ')) + value + EndLine;
}

} // namespace

FileTurbulenceProperties::FileTurbulenceProperties(const QString &projectFolder, QObject *parent)
    : ClassFile(parent)
{
    setFile(projectFolder, NameFolder.constant, QStringLiteral("turbulenceProperties"),
            ClassName.dictionary, HeaderLocation::Folder);
    setInit();
}

void FileTurbulenceProperties::setInit()
{
    m_header = defaultHeader();
    simulation = lstSimulationType.first();
    ras = {lstRASModel.first(), true, true};
}

QString FileTurbulenceProperties::simulationType() const
{
    return simulation;
}

RASProperties FileTurbulenceProperties::RAS() const
{
    return ras;
}

QString FileTurbulenceProperties::createString_RAS() const
{
    if (simulation != nameRAS)
        return QString();
    const auto onOff = [](bool on) { return on ? BoolValues.on : BoolValues.off; };
    return nameRAS + Separator.newLine + openBlock + Separator.newLine + entryLine(keyRASModel, ras.RASModel)
           + entryLine(keyTurbulence, onOff(ras.turbulence)) + entryLine(keyPrintCoeffs, onOff(ras.printCoeffs))
           + closeBlock + Separator.newLine;
}

QString FileTurbulenceProperties::createString_FileDefault() const
{
    return keySimulationType + QStringLiteral("  ") + simulation + EndLine + createString_RAS();
}

int FileTurbulenceProperties::load()
{
    const int result = loadHeader(true);
    if (result != 0)
        return result;
    // As the solver reads it: the last of a key given twice, a pattern key, a block on one line.
    const EntryValues read(reading());
    simulation = read.text({keySimulationType});
    // A laminar file may still hold a RAS block; it is not read.
    if (simulation == nameRAS) {
        ras.RASModel = read.text({nameRAS, keyRASModel});
        ras.turbulence = read.on({nameRAS, keyTurbulence}, false);
        ras.printCoeffs = read.on({nameRAS, keyPrintCoeffs}, false);
    }
    return 0;
}

int FileTurbulenceProperties::save_Turbulence(QTreeWidget * /*treeWidget*/)
{
    // The page has already stored the new type in the object; the type before
    // the edit is the one the file's line still holds. The type written is
    // the one held: a tree built anew (Save All) shows it unmarked, and a
    // laminar type not written would leave "RAS" without its block.
    readLinesIfUnread();
    const QString previousType = EntryValues(reading()).text({keySimulationType});
    QString why;
    if (!m_lines.isEmpty() && previousType != simulation)
        why = writeEntry({keySimulationType}, simulation);
    if (!why.isEmpty())
        return refuseSave(why);
    if (isSimulation_RAS(QString()))
        why = save_RASBlock();
    else
        file.deleteFunction(m_lines, nameRAS, 0, openBlock, closeBlock);
    return why.isEmpty() ? save() : refuseSave(why);
}

QString FileTurbulenceProperties::save_RASBlock()
{
    if (!reading().entry({nameRAS}).isBlock) {
        // Before the file is first written there is no line to insert after:
        // save() then writes the whole text, RAS block included.
        const int typeLine = file.indexOfValue(m_lines, keySimulationType, 0, QString());
        if (typeLine >= 0)
            file.insertFields(m_lines, createString_RAS(), typeLine + 1);
        return QString();
    }
    // The block there (also one that outlived an earlier switch to laminar,
    // which setSimulationTypeDefault keeps: a second block would make the
    // file unreadable) takes the model held, whether its row is marked or not.
    if (EntryValues(reading()).text({nameRAS, keyRASModel}) != ras.RASModel)
        return writeEntry({nameRAS, keyRASModel}, ras.RASModel);
    return QString();
}

int FileTurbulenceProperties::setSimulationTypeDefault()
{
    const auto before = checkpoint(simulation);
    // The held type follows: the page's next save, the field files written
    // for a run and the residual chart all read it.
    simulation = nameLaminar;
    // No file, nothing to rewrite: saving empty lines would write an empty file.
    if (m_lines.isEmpty())
        return 0;
    const QString why = writeEntry({keySimulationType}, nameLaminar);
    if (!why.isEmpty())
        return settle(refuseSave(why), simulation, before);
    // A failed write leaves the lines and the type as the file holds them, so
    // a later save does not write the change the user was told had failed.
    return settle(writeLines(), simulation, before);
}

bool FileTurbulenceProperties::checkValues_simulationType(QTreeWidgetItem *item)
{
    treeEditor.checkValuesCbo(item, simulation, {});
    return false;
}

bool FileTurbulenceProperties::checkValues_RASModel(QTreeWidgetItem *item)
{
    treeEditor.checkValuesCbo(item, ras.RASModel, {});
    return false;
}

bool FileTurbulenceProperties::isSimulation_RAS(QString type) const
{
    if (type.isEmpty())
        type = simulation;
    return type == nameRAS;
}

QStringList FileTurbulenceProperties::solvedFields() const
{
    if (!isSimulation_RAS(QString()))
        return {};
    QStringList fields = {QStringLiteral("k")};
    if (isRASModel_Omega(QString()))
        fields.append(QStringLiteral("omega"));
    else if (isRASModel_Epsilon(QString()))
        fields.append(QStringLiteral("epsilon"));
    return fields;
}

bool FileTurbulenceProperties::isRASModel_Omega(QString model) const
{
    if (model.isEmpty())
        model = ras.RASModel;
    return model == model_kOmega || model == model_kOmegaSST;
}

bool FileTurbulenceProperties::isRASModel_Epsilon(QString model) const
{
    if (model.isEmpty())
        model = ras.RASModel;
    return model == model_kEpsilon || model == model_RNGkEpsilon || model == model_realizableKE;
}
