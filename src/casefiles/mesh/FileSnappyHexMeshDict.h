#pragma once

#include "ClassFile.h"
#include "SnappyHexMeshRecords.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class EntryValues;
class QTreeWidget;
class QTreeWidgetItem;

/// "system/snappyHexMeshDict": cuts the block mesh around the imported STL
/// obstacles and refines it inside box regions.
///
/// An STL surface has an entry in "geometry" (named by its file name), in
/// "refinementSurfaces" and in "layers" (named by its base name); a box region
/// one in "geometry" and one in "refinementRegions" (named by the region).
/// A missing file is written whole from the values on the first save and read
/// back; an existing file is edited in its line list and rewritten, so every
/// line the user wrote there survives.
///
/// Surface and region names are unique: an STL whose base name is taken or is
/// no dictionary word is refused, new and copied regions get unused names.
class FileSnappyHexMeshDict : public ClassFile
{
    Q_OBJECT

public:
    FileSnappyHexMeshDict(const QString &projectDir, QObject *parent = nullptr);

    /// Header and every value to the defaults, entry lists emptied. Returns 1.
    int setInit();

    CastellatedControls CastellatedMeshControls() const;
    /// Whether snappyHexMesh moves the cut cells' faces onto the surfaces
    /// ("snap"); off, an obstacle keeps the block mesh's staircase.
    bool snapOn() const { return snap; }
    QList<Geometry> LstGeometry() const;
    QList<Layers> LstLayers() const;
    /// The file in constant/triSurface that "geometry" reads the surface
    /// \a name from (its "name", else its entry name less the extension);
    /// empty when no surface entry has that name.
    QString surfaceFile(const QString &name) const;

    // --- text ---
    QString createString_FileDefault() const override;
    QString createString_Geometry_Item(const Geometry &item) const;
    QString createString_RefinementSurfaces_Item(const Geometry &item) const;
    QString createString_RefinementRegions_Item(const RefinemenRegions &region) const;
    QString createString_LayersControls_Item(const Geometry &item) const;
    QString createString_Geometry() const;
    QString createString_RefinementSurfaces() const;
    QString createString_RefinementRegions() const;
    QString createString_LayersControls() const;

    // --- reading and writing ---
    /// 0 read, 1 file missing (nothing changes), -1 no header, or neither a
    /// "geometry" list nor usable castellated controls.
    int load() override;
    int load_Geometry();
    int load_CastellatedMC(const EntryValues &read);
    int load_CastellatedMC_RefinementSurfaces(int start);
    int load_CastellatedMC_RefinemenRegions(int start);
    void load_CastellatedMC_LocationInMesh(const EntryValues &read);
    int load_CastellatedMC_SnapControls(const EntryValues &read);
    int load_CastellatedMC_AddLayersControls(const EntryValues &read);
    int load_CastellatedMC_MeshQualityControls(const EntryValues &read);
    int get_IndexOf_RefinemenRegions(const QString &name) const;

    // --- castellated-controls page: rows 0-4 the numbers, 5 the switch, 6 locationInMesh X/Y/Z, 7 snap ---
    /// Checks the current row and stores an accepted value; true when rejected.
    bool checkValues_CastellatedMeshControls(QTreeWidget *treeWidget);
    /// Writes the green rows into the lines, then save().
    int save_CastellatedMC(QTreeWidget *treeWidget);
    /// locationInMesh as held (x, y, z).
    std::array<double, 3> locationInMesh() const;
    /// Puts locationInMesh at \a point and, when the file exists, writes that
    /// line alone into it (a missing file gets the point when it is written).
    /// 0 done, 1 the write failed: the object keeps its point (writeError() says why).
    int moveLocationInMesh(const std::array<double, 3> &point);

    // --- look-ups (exact, case-sensitive, first match) ---
    Geometry getGeometry(const QString &fileName) const;
    bool existsGeometry(const QString &fileName) const;
    RefinemenRegions get_RefinemenRegions(const QString &name) const;

    // --- geometry-import page: one row per STL surface, children level min and max ---
    Geometry get_Geometry_Item(QTreeWidgetItem *row) const;
    Geometry get_Geometry_Current(QTreeWidget *treeWidget) const;
    /// The current level row of a surface: a whole number from 0, the minimum
    /// not above the maximum. An accepted level judges again the other level
    /// when it was refused, against the new value (quietly: its box was shown).
    bool checkValues_Geometry_Import(QTreeWidget *treeWidget);
    /// Why the STL file \a fileName cannot become a surface here (its base name
    /// must be one word and name no surface or region yet); empty when it can.
    /// Callers check it before the file is copied into triSurface.
    QString importRefusal(const QString &fileName) const;
    // Adding, copying and removing write the file at once (the whole file
    // when it is missing). Each answers (or puts into \a status) 0 when
    // written or when there was nothing to write, 1 when the write failed:
    // the object is then as it was before (writeError() says why).

    /// Adds the surface \a fileName read from \a folder/<base name>.stl and
    /// writes its entries. An empty record when the name is refused (message shown).
    Geometry new_Geometry_Import(const QString &fileName, const QString &folder, int *status = nullptr);
    /// The same for a surface already read (\a model), whose file may not
    /// carry its name in triSurface yet.
    Geometry new_Geometry_Import(const QString &fileName, const Model &model, int *status = nullptr);
    int delete_Geometry(QTreeWidget *treeWidget);
    int save_Geometry(QTreeWidget *treeWidget);

    // --- refinement page: one row per region, children levels/min corner and levels/max corner ---
    RefinemenRegions get_Refinement_Item(QTreeWidgetItem *row) const;
    RefinemenRegions get_Refinement_Current(QTreeWidget *treeWidget) const;
    bool checkValues_Geometry_Refinement(QTreeWidget *treeWidget);
    /// Adds a box named "Refinement" + the first unused number (from 1) and
    /// writes its entries. \a n, the number the page proposes, is not used.
    /// The box has the \a corners given (minimum x, y, z, then maximum x, y,
    /// z; a zero box by default).
    RefinemenRegions new_MeshRefiment(int n, int *status = nullptr, const std::array<double, 6> &corners = {});
    /// Stores a copy of the current region under an unused name ("CopyOf" + name)
    /// and writes its entries; an empty record (error box) without a current row.
    RefinemenRegions copy_MeshRefiment(QTreeWidget *treeWidget, int *status = nullptr);
    int delete_MeshRefiment(QTreeWidget *treeWidget);
    int save_MeshRefiment(QTreeWidget *treeWidget);

    const SnappyHexMeshKeys keys;

private:
    /// Judges the level row \a child of the surface row \a top, which
    /// shows \a surface; stores it when accepted. True when refused.
    bool judgeLevel(Geometry &surface, QTreeWidgetItem *top, int child);
    /// Judges the \a minimum (else maximum) corner row along \a axis of the
    /// region row \a top against the opposite corner; stores it in \a region
    /// when accepted. True when refused.
    bool judgeCorner(RefinemenRegions &region, QTreeWidgetItem *top, int axis, bool minimum);
    /// Adds \a region to the list and writes its two entries (or the whole file).
    int storeRegion(const RefinemenRegions &region);
    /// Inserts \a text before the closing line of the \a blockKey list; a
    /// warning box when the list is missing.
    void insertEntry(const QString &blockKey, const QString &text);
    /// Deletes the entry \a entryName of the \a blockKey list; nothing when it is not in that list.
    void deleteEntry(const QString &blockKey, const QString &entryName);
    /// The line of entry \a entryName inside the \a blockKey list, or -1.
    int indexOfEntry(const QString &blockKey, const QString &entryName) const;
    /// True when a surface (file or base name) or a region already carries \a candidate.
    bool isNameUsed(const QString &candidate) const;
    QString unusedName(const QString &stem) const;
    /// Rewrites the "levels" line of the entry starting at \a entryLine when a levels row is green.
    void saveLevels(QTreeWidgetItem *row, int entryLine);
    void showSectionMissing(const QString &section) const;
    QString baseName(const Geometry &item) const;

    bool castellatedMesh = false;
    bool snap = false;
    bool addLayers = false;
    QList<Geometry> geometry;
    /// Surface name to file, from the surface entries of "geometry".
    QHash<QString, QString> surfaceFiles;
    CastellatedControls castellatedControls;
    SnapControls snapControls;
    AddLayersControls addLayersControls;
    MeshQualityControls meshQualityControls;
    int debug = 0;
    double mergeTolerance = 0.0;
};
