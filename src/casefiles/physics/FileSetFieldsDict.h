#pragma once

#include "ClassFile.h"
#include "Model.h"

#include <QList>
#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

/// The initial water box.
struct BoxToCell
{
    QString name;
    double x0 = 0;
    double y0 = 0;
    double z0 = 0;
    double x1 = 0;
    double y1 = 0;
    double z1 = 0;
    /// The alpha.water its cells get (a box of water: 1).
    double alphaWater = 1;
    /// False when the box read from the file sets no alpha.water.
    bool setsAlphaWater = true;
};

/// One porous region: the cells inside an STL surface get its porosityIndex.
struct SurfaceToCell
{
    QString file;
    int porosityIndex = 0;
    double outsideX = 0;
    double outsideY = 0;
    double outsideZ = 0;
    Model model;
};

struct DefaultFieldValues
{
    double alphaWater = 0;
    double porosityIndex = 0;
    QList<int> U;
};

struct Regions
{
    BoxToCell box;
    QList<SurfaceToCell> surfaces;
};

/// system/setFieldsDict: default field values, the initial water box and one
/// surface region per porous zone, in the order of porosityDict's zones.
class FileSetFieldsDict : public ClassFile
{
    Q_OBJECT

public:
    explicit FileSetFieldsDict(const QString &projectFolder, QObject *parent = nullptr);

    void setInit();
    DefaultFieldValues defaultFieldValues() const;
    Regions regions() const;
    /// The type of each item of the regions list ("boxToCell",
    /// "sphereToCell"), in order, as OpenFOAM reads the file.
    QStringList regionTypes() const;
    /// The entry of the water box: the first boxToCell item of the regions list.
    QStringList waterBoxPath() const { return {keys.regions, keys.boxToCell}; }
    /// The token of \a fieldValues (a region's list, as read) that holds
    /// the alpha.water it sets; -1 when it sets none.
    static int alphaWaterWord(const QStringList &fieldValues);
    /// The fields setFields writes: those defaultFieldValues and the regions'
    /// fieldValues name, as OpenFOAM reads the file, in order of appearance.
    QStringList fieldsSet() const;
    /// Those defaultFieldValues names: setFields sets them in every cell.
    QStringList fieldsSetEverywhere() const;
    /// Those of them a region of faces sets (boxToFace and the other
    /// "...ToFace" sources): setFields writes their patch values there,
    /// a fixed value's too.
    QStringList fieldsSetOnFaces() const;

    int load() override;
    void load_DefaultFieldValues();
    /// Reads the water box, the first boxToCell of the regions list, as OpenFOAM reads it.
    void load_BoxToCell();
    void load_SurfaceToCell(int regionsLine);

    QString createString_FileDefault() const override;
    QString createString_BoxToCell(const BoxToCell &water) const;
    QString createString_SurfaceToCell_Item(const SurfaceToCell &surface) const;
    QString createString_SurfaceToCell() const;

    BoxToCell new_InitFields(const QString &boxName);
    BoxToCell new_InitFields_Water();
    BoxToCell get_InitFields_Item(QTreeWidgetItem *row) const;
    BoxToCell get_InitFields_Current(QTreeWidget *tree) const;
    bool checkValues_InitFields(QTreeWidget *tree);
    /// The page's water box row: its first top-level row not shown read only
    /// (rows that name regions the page does not show are); null when none.
    static QTreeWidgetItem *waterRow(QTreeWidget *tree);
    int save_InitFields(QTreeWidget *tree);

    /// Adds a surface region for \a fileName (its OBJ twin written beside it
    /// in \a folder) and writes the file at once. \a status gets 0 when
    /// written, 1 when not: the object is then as before (writeError()).
    SurfaceToCell new_SurfaceToCell(const QString &fileName, const QString &folder, int *status = nullptr);
    /// The same for a surface already read (\a model).
    SurfaceToCell new_SurfaceToCell(const QString &fileName, const Model &model, int *status = nullptr);
    SurfaceToCell get_SurfaceToCell(const QString &fileName) const;
    int indexOfSurfacell(const QString &fileName) const;
    SurfaceToCell get_SurfaceToCell_Item(QTreeWidgetItem *row) const;
    SurfaceToCell get_SurfaceToCell_Current(QTreeWidget *tree) const;
    bool checkValues_Porous(QTreeWidget *tree);
    int save_Porous(QTreeWidget *tree);
    /// Removes region \a index, numbers the later ones down and writes the
    /// file at once. 0 written (or no such region), 1 not: as before then.
    int delete_Porous(int index);

    /// The dictionary's keys; "outsidePoints" and "water" also name page rows.
    struct Keys {
        QString defaultFieldValues = QStringLiteral("defaultFieldValues");
        QString porosityIndex = QStringLiteral("porosityIndex");
        QString regions = QStringLiteral("regions");
        QString boxToCell = QStringLiteral("boxToCell");
        QString box = QStringLiteral("box");
        QString fieldValues = QStringLiteral("fieldValues");
        QString surfaceToCell = QStringLiteral("surfaceToCell");
        QString file = QStringLiteral("file");
        QString outsidePoints = QStringLiteral("outsidePoints");
        QString water = QStringLiteral("water");
    };
    const Keys keys;

private:
    /// The fields the regions' fieldValues name, of the regions of faces only with \a facesOnly.
    QStringList regionFields(bool facesOnly) const;
    QString surfaceFolderPrefix() const;
    QString regionsListText(const QString &blocks) const;
    int surfaceLine(int index) const;
    void renumberRegionsAfter(int index);

    double alphaWater = 0;
    double porosityIndex = 0;
    QList<int> U;
    BoxToCell box;
    QList<SurfaceToCell> surfaces;
};
