#pragma once

#include "ClassFile.h"

#include <QString>
#include <QStringList>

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

    HierarchicalCoeffs get_HierarchicalCoeffs_Current(QTreeWidget *tree);
    bool checkValues(QTreeWidget *tree);
    int save_Simulation(QTreeWidget *tree);

    /// The keys of the two values the Simulation page names its rows after,
    /// and the method whose three counts it edits.
    inline static const QString keySubdomains = QStringLiteral("numberOfSubdomains");
    inline static const QString keyMethod = QStringLiteral("method");
    inline static const QString methodHierarchical = QStringLiteral("hierarchical");

private:
    const QString keyCoeffs = QStringLiteral("coeffs");
    const QString keyN = QStringLiteral("n");
    const QString keyDelta = QStringLiteral("delta");
    const QString keyOrder = QStringLiteral("order");
    const QString methodMetis = QStringLiteral("metis");
    const QString defaultOrder = QStringLiteral("xyz");
    const QStringList methodList = {methodHierarchical, methodMetis};

    /// The line of the coefficients block decomposePar reads, its name in
    /// \a key; -1 (\a key unchanged) when there is none.
    int coeffsBlock(QString &key) const;

    /// The name of the coefficients block read ("coeffs" when the file has none).
    QString coeffsKey = QStringLiteral("coeffs");
    int subdomains = 0;
    QString methodName;
    HierarchicalCoeffs coeffs;
};
