#pragma once

#include "ClassFile.h"
#include "FileBoundary.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class DictionaryReading;
class QTreeWidget;
class QTreeWidgetItem;

/// The boundary condition of one patch of one field: one type slot per
/// condition the editor offers (the slot holds the type's name while that
/// condition is active, else it is empty), each followed by its parameters.
/// A record with no filled slot holds the condition "empty".
struct DataPatches
{
    QString name; ///< the patch name as the file writes it; a wildcard keeps its quotes
    QString zeroGradient;
    QString slip;
    QString waveAlpha;
    double waveAlphaValue = 0;
    QString kqRWallFunction;
    double kqRWallFunctionValue = 0;
    QString epsilonWallFunction;
    double epsilonWallFunctionValue = 0;
    QString omegaWallFunction;
    double omegaWallFunctionValue = 0;
    QString fixedFluxPressure;
    double fixedFluxPressureValue = 0;
    QString nutkWallFunction;
    double nutkWallFunctionValue = 0;
    QString calculated;
    double calculatedValue = 0;
    QString inletOutlet;
    double inletOutletValue = 0;
    double inletOutletInletValue = 0;
    QString waveVelocity;
    QList<double> waveVelocityVector;
    QString movingWallVelocity;
    QList<double> movingWallVelocityVector;
    QString fixedValue;
    QList<double> fixedValueVector;
    QString pressureInletOutletVelocity;
    QList<double> pressureInletOutletVelocityVector;
    QString totalPressure;
    double totalPressureValue = 0; ///< negative: the entry has no value line
    bool totalPressureU = false;
    bool totalPressurePhi = false;
    bool totalPressureRho = false;
    bool totalPressurePsi = false;
    int totalPressureGamma = 0;
    int totalPressureP0 = 0;
    QString nutkRoughWallFunction;
    double nutkRoughWallFunctionValue = 0;
    double nutkRoughWallFunctionKs = 0;
    double nutkRoughWallFunctionCs = 0;
    QString waveMaker;
    QList<double> waveMakerVector;
    QString waveMakerMotionType;
    /// The wave maker's own settings as read (x0, n, waveHeight, wavePeriod,
    /// nPaddle, ...: every line of the entry but its type, value and
    /// motionType), written back as they are; empty for a new wave maker,
    /// which gets the default settings.
    QStringList waveMakerLines;
    /// The lines between the braces of a read entry of any other condition
    /// the rows show, as the file has them. A save puts the rows' lines in
    /// place of those of the same key and keeps the others where they stand
    /// (fixedFluxPressure's "phi phiAbs;", a comment); picking another
    /// condition drops them.
    QStringList readLines;

    /// A condition type read from a file that none of the slots above holds
    /// (noSlip, symmetryPlane, anything another tool wrote); it counts after
    /// every slot and is emptied with them.
    QString otherType;
    /// The lines of an entry as read, after its name line, for an entry that
    /// is kept as it stands until the user picks a condition for the patch: a
    /// type the slots cannot hold, an entry whose values could not be read
    /// whole, and totalPressure (whose reals the record keeps as integers).
    /// Every setter and reset empties it.
    QStringList keptLines;
};

/// What a field file is made to follow the mesh for (followMesh).
enum class MeshFollowing {
    /// The mesh or the patch roles changed: each patch gets the condition
    /// the mesh imposes (conditionForMesh), in the records and, when the
    /// file's lines were read, in them; entries of other patches stay. The
    /// file, when it exists and something changed, is written.
    Constraints,
    /// The file is about to be written whole, or shown on a page: first
    /// every patch without a record gets one (recordForNewPatch: the
    /// condition the field gives a patch of its kind), then the constraints
    /// as above. Memory only.
    EveryPatch,
};

/// The content of one field file.
struct Patch
{
    DimensionsPatches dimensions;
    QString internalType;
    double internalValue = 0; ///< a vector field keeps one number for its three components
    QList<DataPatches> patches;
};

/// Base of the nine field files of "0.orig": the boundary-condition model,
/// the body format (dimensions, internalField, boundaryField with one entry
/// per patch), the patch editor's save and edit checks, and the state and
/// load/save protocol every field file shares. A field file only fixes its
/// name, header, dimensions, default internal value and allowed types (see
/// setField) and adds its own getters and row switches.
///
/// The record operations work only on the records passed to them.
class ClassPatches : public ClassFile
{
    Q_OBJECT

public:
    explicit ClassPatches(QObject *parent = nullptr);

    // --- condition setters: fill one slot and its parameters, empty no other slot ---
    void load_Patch_ZeroGradient(DataPatches &record, const QString &type) const;
    void load_Patch_Slip(DataPatches &record, const QString &type) const;
    void load_Patch_WaveAlpha(DataPatches &record, const QString &type, double value) const;
    void load_Patch_KqRWallFunction(DataPatches &record, const QString &type, double value) const;
    void load_Patch_EpsilonWallFunction(DataPatches &record, const QString &type, double value) const;
    void load_Patch_OmegaWallFunction(DataPatches &record, const QString &type, double value) const;
    void load_Patch_FixedFluxPressure(DataPatches &record, const QString &type, double value) const;
    void load_Patch_NutkWallFunction(DataPatches &record, const QString &type, double value) const;
    void load_Patch_Calculated(DataPatches &record, const QString &type, double value) const;
    void load_Patch_InletOutlet(DataPatches &record, const QString &type, double inletValue, double value) const;
    void load_Patch_WaveVelocity(DataPatches &record, const QString &type, double x, double y, double z) const;
    void load_Patch_MovingWallVelocity(DataPatches &record, const QString &type, double x, double y, double z) const;
    void load_Patch_FixedValue(DataPatches &record, const QString &type, double x, double y, double z) const;
    void load_Patch_PressureInletOutlet(DataPatches &record, const QString &type, double x, double y, double z) const;
    void load_Patch_TotalPressure(DataPatches &record, const QString &type, bool U, bool phi, bool rho, bool psi,
                                  int gamma, int p0, double value) const;
    void load_Patch_NutkRoughWallFunction(DataPatches &record, const QString &type, double value, double Ks,
                                          double Cs) const;
    void load_Patch_WaveMaker(DataPatches &record, const QString &type, double x, double y, double z,
                              const QString &motionType) const;

    // --- the model ---
    /// The first filled slot in a fixed order, then a type only read from a file, else "empty".
    QString get_Patch_Type(const DataPatches &record) const;
    /// Empties every slot; a known type then gets its default parameters and
    /// any other text (the "-- Select --" placeholder) lands in zeroGradient.
    void setInit_Patches_Data(DataPatches &record, const QString &type) const;
    Patch createPatch(const DimensionsPatches &dimensions, double internalValue, const QString &type) const;
    Patch createEmptyPatch() const;
    /// A copy of the first record named exactly \a name; an empty record when none.
    DataPatches get_Patches_Data(const QString &name, const QList<DataPatches> &records) const;
    int indexOf_Patches_data(const QString &name, const QList<DataPatches> &records) const;
    /// Replaces the pattern records ("name") by a copy, per mesh patch without a record of its own,
    /// of the last one that matches the patch's name whole, as OpenFOAM looks an entry up.
    void checkPatchBoundary(QList<DataPatches> &records, const QList<Boundary> &meshPatches) const;

    // --- reading and writing a field file's body ---
    /// 1 missing, -1 malformed, 0 read. The lines are replaced whenever the file exists.
    int load_File(const QString &path, QStringList &lines, FoamFile &header, Patch &content) const;
    /// The body of a field file whose header is read: 0 read, -1 malformed.
    int load_Content(const QStringList &lines, Patch &content) const;
    /// True when the line is missing or malformed (three differing components included).
    bool load_InternalField(QString &type, double &value, const QStringList &lines, int index) const;
    /// load_InternalField's reading of the line's words: the key, the type, the value's numbers.
    bool internalFromWords(const QStringList &words, QString &type, double &value) const;
    /// The patches of \a read, OpenFOAM's reading of \a lines, into \a
    /// content. True when there is no "boundaryField" block.
    bool load_Lst_Patches_Data(Patch &content, const QStringList &lines, const DictionaryReading &read) const;
    DataPatches load_Patches_Data(const QString &type, const QStringList &lines, int index) const;
    QString write_Patch(const Patch &content, bool vector) const;
    QString write_Patches_Dimensions(DimensionsPatches dimensions) const;
    QString write_InternalField(const QString &type, double value, bool vector) const;
    /// The entry of one patch; empty for a record without a name.
    QString write_Patches_Data(DataPatches record) const;

    // --- patch editor: tree save and edit checks ---
    /// Writes the condition chosen in \a patchRow's child row named \a fieldName
    /// into the lines and onto disk, in place of the patch's entry or before
    /// the boundaryField block's closing bracket. The entry is left as it
    /// stands when the combo box shows no condition of the model, and while a
    /// kept entry (see DataPatches::keptLines) still shows its own condition.
    void save_Patches(QTreeWidgetItem *patchRow, const QString &fieldName,
                      QList<DataPatches> &records, QStringList &lines);
    void save_Patches_Item(DataPatches &record, QString patchName, const QString &condition,
                           QStringList &lines, int position, QTreeWidgetItem *fieldRow);
    void save_Patch_Empty(DataPatches &record, QStringList &lines, int position);
    void save_Patch_ZeroGradient(DataPatches &record, const QString &type, QStringList &lines,
                                 int position);
    void save_Patch_Slip(DataPatches &record, const QString &type, QStringList &lines,
                         int position);
    void save_Patch_WaveAlpha(DataPatches &record, const QString &type, double value,
                              QStringList &lines, int position);
    void save_Patch_InletOutlet(DataPatches &record, const QString &type, double inletValue,
                                double value, QStringList &lines, int position);
    void save_Patch_EpsilonWallFunction(DataPatches &record, const QString &type,
                                        double value, QStringList &lines, int position);
    void save_Patch_KqRWallFunction(DataPatches &record, const QString &type, double value,
                                    QStringList &lines, int position);
    void save_Patch_OmegaWallFunction(DataPatches &record, const QString &type, double value,
                                      QStringList &lines, int position);
    void save_Patch_WaveVelocity(DataPatches &record, const QString &type, double x, double y,
                                 double z, QStringList &lines, int position);
    void save_Patch_MovingWallVelocity(DataPatches &record, const QString &type, double x,
                                       double y, double z, QStringList &lines, int position);
    void save_Patch_FixedValue(DataPatches &record, const QString &type, double x, double y,
                               double z, QStringList &lines, int position);
    void save_Patch_PressureInletOutlet(DataPatches &record, const QString &type, double x,
                                        double y, double z, QStringList &lines, int position);
    void save_Patch_FixedFluxPressure(DataPatches &record, const QString &type, double value,
                                      QStringList &lines, int position);
    void save_Patch_TotalPressure(DataPatches &record, const QString &type, bool U, bool phi,
                                  bool rho, bool psi, int gamma, int p0, double value, QStringList &lines,
                                  int position);
    void save_Patch_NutkWallFunction(DataPatches &record, const QString &type, double value,
                                     QStringList &lines, int position);
    void save_Patch_Calculated(DataPatches &record, const QString &type, double value,
                               QStringList &lines, int position);
    void save_Patch_NutkRoughWallFunction(DataPatches &record, const QString &type,
                                          double value, double Ks, double Cs, QStringList &lines, int position);
    void save_Patch_WaveMaker(DataPatches &record, const QString &type, double x, double y,
                              double z, QString motionType, QStringList &lines, int position);
    /// Checks one committed edit under a patch row and stores it in the
    /// patch's record (appended when missing). A null or foreign \a paramRow
    /// means the field row's combo box changed. True when the edit was rejected.
    bool checkValues_patchField(QTreeWidgetItem *fieldRow, QTreeWidgetItem *paramRow, QList<DataPatches> &records);

    // --- the field file this object stands for ---
    /// The condition types the patch editor offers for this field, in order.
    QStringList allowedTypes() const;
    Patch patch() const;
    /// 0 read, 1 missing (nothing changes), -1 malformed.
    int load() override;
    /// The whole body: dimensions, internal field and every record.
    QString createString_FileDefault() const override;
    /// Every top-level row of \a tree is one patch; then save().
    int save_Patches(QTreeWidget *tree);
    bool checkValues(QTreeWidgetItem *fieldRow, QTreeWidgetItem *paramRow);
    bool checkValues_patchField(QTreeWidgetItem *fieldRow, QTreeWidgetItem *paramRow);
    /// Internal value edit, accepted from -rangeLimit to rangeLimit.
    bool checkValues_InternalField(QTreeWidgetItem *row);
    void checkPatchBoundary(const QList<Boundary> &meshPatches);
    /// The condition of the patch's record; "empty" when it has none.
    QString get_Patch_Type(const QString &patchName) const;
    /// True when the patch's entry is written back as the file has it until
    /// another condition is picked (DataPatches::keptLines): its value rows
    /// cannot change it.
    bool keptAsRead(const QString &patchName) const;

    // --- the mesh's patches ---
    /// The one way a field file follows the mesh, \a meshPatches; every step,
    /// dialog and page that changes the mesh or the patch roles, or is about to
    /// write or show a field file, comes here (through ProcessProject::followMesh).
    /// The toolbox refuses a field file unless every patch has an entry and
    /// every empty patch an "empty" one. 0 nothing to write, or written; 1 not
    /// written (writeError() says why).
    int followMesh(const QList<Boundary> &meshPatches, MeshFollowing how);

    const QString keyType = QStringLiteral("type");
    const QString keyValue = QStringLiteral("value");
    const QString keyInletValue = QStringLiteral("inletValue");
    const QString keyKs = QStringLiteral("Ks");
    const QString keyCs = QStringLiteral("Cs");
    const QString keyMotionType = QStringLiteral("motionType");
    const QString keyInternalField = QStringLiteral("internalField");
    const QString keyDimensions = QStringLiteral("dimensions");
    const QString keyBoundaryField = QStringLiteral("boundaryField");
    const QStringList digits = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                                QStringLiteral("8"), QStringLiteral("9")};

protected:
    /// A field holds a value per cell: the largest case file there is.
    qint64 readBound() const override { return BoundedFile::FieldBytes; }
    /// A page shows a field's records and what reading() gives.
    bool dropsReadOnlyText() const override { return true; }
    /// A field whose internalField is no one number (a value per cell).
    bool readOnlyByItsValues(const DictionaryReading &read) const override;
    /// A patch OpenFOAM reads no type for ("{ $wallBC; }" without its wallBC)
    /// stops the solver: such a text is not written.
    QString writeRefusal(const QByteArray &bytes) const override;
    /// Fixes the file this object stands for: "0.orig/<name>" under \a projectDir,
    /// its default header, the condition types it offers and whether it is a vector field.
    void setField(const QString &projectDir, const QString &name, const QString &className, HeaderLocation location,
                  const QStringList &types, bool vector);
    /// The defaults of a new file: the default header and a content without records.
    void setInit_Field(const DimensionsPatches &dimensions, double internalValue);
    /// Applies \a internalRow (when green and the file was read) and every
    /// top-level row from \a firstPatchRow on, then save().
    int saveTree(QTreeWidget *tree, int firstPatchRow, QTreeWidgetItem *internalRow);

    // --- what the field files' getters and row switches share ---
    /// The number a patch's value row edits for its condition (totalPressure:
    /// its p0), when the condition is one of \a types; 0 otherwise.
    double patchValue(const QString &patchName, const QStringList &types) const;
    /// The inletOutlet inlet value of the patch; 0 for any other condition.
    double patchInletValue(const QString &patchName) const;
    /// The vector of the patch's condition when it is one of \a types and holds
    /// components; an empty list otherwise.
    QList<double> patchVector(const QString &patchName, const QStringList &types) const;
    /// A parameter row, the conditions that switch it on and whether the
    /// widget of its value cell follows it.
    struct RowSwitch
    {
        QTreeWidgetItem *row = nullptr;
        QStringList types;
        bool withWidget = false;
    };
    /// Sets or clears each row's Qt::ItemIsEnabled flag for \a type (empty:
    /// the patch's own condition); null rows are skipped.
    void switchRows(const QString &patchName, QString type, const QList<RowSwitch> &rows) const;

    /// Writes \a record's entry in place of the entry of its name in the
    /// file's lines, or before the boundaryField block's closing bracket;
    /// nothing when the lines were not read. True when the lines changed.
    bool rewriteEntry(const DataPatches &record);
    /// Each record whose patch has no entry in the file's lines gets one
    /// (rewriteEntry); nothing when the lines were not read.
    void addMissingEntries();
    /// The wave maker's own settings of \a record (DataPatches::waveMakerLines),
    /// one line each without its line break: as read, or the defaults of a
    /// new wave maker (defaultWaveMakerSettings).
    virtual QStringList waveMakerLinesOf(const DataPatches &record) const;
    /// The settings a new wave maker is written with, (key, value text) in order.
    static QList<QPair<QString, QString>> defaultWaveMakerSettings();
    /// One settings line of a wave-maker entry, as the writer lays it out.
    QString waveMakerLine(const QString &key, const QString &value) const;

    /// The record a patch without one gets when the file must name every
    /// patch (MeshFollowing::EveryPatch): "empty" on an empty patch,
    /// zeroGradient on any other (what "-- Select --" stands for on the patches
    /// page).
    virtual DataPatches recordForNewPatch(const Boundary &meshPatch) const;

    /// The condition \a meshPatch imposes on this field; empty when the field
    /// keeps its own. An empty patch (the sides of a 2D flume) takes only "empty".
    virtual QString conditionForMesh(const Boundary &meshPatch) const;
    /// True when the file's text, as read, has no entry named \a patchName, an
    /// empty patch: OpenFOAM gives such a patch "empty" itself (or through
    /// its "caseDicts/setConstraintTypes" include, or a pattern entry), so a
    /// received file gets no entry of ours for it.
    bool leftToOpenFoam(const QString &patchName) const;

    QStringList lstTypes;
    Patch fieldContent;
    bool vectorField = false;

private:
    /// load() but for letting go of a text judged read only.
    int readField();

    const QString wordUniform = QStringLiteral("uniform");
    const QString wordNone = QStringLiteral("none");

    /// One condition of the model: the record's slot that holds its type
    /// name while it is active, and what the patch's value row edits for it
    /// (a number or a vector; neither when the condition has no such row).
    struct TypeSlot
    {
        QString DataPatches::*slot;
        QString type;
        double DataPatches::*value;
        QList<double> DataPatches::*vector;
    };
    /// Every condition, in the order that decides between filled slots.
    static const QList<TypeSlot> &typeSlots();
    /// The condition named \a type; null for "empty" and any type the model cannot hold.
    static const TypeSlot *typeSlot(const QString &type);

    struct Entry
    {
        int nameLine = -1;
        int end = -1; ///< the line that closes the entry's brackets
        QString name;
    };
    /// The entries of the boundaryField block whose key is at \a index, in order.
    QList<Entry> entries(const QStringList &lines, int index) const;
    /// The name line of the patch's entry, the last of a patch given twice; -1 when none.
    int indexOf_Entry(const QStringList &lines, const QString &name) const;
    /// indexOf_Entry of every patch that has an entry, found in one pass.
    QHash<QString, int> entryNameLines(const QStringList &lines) const;
    /// Removes every entry of the patch; the line where the last one stood, -1 when none.
    int takeEntry(QStringList &lines, const QString &name) const;
    QStringList entryBody(const QStringList &lines, int nameLine) const;
    /// entryBody as written in the file; empty for no entry (\a nameLine -1).
    QStringList keptBody(const QStringList &lines, int nameLine) const;
    /// The lines of the wave-maker entry at \a nameLine between its braces,
    /// but its type, value and motionType lines (DataPatches::waveMakerLines).
    QStringList waveMakerSettings(const QStringList &lines, int nameLine) const;
    /// \a written (the rows' lines of an entry, each ending its line) laid
    /// into the entry's lines as read (DataPatches::readLines).
    QString keptInPlace(const QString &written, const QStringList &readLines) const;
    /// The words of the first \a key line of the entry at \a index; empty when none.
    QStringList entryWords(const QStringList &lines, const QString &key, int index) const;
    /// The words of an entry's \a key line as the line engine splits them (key first); empty when none.
    using EntryWords = std::function<QStringList(const QString &key)>;
    bool readUniform(const EntryWords &words, const QString &key, double &value) const;
    bool readUniformVector(const EntryWords &words, const QString &key, QList<double> &vector) const;
    bool readWord(const EntryWords &words, const QString &key, QString &word) const;
    /// The record of an entry of condition \a type whose values \a words
    /// gives; the entry itself stands at \a index of \a lines.
    DataPatches patchRecord(const QString &type, const EntryWords &words, const QStringList &lines, int index) const;
    /// The internal value as OpenFOAM reads it, where a reference or #include
    /// gives it. True when it is one this program shows.
    bool resolveInternalField(const DictionaryReading &read, Patch &content) const;
    /// The internal value \a read gives, as resolveInternalField() takes it; false when it is no one number.
    bool internalOfReading(const DictionaryReading &read, QString &type, double &value) const;
    /// The words of internalField's value that tell what it is: "uniform ( x y z )" at most, with room to spare.
    static constexpr int InternalWords = 16;
    /// load_Content with \a read, OpenFOAM's reading of \a lines.
    int readContent(const QStringList &lines, const DictionaryReading &read, Patch &content) const;
    /// The words of the values of \a entry (a patch's keys) as OpenFOAM reads them; \a read must outlive them.
    EntryWords wordsOf(const DictionaryReading &read, const QStringList &entry) const;
    QString keyLine(const QString &key, const QString &value, int indent) const;
    QString entryLines(const DataPatches &record, const QString &type) const;
    void insertEntry(const DataPatches &record, QStringList &lines, int position);
    /// The record and, when the file's lines were read, the entry of \a patch
    /// get \a type with its default parameters. False when it had it already.
    bool setCondition(const QString &patch, const QString &type);
    /// Every patch of \a meshPatches without a record gets one (see MeshFollowing::EveryPatch).
    void addMissingRecords(const QList<Boundary> &meshPatches);
    bool checkVector(QTreeWidgetItem *row, QList<double> &vector);
    double rowNumber(QTreeWidgetItem *fieldRow, int row) const;
    QList<double> rowVector(QTreeWidgetItem *fieldRow, int row) const;
};
