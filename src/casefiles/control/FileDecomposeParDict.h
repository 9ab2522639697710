#pragma once

#include "ClassFile.h"

#include <QString>
#include <QStringList>

class EntryValues;
class QTreeWidget;

/// The hierarchical method's pieces along x, y, z, its delta and cut order.
struct HierarchicalCoeffs
{
    int n[3] = {0, 0, 0};
    double delta = 0.0;
    QString order;
};

/// system/decomposeParDict: how a parallel run cuts the mesh into subdomains.
class FileDecomposeParDict : public ClassFile
{
    Q_OBJECT

public:
    explicit FileDecomposeParDict(const QString &projectFolder, QObject *parent = nullptr);

    int setInit();
    int numberOfSubdomains() const;
    QString method() const;
    HierarchicalCoeffs hierarchicalCoeffs() const;
    QStringList methods() const;

    QString createString_FileDefault() const override;
    int load() override;

    /// The mesh's cells along x, y and z (the block mesh's counts), which a
    /// cut by pieces may not exceed in pieces; zeros: no mesh, no limit.
    void setMeshCells(int nx, int ny, int nz);
    /// For a dictionary not written yet: a hierarchical cut of the mesh set
    /// by setMeshCells into pieces along its direction of most cells (as
    /// many as the default cut has there, at most one per cell), the other
    /// directions whole. Nothing without mesh cells or a file already written.
    void proposeFromMesh();
    /// A cut by pieces whose pieces are above the mesh's cells in a direction
    /// are lowered to them and numberOfSubdomains follows. True when one was.
    bool fitPiecesToMesh();
    /// Why the cut by pieces cannot cut the mesh (more pieces than cells in
    /// a direction), as a sentence; empty when it can or no mesh is set.
    QString cutBeyondMesh() const;

    HierarchicalCoeffs get_HierarchicalCoeffs_Current(QTreeWidget *tree);
    bool checkValues(QTreeWidget *tree);
    int save_Simulation(QTreeWidget *tree);

    /// The keys of the two values the Simulation page names its rows after,
    /// and the method a new dictionary cuts the mesh with.
    inline static const QString keySubdomains = QStringLiteral("numberOfSubdomains");
    inline static const QString keyMethod = QStringLiteral("method");
    inline static const QString methodHierarchical = QStringLiteral("hierarchical");
    inline static const QString methodSimple = QStringLiteral("simple");
    /// Whether \a method cuts the mesh into the pieces along x, y and z its
    /// "n" gives (simple, hierarchical): decomposePar then refuses a count
    /// other than their product, so the count follows them.
    static bool cutsByPieces(const QString &method);

private:
    const QString keyCoeffs = QStringLiteral("coeffs");
    const QString keyN = QStringLiteral("n");
    const QString keyDelta = QStringLiteral("delta");
    const QString keyOrder = QStringLiteral("order");
    const QString methodMetis = QStringLiteral("metis");
    const QString defaultOrder = QStringLiteral("xyz");
    const QStringList methodList = {methodHierarchical, methodMetis};

    /// Whether there is a coefficients block decomposePar reads: its name in
    /// \a key (unchanged when there is none).
    bool coeffsBlock(const EntryValues &values, QString &key) const;

    /// The name of the coefficients block read ("coeffs" when the file has none).
    QString coeffsKey = QStringLiteral("coeffs");
    int subdomains = 0;
    QString methodName;
    HierarchicalCoeffs coeffs;
    int meshCells[3] = {0, 0, 0};
};
