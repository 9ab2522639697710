#pragma once

#include "ClassFile.h"

#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

/// The RAS block of turbulenceProperties.
struct RASProperties
{
    QString RASModel;
    bool turbulence = false;
    bool printCoeffs = false;
};

/// constant/turbulenceProperties: laminar, or RAS with its model block.
class FileTurbulenceProperties : public ClassFile
{
    Q_OBJECT

public:
    FileTurbulenceProperties(const QString &projectFolder, QObject *parent = nullptr);

    void setInit();
    QString simulationType() const;
    RASProperties RAS() const;

    /// The RAS block, or an empty text unless the simulation type is RAS.
    QString createString_RAS() const;
    QString createString_FileDefault() const override;
    /// 0 read, 1 the file is missing (values unchanged), -1 no lines or no header.
    int load() override;
    /// Small enough for its page to show and write it whole.
    bool pageWritesWholeFile() const override { return true; }
    /// Writes the simulation type and model held (the page stored them as
    /// they were accepted), adds or removes the RAS block, then save(). The
    /// file never ends up with more than one RAS block. \a treeWidget is the
    /// page the save comes from.
    int save_Turbulence(QTreeWidget *treeWidget);
    /// Sets the simulation type to laminar, held and in the file's
    /// simulationType line, and rewrites the file; the RAS model and a RAS
    /// block in the file stay. 0 written (or no file to rewrite: only the held
    /// type changes), 1 not written: the type and the lines stay as the file
    /// holds them and writeError() says why.
    int setSimulationTypeDefault();
    /// Store the row's combo text; nothing is rejected (always false).
    bool checkValues_simulationType(QTreeWidgetItem *item);
    bool checkValues_RASModel(QTreeWidgetItem *item);

    /// An empty argument asks about the held simulation type or model.
    bool isSimulation_RAS(QString type) const;
    bool isRASModel_Omega(QString model) const;
    bool isRASModel_Epsilon(QString model) const;
    /// The fields the held model solves for: none when laminar, else "k"
    /// followed by "epsilon" or "omega" as the model needs.
    QStringList solvedFields() const;

    // Keys and choices the turbulence page names its rows after and fills its combo boxes with.
    const QString keySimulationType = QStringLiteral("simulationType");
    const QString keyRASModel = QStringLiteral("RASModel");
    const QString keyTurbulence = QStringLiteral("turbulence");
    const QString keyPrintCoeffs = QStringLiteral("printCoeffs");
    const QString nameLaminar = QStringLiteral("laminar");
    const QString nameRAS = QStringLiteral("RAS");
    const QString model_kEpsilon = QStringLiteral("kEpsilon");
    // OpenFOAM selects the RNG k-epsilon model by this name.
    const QString model_RNGkEpsilon = QStringLiteral("RNGkEpsilon");
    const QString model_realizableKE = QStringLiteral("realizableKE");
    const QString model_kOmega = QStringLiteral("kOmega");
    const QString model_kOmegaSST = QStringLiteral("kOmegaSST");
    const QStringList lstSimulationType = {nameLaminar, nameRAS};
    const QStringList lstRASModel = {model_kEpsilon, model_RNGkEpsilon, model_realizableKE, model_kOmega,
                                     model_kOmegaSST};

private:
    /// Puts the RAS block, with the model held, into the lines. Empty when
    /// done, else why not (the model is copied or worked out).
    QString save_RASBlock();

    QString simulation;
    RASProperties ras;
};
