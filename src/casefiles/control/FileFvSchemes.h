#pragma once

#include "ClassFile.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

/// The fluxRequired section: its "default" switch and three numbers.
struct FluxRequired
{
    bool defaultFlux = false;
    double p_rgh = 0.0;
    double pcorr = 0.0;
    double alpha = 0.0;
};

/// system/fvSchemes: the defaults of the five single-entry sections, the
/// fluxRequired section and the divSchemes entries.
///
/// The divSchemes map is keyed 0 .. n-1 without gaps, in the order of the
/// entries in the file and of the rows under the page's divSchemes row.
/// Adding and deleting an entry writes the file at once; other edits stay in
/// the line list until save().
class FileFvSchemes : public ClassFile
{
    Q_OBJECT

public:
    using DivSchemesMap = QMap<int, QPair<QString, QString>>;

    explicit FileFvSchemes(const QString &projectDir, QObject *parent = nullptr);

    const struct {
        QString ddtSchemes = QStringLiteral("ddtSchemes");
        QString gradSchemes = QStringLiteral("gradSchemes");
        QString snGradSchemes = QStringLiteral("snGradSchemes");
        QString laplacianSchemes = QStringLiteral("laplacianSchemes");
        QString interpolationSchemes = QStringLiteral("interpolationSchemes");
        QString fluxRequired = QStringLiteral("fluxRequired");
        QString wallDist = QStringLiteral("wallDist");
        QString divSchemes = QStringLiteral("divSchemes");
    } keys;

    const struct {
        QString alpha = QStringLiteral("alpha");
        QString defaultKey = QStringLiteral("default");
        QString method = QStringLiteral("method");
        QString p_rgh = QStringLiteral("p_rgh");
        QString pcorr = QStringLiteral("pcorr");
    } entryKeys;

    const struct {
        QString euler = QStringLiteral("Euler");
        QString gaussLinear = QStringLiteral("Gauss linear");
        QString orthogonal = QStringLiteral("orthogonal");
        QString corrected = QStringLiteral("corrected");
        QString limited = QStringLiteral("limited 0.5");
        QString gaussLinearOrthogonal = QStringLiteral("Gauss linear orthogonal");
        QString gaussLinearCorrected = QStringLiteral("Gauss linear corrected");
        QString gaussLinearLimited = QStringLiteral("Gauss linear limited 0.5");
        QString linear = QStringLiteral("linear");
        QString meshWave = QStringLiteral("meshWave");
        QString gaussVanLeerV = QStringLiteral("Gauss vanLeerV");
        QString gaussInterfaceCompression = QStringLiteral("Gauss interfaceCompression");
        QString gaussUpwind = QStringLiteral("Gauss upwind");
        QString gaussLinearUpwindGradU = QStringLiteral("Gauss linearUpwind grad(U)");
        // OpenFOAM's scheme is "linearUpwind"; any other spelling stops the solver.
        QString gaussLinearUpwindLimitedGrad = QStringLiteral("Gauss linearUpwind limitedGrad");
        QString gaussVanLeer = QStringLiteral("Gauss vanLeer");
    } schemes;

    const struct {
        QString rhoPhiU = QStringLiteral("div(rhoPhi,U)");
        QString phiR = QStringLiteral("div(phi,R)");
        QString phiNuTilda = QStringLiteral("div(phi,nuTilda)");
        QString phirbAlpha = QStringLiteral("div(phirb,alpha)");
        QString rhoNuEffDev2 = QStringLiteral("div(((rho*nuEff)*dev2(T(grad(U)))))");
        QString r = QStringLiteral("div(R)");
        QString phiAlpha = QStringLiteral("div(phi,alpha)");
        QString rhoPhiPorosityU = QStringLiteral("div((rhoPhi|interpolate(porosity)),U)");
        QString phiK = QStringLiteral("div(phi,k)");
        QString phiEpsilon = QStringLiteral("div(phi,epsilon)");
        QString phiOmega = QStringLiteral("div(phi,omega)");
        QString muEffDev = QStringLiteral("div((muEff*dev(T(grad(U)))))");
    } divKeys;

    // Choice lists of the fvSchemes page.
    const QStringList divSchemesKeyNames = {divKeys.rhoPhiU,      divKeys.phiR,     divKeys.phiNuTilda,
                                            divKeys.rhoNuEffDev2, divKeys.phirbAlpha, divKeys.r,
                                            divKeys.phiAlpha,     divKeys.rhoPhiPorosityU, divKeys.muEffDev};
    const QStringList ddtSchemesNames = {schemes.euler};
    const QStringList gradSchemesNames = {schemes.gaussLinear};
    const QStringList snGradSchemesNames = {schemes.orthogonal, schemes.corrected, schemes.limited};
    const QStringList laplacianSchemesNames = {schemes.gaussLinearOrthogonal, schemes.gaussLinearCorrected,
                                               schemes.gaussLinearLimited};
    const QStringList interpolationSchemesNames = {schemes.linear};
    const QStringList wallDistNames = {schemes.meshWave};
    const QStringList divSchemesNames = {schemes.gaussVanLeerV,          schemes.gaussInterfaceCompression,
                                         schemes.gaussUpwind,            schemes.gaussLinear,
                                         schemes.gaussLinearUpwindGradU, schemes.gaussLinearUpwindLimitedGrad,
                                         schemes.gaussVanLeer};

    void setInit();

    /// 0 read, 1 file missing, -1 no "FoamFile" line.
    int load() override;

    QString createString_FileDefault() const override;
    QString createString_MapDivSchemes() const;
    QString createString_DivSchemes_Item(const QPair<QString, QString> &entry) const;


    /// Writes the page's green rows into the entries they show, then the
    /// file; a missing file is written whole (save()).
    int save_FvSchemes(QTreeWidget *page);
    /// Stores the current row's choice; never rejects.
    bool checkValues(QTreeWidget *page);
    /// Registers the row just appended under the divSchemes row and writes it
    /// to the file at once (the whole file when missing). 0 written (or no
    /// such row), 1 not: the object is then as before (writeError()).
    int new_DivSchemes(QTreeWidget *page);
    /// While the file does not exist: appends each of \a entries (key, scheme)
    /// whose key the map lacks, in memory only (the file's first write holds
    /// them). Nothing happens once the file exists.
    void addUnwrittenDivSchemes(const QList<QPair<QString, QString>> &entries);
    /// The convection entries "div(phi,<field>)" for \a fields that the
    /// solver would not find: neither the entry nor a "default" other than
    /// "none" is held.
    QStringList missingConvection(const QStringList &fields) const;
    /// Appends \a entries (key, scheme) to the map and, when the file exists,
    /// to its divSchemes section, written at once. 0 written (or in memory
    /// for the file's first write), 1 not: the object is then as before.
    int addDivSchemes(const QList<QPair<QString, QString>> &entries);
    /// Whether the existing file lacks the "wallDist" section, which the
    /// solver reads when a model needs the distance to the walls (kOmegaSST).
    bool lacksWallDistance();
    /// Appends the "wallDist" section (meshWave) to the existing file,
    /// written at once. 0 written, 1 not: the object is then as before.
    int addWallDistance();
    /// Removes the entry \a key (a key of the map only) from the map and the
    /// file, written at once (the whole file when missing, or its first write
    /// would bring the entry back). 0 written (or no such entry), 1 not: the
    /// object is then as before.
    int delete_DivSchemes(const QString &key);

    int indexOfFvSchemes(const QString &key) const;
    bool existsDivSchemesItem(const QString &key) const;

    QString snGradSchemes() const { return m_snGradSchemes; }
    QString laplacianSchemes() const { return m_laplacianSchemes; }
    QString gradSchemes() const { return m_gradSchemes; }
    QString interpolationSchemes() const { return m_interpolationSchemes; }
    QString ddtSchemes() const { return m_ddtSchemes; }
    FluxRequired fluxRequired() const { return m_fluxRequired; }
    DivSchemesMap mapDivSchemes() const { return m_divSchemes; }

protected:
    bool readsAsOpenFoam() const override { return true; }

private:
    QString sectionText(const QString &section, const QString &entries) const;
    QString defaultSectionText(const QString &section, const QString &value) const;
    void loadSectionDefault(const DictionaryReading &read, const QString &section, QString &value) const;
    void loadFluxRequired(const DictionaryReading &read);
    /// Paints an accepted row green through the tree editor; a row without a combo box stores nothing.
    void acceptRow(QTreeWidgetItem *row);
    /// The map's entries after removing index \a removed, re-keyed 0 .. n-1 in order.
    void removeDivSchemesEntry(int removed);

    QString m_snGradSchemes;
    QString m_laplacianSchemes;
    QString m_gradSchemes;
    QString m_interpolationSchemes;
    QString m_ddtSchemes;
    FluxRequired m_fluxRequired;
    DivSchemesMap m_divSchemes;
};
