#pragma once

#include "ClassFile.h"
#include "DictionaryReading.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

/// The settings of one solver block of fvSolution. Which fields count
/// depends on the block's kind (alpha block, cellDisplacement group or an
/// ordinary block); the default record has empty texts, zeros and off.
struct TypeFvSolution
{
    QString solver;
    QString preconditioner;
    double tolerance = 0.0;
    double relTol = 0.0;
    int nAlphaCorr = 0;
    int cAlpha = 0;
    int nAlphaSubCycles = 0;
    bool alphaOuterCorrectors = false;
    QString agglomerator;
    QString smoother;
    bool cacheAgglomeration = false;
    int nCellsInCoarsestLevel = 0;
    int mergeLevels = 0;
};

/// The PIMPLE controls of fvSolution.
struct PIMPLEProperties
{
    QString momentumPredictor;
    int nCorrectors = 0;
    int nNonOrthogonalCorrectors = 0;
};

/// system/fvSolution: the PIMPLE controls and one solver block per solved field.
///
/// The solver map is keyed 0 .. n-1 without gaps, in the order of the blocks
/// inside "solvers" and of the page's rows after the PIMPLE row. Adding and
/// deleting a block writes the file at once and keeps the map gap-free; other
/// edits stay in the line list until save().
class FileFvSolution : public ClassFile
{
    Q_OBJECT

public:
    using SolverMap = QMap<int, QPair<QString, TypeFvSolution>>;

    explicit FileFvSolution(const QString &projectDir, QObject *parent = nullptr);
    ~FileFvSolution() override = default;

    const struct {
        QString solver = QStringLiteral("solver");
        QString preconditioner = QStringLiteral("preconditioner");
        QString smoother = QStringLiteral("smoother");
        QString tolerance = QStringLiteral("tolerance");
        QString relTol = QStringLiteral("relTol");
        QString momentumPredictor = QStringLiteral("momentumPredictor");
        QString nCorrectors = QStringLiteral("nCorrectors");
        QString nNonOrthogonalCorrectors = QStringLiteral("nNonOrthogonalCorrectors");
        QString solvers = QStringLiteral("solvers");
        QString nAlphaCorr = QStringLiteral("nAlphaCorr");
        QString cAlpha = QStringLiteral("cAlpha");
        QString nAlphaSubCycles = QStringLiteral("nAlphaSubCycles");
        QString alphaOuterCorrectors = QStringLiteral("alphaOuterCorrectors");
        QString cacheAgglomeration = QStringLiteral("cacheAgglomeration");
        QString nCellsInCoarsestLevel = QStringLiteral("nCellsInCoarsestLevel");
        QString agglomerator = QStringLiteral("agglomerator");
        QString mergeLevels = QStringLiteral("mergeLevels");
    } keys;

    const QString DILU = QStringLiteral("DILU");
    const QString DIC = QStringLiteral("DIC");
    const QString PCG = QStringLiteral("PCG");
    const QString PBiCG = QStringLiteral("PBiCG");
    const QString GAMG = QStringLiteral("GAMG");
    const QString GaussSeidel = QStringLiteral("GaussSeidel");
    const QString faceAreaPair = QStringLiteral("faceAreaPair");

    /// Field names offered for new blocks; the page appends the turbulence and mesh-motion names it needs.
    QStringList fieldNames = {TypeNamesSolvers.alphaWaterAll, TypeNamesSolvers.pcorr, TypeNamesSolvers.p_rgh,
                              TypeNamesSolvers.u,             TypeNamesSolvers.nuTilda, TypeNamesSolvers.r};
    QStringList solverNames = {PCG, PBiCG, GAMG};
    QStringList preconditionerNames = {DIC, DILU};
    QStringList smootherNames = {GaussSeidel};
    QStringList agglomeratorNames = {faceAreaPair};

    void setInit();

    /// True for the block interFoam reads its alpha.water controls from:
    /// "alpha.water" itself or a quoted pattern that matches it.
    static bool isAlphaBlock(const QString &block);
    /// True for the solvers that take a smoother (GAMG, smoothSolver) rather
    /// than a preconditioner.
    static bool takesSmoother(const QString &solver);
    /// The setting the second row of an ordinary block shows: the smoother
    /// for a solver that takes one, else the preconditioner.
    static QString secondSetting(const TypeFvSolution &record);
    static QString &secondSetting(TypeFvSolution &record);

    PIMPLEProperties PIMPLE() const { return getPIMPLE(); }
    PIMPLEProperties getPIMPLE() const;
    SolverMap mapSolvers() const { return solvers; }

    bool exists_TypeNames_Solver(const QString &field) const;
    bool exists_Item_Solver(const QString &block) const;
    /// Key of the block that answers \a field: the block of that name as
    /// written, else the one OpenFOAM takes for the field (its name, else the
    /// last quoted pattern that matches it: "(U|k).*" answers k); -1 when none.
    int indexOfFvSolution(const QString &field) const;
    /// The record of the block indexOfFvSolution() finds; the default record when none.
    TypeFvSolution getTypeFvSolution(const QString &field) const;

    /// Adds the block \a block with its default settings as the last block, in
    /// the map and in the file, written at once. \a finalTwin tells whether
    /// the page adds its "Final" twin next. \a status gets 0 when written, 1
    /// when not: the object is then as before (writeError()).
    TypeFvSolution new_Solver(QTreeWidget *page, const QString &block, bool &finalTwin, int *status = nullptr);
    /// While the file does not exist: adds each of \a blocks that the map
    /// lacks with its default settings, and its "Final" twin where new_Solver
    /// would add one, in memory only (the file's first write holds them).
    /// Nothing happens once the file exists.
    void addUnwrittenBlocks(const QStringList &blocks);
    /// The solver blocks, among \a fields and the "Final" twins new_Solver
    /// would give them, that no block answers as OpenFOAM looks them up (by
    /// name or as a quoted pattern).
    QStringList missingSolvers(const QStringList &fields) const;
    /// Appends the blocks \a names (each a field or its "Final" twin) with
    /// their default settings to the map and, when the file exists, to its
    /// solvers section, written at once. 0 written (or in memory for the
    /// file's first write), 1 not: the object is then as before.
    int addBlocks(const QStringList &names);
    /// Removes the block and its "Final" twin from the map and the file,
    /// written at once (the whole file when missing, or its first write would
    /// bring them back). 0 written, 1 not: the object is then as before.
    int delete_Solver_Item(const QString &block);

    /// 0 read, 1 file missing, -1 malformed (no lines, no "FoamFile", no "solvers",
    /// or a "solvers" block that does not close).
    int load() override;
    /// Reads the block \a block of "solvers" from \a read into the map under \a key, then increments it.
    void load_FvSolution(const DictionaryReading &read, const QString &block, int &key);
    void load_FvSolution_Type(const DictionaryReading &read, const QString &block, TypeFvSolution &record) const;

    QString createString_FileDefault() const override;
    QString createString_Solvers() const;
    QString createString_Solver_Item(const QPair<QString, TypeFvSolution> &entry) const;

    /// Writes the page's green rows into the entries they show, then the
    /// file; a missing file is written whole (save()). Written, the values
    /// held are the file's, those copied from a saved block too.
    int save_FvSolution(QTreeWidget *page);
    void save_Solver_Item(QTreeWidgetItem *item, const QString &block);
    /// Validates the current row and stores it; true when rejected.
    bool checkValues(QTreeWidget *page);

protected:
    bool readsAsOpenFoam() const override { return true; }

private:
    /// The values of load() from \a read: 0, or -1 as load() says.
    int takeValues(const DictionaryReading &read);
    /// The settings new_Solver gives \a block; \a finalTwin says whether it has a "Final" twin.
    TypeFvSolution defaultSettings(const QString &block, bool &finalTwin) const;
    bool isCellDisplacementGroup(const QString &block) const;
    /// Fields whose equation has a convection term: their matrix is asymmetric.
    bool isAsymmetricField(const QString &block) const;
    QString keyLine(const QString &key, const QString &value, bool padded) const;
    /// After a change of solver: the block's own "smoother" becomes its
    /// "preconditioner" for a solver that takes one (PCG, PBiCG), and the
    /// other way round for GAMG, unless the block has the wanted key already.
    void renameKeyOnSolverChange(const QString &block, const QString &solver);
    bool checkSolverRow(QTreeWidgetItem *row, int rowIndex, TypeFvSolution &record);
    void removeSolverEntries(const QString &block);

    QString momentumPredictor = BoolValues.no;
    int nCorrectors = 2;
    int nNonOrthogonalCorrectors = 0;
    SolverMap solvers;
};
