#pragma once

#include "ClassFile.h"
#include "Functions.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QCheckBox;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
struct VerticesStruct;

/// The keys of controlDict and of its function-object blocks. Each member
/// holds its own name.
struct KeysControlDict
{
    QString application = QStringLiteral("application");
    QString startFrom = QStringLiteral("startFrom");
    QString startTime = QStringLiteral("startTime");
    QString stopAt = QStringLiteral("stopAt");
    QString endTime = QStringLiteral("endTime");
    QString deltaT = QStringLiteral("deltaT");
    QString writeControl = QStringLiteral("writeControl");
    QString writeInterval = QStringLiteral("writeInterval");
    QString purgeWrite = QStringLiteral("purgeWrite");
    QString writeFormat = QStringLiteral("writeFormat");
    QString writePrecision = QStringLiteral("writePrecision");
    QString writeCompression = QStringLiteral("writeCompression");
    QString CofR = QStringLiteral("CofR");
    QString timeFormat = QStringLiteral("timeFormat");
    QString timePrecision = QStringLiteral("timePrecision");
    QString triangulate = QStringLiteral("triangulate");
    QString residuals = QStringLiteral("residuals");
    QString solverInfo = QStringLiteral("solverInfo");
    QString runTimeModifiable = QStringLiteral("runTimeModifiable");
    QString adjustTimeStep = QStringLiteral("adjustTimeStep");
    QString maxCo = QStringLiteral("maxCo");
    QString maxAlphaCo = QStringLiteral("maxAlphaCo");
    QString maxDeltaT = QStringLiteral("maxDeltaT");
    QString functions = QStringLiteral("functions");
    QString type = QStringLiteral("type");
    QString libs = QStringLiteral("libs");
    QString fixedLocations = QStringLiteral("fixedLocations");
    QString probeLocations = QStringLiteral("probeLocations");
    QString interpolationScheme = QStringLiteral("interpolationScheme");
    QString setFormat = QStringLiteral("setFormat");
    QString sets = QStringLiteral("sets");
    QString axis = QStringLiteral("axis");
    QString start = QStringLiteral("start");
    QString end = QStringLiteral("end");
    QString nPoints = QStringLiteral("nPoints");
    QString id = QStringLiteral("ID");
    QString id2 = QStringLiteral("ID");
    QString surfaceFormat = QStringLiteral("surfaceFormat");
    QString surfaces = QStringLiteral("surfaces");
    QString topFreeSurface = QStringLiteral("topFreeSurface");
    QString isoField = QStringLiteral("isoField");
    QString isoValue = QStringLiteral("isoValue");
    QString interpolate = QStringLiteral("interpolate");
    QString forces = QStringLiteral("forces");
    QString press = QStringLiteral("press");
    QString patches = QStringLiteral("patches");
    QString rhoInf = QStringLiteral("rhoInf");
    QString outputControl = QStringLiteral("outputControl");
    QString outputInterval = QStringLiteral("outputInterval");
    QString pName = QStringLiteral("pName");
    QString uName = QStringLiteral("uName");
    QString log = QStringLiteral("log");
    QString writeFields = QStringLiteral("writeFields");
    QString pder = QStringLiteral("pder");
    QString freeSurface = QStringLiteral("freeSurface");
    QString libforces = QStringLiteral("libforces.so");
    QString libsampling = QStringLiteral("libsampling.so");
    QString fields = QStringLiteral("fields");
};

/// system/controlDict: the run parameters, the solver application and the
/// function objects (point and line probes, free surface, forces, pressures,
/// residuals).
///
/// Value edits change the lines in memory until a page save; adding and
/// deleting function-object entries rewrites the file at once. Loaders
/// return 0 (read), 1 (missing) or -1 (malformed); writers 0 or 1.
class FileControlDict : public ClassFile
{
    Q_OBJECT

public:
    explicit FileControlDict(const QString &projectFolder, QObject *parent = nullptr);

    // --- frame, run parameters, application ---
    int setInit();
    QString createString_FileDefault() const override;
    int load() override;
    bool checkValues_Parameters(QTreeWidget *tree);
    bool checkValues_Application(QTreeWidget *tree);
    int save_Parameters(QTreeWidget *tree);
    int save_Application(QTreeWidget *tree);

    QString application() const { return m_application; }
    /// After load(): that the file names no solver application, and the one
    /// a run starts instead; empty when it names one.
    QString applicationNote() const { return m_applicationNote; }
    QString startFrom() const { return m_startFrom; }
    QString stopAt() const { return m_stopAt; }
    QString writeControl() const { return m_writeControl; }
    QString writeFormat() const { return m_writeFormat; }
    QString timeFormat() const { return m_timeFormat; }
    int startTime() const { return m_startTime; }
    int writePrecision() const { return m_writePrecision; }
    int timePrecision() const { return m_timePrecision; }
    double endTime() const { return m_endTime; }
    double deltaT() const { return m_deltaT; }
    double writeInterval() const { return m_writeInterval; }
    double maxCo() const { return m_maxCo; }
    double maxAlphaCo() const { return m_maxAlphaCo; }
    double maxDeltaT() const { return m_maxDeltaT; }
    bool writeCompression() const { return m_writeCompression; }
    bool adjustTimeStep() const { return m_adjustTimeStep; }
    bool runTimeModifiable() const { return m_runTimeModifiable; }

    // --- function objects: record, texts, loaders ---
    Functions functions() const { return m_functions; }
    void setInit_Functions();
    int getFields(int start, Fields &flags) const;
    void load_Function_Probes();
    void load_Function_Line();
    void load_Function_FreeSurface();
    void load_Funcion_Residuals();
    QString createString_Probes() const;
    QString createString_Probes_Item(const ProbeLocations &probe) const;
    QString createString_Probes_Fields() const;
    QString createString_Line() const;
    QString createString_Line_Item(const Sets &set) const;
    QString createString_FieldsLine() const;
    QString createString_FreeSurface() const;
    QString createString_Residuals() const;
    /// The names the fields list of the point-probe (line-probe) block gets
    /// at its next save; empty when the block would sample nothing.
    QStringList probeFieldNames() const;
    QStringList lineFieldNames() const;

    // Adding, copying, removing and renaming an entry write the file at
    // once. Each answers (or puts into \a status) 0 when written or when
    // there was nothing to write, and 1 when the write failed: the object is
    // then as it was before (writeError() says why), so the file, the object
    // and the page still agree.

    // --- point probes ---
    ProbeLocations get_PunProbes(int id) const;
    ProbeLocations get_PunProbes_Current(QTableWidget *table);
    ProbeLocations newItem_PunProbes(int id, int *status = nullptr);
    ProbeLocations copy_PunProbes(QTableWidget *table, int *status = nullptr);
    int save_PunProbes(const ProbeLocations &probe);
    int deleteItem_PunProbes(int index);
    bool checkValues_PunProbes(QTableWidget *table, VerticesStruct box);
    /// Writes the green cells of the table's row \a row into point \a row of
    /// the list. 0 written (or nothing to write), 1 not (writeError() says why).
    int saveItem_PunProbes(QTableWidget *table, int row);
    int save_PunProbes(QTableWidget *table, const QList<QCheckBox *> &boxes);
    /// Sets the point-probe field switches from the page's check boxes (by
    /// object name); the file takes them at the next save.
    void setFields_PunProbes(const QList<QCheckBox *> &boxes);

    // --- line probes ---
    Sets get_Lines(const QString &name) const;
    Sets get_Lines_Current(QTableWidget *table);
    Sets newItem_Lines(const QString &name, double zStart, double zEnd, int *status = nullptr);
    Sets copy_Lines(QTableWidget *table, int *status = nullptr);
    int save_Lines(Sets set);
    int deleteItem_Lines(const QString &name);
    bool checkValues_Lines(QTableWidget *table, VerticesStruct box);
    /// Why the line-probe table cannot show the line \a name in its own
    /// shape, a uniform line of nPoints points straight up from Zmin to Zmax,
    /// each value written in this file as OpenFOAM reads it: the line runs
    /// another way, samples by another type, or takes a value from elsewhere.
    /// Empty when it can. Such a line is shown read only and written back as
    /// it is.
    QString lineNotShown(const QString &name) const;
    /// Writes the edited (green) cells of a row into the entries of its line
    /// and of no other, each at the place OpenFOAM reads it; nothing for a
    /// line shown read only. Memory only.
    void saveItem_Lines(QTableWidget *table, int row);
    int save_Lines(QTableWidget *table, const QList<QCheckBox *> &boxes);
    /// The same for the line-probe field switches, the free surface included.
    void setFields_Lines(const QList<QCheckBox *> &boxes);

    // --- free surface ---
    /// Adds (\a on) or removes the free-surface block and writes the file.
    /// 0 written, 1 not: the object then keeps its lines and switch as before.
    int save_FreeSurfaces(bool on);

    // --- forces and pressure ---
    QString createString_Forces_Item(const Forces &entry) const;
    QString createString_Forces() const;
    QString createString_Press_Item(const Press &entry) const;
    QString createString_Press() const;
    int save_Forces(const Forces &entry);
    int save_Press(const Press &entry);
    Forces newItem_Forces(const QString &name, const QString &patches, int *status = nullptr);
    Press newItem_Press(const QString &name, const QString &patches, int *status = nullptr);
    Forces copy_Forces(QTreeWidget *tree, const QString &suffix, int *status = nullptr);
    Press copy_Press(QTreeWidget *tree, const QString &suffix, int *status = nullptr);
    int deleteItem_Forces(QTreeWidgetItem *item);
    int deleteItem_Press(QTreeWidgetItem *item);
    /// Renames forces entry \a name to \a newName in the list and in the
    /// file, which is written at once. Returns an empty text when renamed (or
    /// when the name stays), else why it was refused, nothing changed: the
    /// name is no plain word (a letter, then letters, digits or "_"), or
    /// controlDict already uses it. A failed write keeps the old name and
    /// puts 1 into \a status.
    QString rename_Forces(const QString &name, const QString &newName, int *status = nullptr);
    /// The same for a pressure entry, whose name must also hold "press": the
    /// loader knows pressure blocks by it.
    QString rename_Press(const QString &name, const QString &newName, int *status = nullptr);
    Forces get_Forces(const QString &name) const;
    Press get_Press(const QString &name) const;
    Forces get_Forces_Current(QTreeWidget *tree);
    Press get_Press_Current(QTreeWidget *tree);
    int indexOf_Forces(const QString &name) const;
    int indexOf_Press(const QString &name) const;
    bool checkValues_Forces(QTreeWidget *tree, VerticesStruct box);
    bool checkValues_Press(QTreeWidget *tree);
    void saveItem_Forces(QTreeWidgetItem *item);
    void saveItem_Press(QTreeWidgetItem *item);
    int save_Forces(QTreeWidget *tree);
    int save_Press(QTreeWidget *tree);
    void load_Function_Patch_Forces();
    void load_Function_Patch_Press();

    // Names, choices and labels the pages show.
    const QString field_U = QStringLiteral("U");
    const QString field_k = QStringLiteral("k");
    const QString field_epsilon = QStringLiteral("epsilon");
    const QString field_omgNut = QStringLiteral("omg nut");
    const QString field_alphaWater = QStringLiteral("alpha.water");
    const QString field_p = QStringLiteral("p");
    const QString field_nut = QStringLiteral("nut");
    const QString field_p_rgh = QStringLiteral("p_rgh");
    const QString field_omega = QStringLiteral("omega");
    const QString label_FreeSurface = QStringLiteral("FreeSurface");
    const QString label_U = QStringLiteral("Velocity U");
    const QString label_P = QStringLiteral("Pressure P");
    const QString label_K = QStringLiteral("Turbulent Kinematic Energy k");
    const QString label_Epsilon = QStringLiteral("Dissipation Rate EPSILON");
    const QString label_Nut = QStringLiteral("Eddy Viscosity Mut");
    const QStringList lstExecType;
    const QStringList lstApplication = {QStringLiteral("tiDlox"), QStringLiteral("interFoam")};
    const QStringList lstStartFrom = {QStringLiteral("startTime"), QStringLiteral("latestTime")};
    const QStringList lstWriteControl = {QStringLiteral("adjustableRunTime"), QStringLiteral("clockTime"),
                                         QStringLiteral("cpuTime"), QStringLiteral("runTime"),
                                         QStringLiteral("timeStep")};
    const QStringList lstWriteFormat = {QStringLiteral("ascii"), QStringLiteral("binary")};
    const QStringList lstCompression = {QStringLiteral("compressed"), QStringLiteral("uncompressed")};
    const QStringList lstTimeFormat = {QStringLiteral("general"), QStringLiteral("fixed"),
                                       QStringLiteral("scientific")};
    const QStringList lstOutputControl = {QStringLiteral("timeStep"), QStringLiteral("outputTime")};
    const QStringList lstSurfaceFormat;
    const QStringList lstInterpolationScheme;
    const KeysControlDict keys;

private:
    /// writeCompression's word for \a compressed, in the words the file uses.
    QString compressionWord(bool compressed) const;
    // Value texts of the function-object blocks.
    const QString stopAtDefault = QStringLiteral("endTime");
    const QString typeProbes = QStringLiteral("probes");
    const QString typeSets = QStringLiteral("sets");
    const QString typeSurfaces = QStringLiteral("surfaces");
    const QString typeForces = QStringLiteral("forces");
    const QString writeTime = QStringLiteral("writeTime");
    const QString outputTime = QStringLiteral("outputTime");
    const QString typeIsoSurface = QStringLiteral("isoSurface");
    const QString setType = QStringLiteral("uniform");
    /// Each point of a line's results records its own place (x y z), so
    /// that the results of a line moved since are told apart and a level
    /// needs no page to count from.
    const QString setAxis = QStringLiteral("xyz");

    // --- line helpers ---
    int indexOf(const QString &key, int start = 0, const QString &stop = QString()) const;
    QString valueOf(const QString &key, int start, const QString &stop = QString()) const;
    /// Of the keys \a current and \a older (the same entry before OpenFOAM
    /// renamed it), the one the block from line \a start to \a stop holds;
    /// \a current when it holds neither.
    QString keyHeld(const QString &current, const QString &older, int start, const QString &stop) const;
    /// The output control and interval of a function-object block: written
    /// "writeControl" and "writeInterval", which OpenFOAM reads without a
    /// warning, read under either name.
    QString controlKeyIn(int start, const QString &stop) const;
    QString intervalKeyIn(int start, const QString &stop) const;
    /// The value text of line \a i (brackets and ";" kept).
    QString valueText(int i) const;
    bool valueTextCloses(int i, const QString &closing) const;
    /// Makes sure the file exists and its lines are loaded before an entry is inserted.
    void ensureFileLoaded();
    /// insertBlock on this file's path and lines.
    void insertLines(const QString &text, int index);
    /// Inserts before the line closing the bracket that follows the first \a key line.
    void insertBefore(const QString &text, const QString &key, const QString &close);
    /// Puts \a text as the last entry of "functions", adding the dictionary when there is none.
    void insertIntoFunctions(const QString &text);
    /// \a wanted, or the first name after it (trailing number counted up) used by no entry and no key line.
    QString unusedName(const QString &wanted, const QStringList &taken) const;
    /// The names of a "fields" list: \a read, with each switched-on name
    /// added at the end and each switched-off one removed.
    static QStringList mergedFieldNames(const QList<QPair<bool, QString>> &flagsAndNames, const QStringList &read);
    /// The names line of a list: each name followed by a blank.
    static QString namesLine(const QStringList &names);
    /// mergedFieldNames as a names line.
    QString fieldNames(const QList<QPair<bool, QString>> &flagsAndNames, const QStringList &read = {}) const;
    QString fieldList(const QString &names) const;
    /// Index of the first point line of the probe list, or -1.
    int firstProbeLine() const;
    /// The entry path of the line \a name in the line-probe block.
    QStringList linePath(const QString &name) const;
    QString lineNotShown(const DictionaryReading &read, const QString &name) const;
    int probeLineCount() const;
    /// The probe points' entry, and its points as OpenFOAM reads them (the
    /// words of each, as written), however the list is laid out.
    QStringList probeLocationsPath() const;
    QList<QStringList> probePoints() const;
    /// Puts \a points in place of the probe list's value, a point a line.
    /// 0 done, 1 not (the value is worked out or copied: writeError() says why).
    int writeProbePoints(const QList<QStringList> &points);
    /// Calls \a visit(nameLine, name) for each block inside "functions", in file order.
    template<typename Visit>
    void walkFunctionBlocks(Visit visit) const;
    void setFieldsFromBoxes(Fields &flags, const QList<QCheckBox *> &boxes, bool withAlphaWater) const;
    /// Why \a newName cannot replace \a name (of a pressure entry when
    /// \a pressure), or an empty text.
    QString renameRefusal(const QString &name, const QString &newName, bool pressure) const;
    /// Renames the forces (or with \a pressure the pressure) entry \a name in
    /// the list and the file, unless refused; returns why, or empty (also
    /// when there is no such entry).
    QString renameEntry(const QString &name, const QString &newName, bool pressure, int *status);
    /// Renames the block line \a name of "functions" and writes the file
    /// (0 written or no such line, 1 not written).
    int renameBlock(const QString &name, const QString &newName);
    void replaceFieldList(const QString &head, const QString &text);
    void readRunParameters();
    QTreeWidgetItem *topLevel(QTreeWidget *tree, int index) const;
    QTreeWidgetItem *child(QTreeWidgetItem *item, int index) const;

    QString m_application;
    QString m_applicationNote;
    QString m_startFrom;
    QString m_stopAt;
    QString m_writeControl;
    QString m_writeFormat;
    QString m_timeFormat;
    int m_startTime = 0;
    int m_purgeWrite = 0;
    int m_writePrecision = 0;
    int m_timePrecision = 0;
    double m_endTime = 0.0;
    double m_deltaT = 0.0;
    double m_writeInterval = 0.0;
    double m_maxCo = 0.0;
    double m_maxAlphaCo = 0.0;
    double m_maxDeltaT = 0.0;
    bool m_writeCompression = false;
    bool m_runTimeModifiable = false;
    bool m_adjustTimeStep = false;
    Functions m_functions;
    /// Why cells of the line table could not be written at the last row saves.
    QStringList m_linesNotWritten;
};
