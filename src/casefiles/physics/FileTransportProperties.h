#pragma once

#include "ClassFile.h"

#include <QString>
#include <QStringList>

class EntryValues;
class QTreeWidget;

/// One phase of the two-phase mixture.
struct FluidProperties
{
    QString transportModel;
    double nu = 0.0;
    double rho = 0.0;
};

/// constant/transportProperties: the water and air phases and the surface
/// tension between them.
class FileTransportProperties : public ClassFile
{
    Q_OBJECT

public:
    FileTransportProperties(const QString &projectFolder, QObject *parent = nullptr);

    void setInit();
    FluidProperties water() const;
    FluidProperties air() const;

    QString createString_FileDefault() const override;
    /// 0 read, 1 the file is missing (values unchanged), -1 no lines or no header.
    int load() override;
    /// Small enough for its page to show and write it whole.
    bool pageWritesWholeFile() const override { return true; }
    /// Writes the page's green nu and rho rows into their blocks, then save().
    int save_FluidsProperties(QTreeWidget *treeWidget);
    /// Range-checks the page's current row and stores it; true when rejected.
    bool checkValues(QTreeWidget *treeWidget);

    // Key names and phase names the fluid page names its rows after.
    const QString keyPhases = QStringLiteral("phases");
    const QString keyTransportModel = QStringLiteral("transportModel");
    const QString keyNu = QStringLiteral("nu");
    const QString keyRho = QStringLiteral("rho");
    const QString keySigma = QStringLiteral("sigma");
    const QString namePhase1 = QStringLiteral("water");
    const QString namePhase2 = QStringLiteral("air");

private:
    QString createString_Phase(const QString &name, const FluidProperties &phase) const;
    /// Reads the block \a key into \a phase (unchanged without the block); an
    /// entry the block lacks reads empty or 0.
    void load_Phase(const EntryValues &read, const QString &key, FluidProperties &phase) const;
    /// The number \a value ends with; \a otherwise when it ends with none.
    double lastNumber(const QString &value, double otherwise) const;

    FluidProperties waterPhase;
    FluidProperties airPhase;
    double sigma = 0.0;
    const QString defaultTransportModel = QStringLiteral("Newtonian");
};
