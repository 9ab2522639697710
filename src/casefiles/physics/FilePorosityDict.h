#pragma once

#include "ClassFile.h"

#include <QList>
#include <QString>
#include <QStringList>

class QTreeWidget;

/// The coefficients of one porous zone.
struct PorosityDict
{
    double a = 0;
    double b = 0;
    double c = 0;
    double D50 = 0;
    double porosity = 0;
};

/// constant/porosityDict: five lists with one entry per porosity zone. Zone 0
/// (no porous medium) lives only in the file; zones 1, 2, ... are held in
/// order, list index i being zone i + 1.
class FilePorosityDict : public ClassFile
{
    Q_OBJECT

public:
    explicit FilePorosityDict(const QString &projectFolder, QObject *parent = nullptr);

    void setInit();
    QList<PorosityDict> lstPorosityDict() const;
    int get_IndexOf_PorosityDict(const PorosityDict &zone) const;

    int load() override;
    QString createString_FileDefault() const override;
    void createString_FileDefault_Item(PorosityDict zone, QString &a, QString &b, QString &c, QString &D50,
                                       QString &porosity) const;

    /// Adds a zone of zeros and writes the file at once. \a status gets 0
    /// when written, 1 when not: the object is then as before (writeError()).
    PorosityDict new_Porous(int *status = nullptr);
    /// Removes zone \a index from the object and the file, written at once.
    /// 0 written (or nothing to remove), 1 not: the object is then as before.
    int delete_Porous(int index);
    bool checkValues_Porous(QTreeWidget *tree);
    int save_Porous(QTreeWidget *tree);

private:
    const QString keyA = QStringLiteral("a");
    const QString keyB = QStringLiteral("b");
    const QString keyC = QStringLiteral("c");
    const QString keyD50 = QStringLiteral("D50");
    const QString keyPorosity = QStringLiteral("porosity");

    QStringList keysInFileOrder() const;

    QList<PorosityDict> zones;
};
