#pragma once

#include "ClassFile.h"

#include <QString>
#include <QStringList>

class FilePointDisplacement;
class EntryValues;
class QTreeWidget;
class QTreeWidgetItem;

/// The generation block of waveProperties: the wave-maker patch and its wave.
struct WaveGeneration
{
    QString patch;
    QString alpha;
    QString waveModel;
    int nPaddle = 0;
    double waveHeight = 0;
    double waveAngle = 0;
    double rampTime = 0;
    double wavePeriod = 0;
    double uMean = 0;
    double waveLength = 0;
    QStringList Bjs;
    QStringList Ejs;
    QStringList wavePeriods;
    QStringList waveHeights;
    QStringList wavePhases;
    QStringList waveDirs;
    double waterDepth = 0;
    bool active = false;
    bool activeAbsorption = false;
    bool waterDepthSet = false;
};

/// The absorption block of waveProperties: the absorbing patch and its model.
struct WaveAbsorption
{
    bool active = false;
    QString patch;
    QString alpha;
    QString waveModel;
    int nPaddle = 0;
};

/// constant/waveProperties: one wave-generation block and one absorption
/// block, each named after its patch; plus the import of the long lists of
/// the stream-function and irregular theories from ".dat" files.
class FileWaveProperties : public ClassFile
{
    Q_OBJECT

public:
    explicit FileWaveProperties(const QString &projectFolder, QObject *parent = nullptr);

    const struct Keys {
        QString alpha = QStringLiteral("alpha");
        QString waveModel = QStringLiteral("waveModel");
        QString nPaddle = QStringLiteral("nPaddle");
        QString waveHeight = QStringLiteral("waveHeight");
        QString waveAngle = QStringLiteral("waveAngle");
        QString rampTime = QStringLiteral("rampTime");
        QString activeAbsorption = QStringLiteral("activeAbsorption");
        QString wavePeriod = QStringLiteral("wavePeriod");
        QString restart = QStringLiteral("restart");
        QString waterDepth = QStringLiteral("waterDepth");
        QString waveGeneration = QStringLiteral("waveGeneration");
        QString waveAbsorption = QStringLiteral("waveAbsorption");
        QString wavePeriods = QStringLiteral("wavePeriods");
        QString waveHeights = QStringLiteral("waveHeights");
        QString wavePhases = QStringLiteral("wavePhases");
        QString waveDirs = QStringLiteral("waveDirs");
        QString Bjs = QStringLiteral("Bjs");
        QString Ejs = QStringLiteral("Ejs");
        QString uMean = QStringLiteral("uMean");
        QString waveLength = QStringLiteral("waveLength");
    } keys;
    const QString modelStokesI = QStringLiteral("StokesI");
    const QString modelStokesII = QStringLiteral("StokesII");
    const QString modelStokesV = QStringLiteral("StokesV");
    const QString modelCnoidal = QStringLiteral("cnoidal");
    const QString modelBoussinesq = QStringLiteral("Boussinesq");
    const QString modelGrimshaw = QStringLiteral("Grimshaw");
    const QString modelMcCowan = QStringLiteral("McCowan");
    const QString modelStreamFunction = QStringLiteral("streamFunction");
    const QString modelIrregular = QStringLiteral("irregularMultiDirectional");
    const QString modelShallowWaterAbsorption = QStringLiteral("shallowWaterAbsorption");
    const QStringList generationModels = {modelStokesI, modelStokesII, modelStokesV, modelCnoidal, modelBoussinesq,
                                          modelGrimshaw, modelMcCowan, modelStreamFunction, modelIrregular};
    const QStringList absorptionModels = {modelShallowWaterAbsorption};

    int setInit();
    WaveGeneration waveGeneration() const;
    WaveAbsorption waveAbsorption() const;
    /// While no generation block was read, the wave a moving paddle makes
    /// is set in \a paddle's wave maker (a received piston or flap case):
    /// the generation record takes that patch and the height, period, ramp
    /// and depth the wave maker holds, so the page shows the case's wave and
    /// not this application's. The generation stays off; nothing is written.
    void takePaddleWave(const FilePointDisplacement &paddle);
    void setActiveWaveGeneration(bool active);
    void setActiveWaveAbsorption(bool active);

    int load() override;
    int save_BoundaryCondition(QTreeWidget *tree);
    void save_WaveGeneration(QTreeWidgetItem *branch);
    void save_WaveAbsorption(QTreeWidgetItem *branch);
    bool checkValues(QTreeWidget *tree);

    // Each import takes the chosen ".dat" file (empty when the user cancelled)
    // and returns true when nothing was imported; the list is then unchanged
    // and importError says why. A file is imported only whole and only when
    // every value is a number; the irregular lists as WaveList reads them.
    bool setVectorWavePeriods(const QString &datPath);
    bool setVectorWaveHeights(const QString &datPath);
    bool setVectorWavePhases(const QString &datPath);
    bool setVectorWaveDirs(const QString &datPath);
    bool setVectorBjs(const QString &datPath);
    bool setVectorEjs(const QString &datPath);
    /// Why the last import took nothing: the line and the reason, or what
    /// kept the file from being read; empty after a cancelled or good one.
    QString importError() const { return m_importError; }

    QString createString_FileDefault() const override;
    QString createString_WaveGeneration() const;
    QString createString_WaveAbsorption() const;

private:
    struct BlockRange {
        int name = -1;
        int close = -1;
        bool isValid() const { return name >= 0; }
    };

    QString entryLine(const QString &key, const QString &value) const;
    QString createString_WaveGeneration_WaveHeight() const;
    QString createString_WaveGeneration_WavePeriod() const;
    QString createString_WaveGeneration_WaterDepth() const;
    QString createString_WaveGeneration_StreamFunctions() const;
    QString createString_WaveGeneration_Irregular() const;

    QList<BlockRange> topLevelBlocks() const;
    /// The first top-level block whose waveModel is one of \a models: the
    /// patch whose wave condition reads it; empty when none.
    QString blockOf(const EntryValues &read, const QStringList &models) const;
    /// The lines of the top-level block \a name; none when it is not over
    /// lines of its own or given twice.
    BlockRange rangeOf(const QString &name) const;
    BlockRange generationBlock() const;
    BlockRange absorptionBlock() const;
    WaveGeneration load_WaveGeneration(const EntryValues &values, const QString &name, const BlockRange &block) const;
    WaveAbsorption load_WaveAbsorption(const EntryValues &values, const QString &name) const;
    QStringList getValueVector_Irre(const QStringList &lines, const QString &key, int start,
                                    const QString &stop) const;
    QStringList getValueVector_StreamFunction(const QStringList &lines, const QString &key, int start,
                                              const QString &stop) const;
    /// Every line of a ".dat" file; \a error says why when it cannot be read.
    static QStringList datLines(const QString &datPath, QString &error);
    QStringList loadFileDat_Irre(const QString &datPath, const QString &key, bool &error);
    QStringList loadFileDat_StreamFunctions(const QString &datPath, bool &error);
    bool importIrregular(const QString &datPath, const QString &key, QStringList &list);
    bool importStreamFunction(const QString &datPath, QStringList &list);

    void insertGenerationBlock();
    void insertAbsorptionBlock();
    void deleteBlock(const BlockRange &block);
    void renameBlock(const BlockRange &block, QTreeWidgetItem *patchRow);
    void removeBlockEntry(const QString &key, int blockName);
    void insertBeforeClose(int blockName, const QString &text);
    /// Writes the period, height and angle rows into the generation block; a
    /// key the block lacks is added when the model changed or its row was edited.
    void saveGenerationWaveEntries(QTreeWidget *tree, const QString &name, bool modelKept);
    void saveGenerationWaterDepth(QTreeWidget *tree, const QString &name);
    bool checkGeneration(QTreeWidget *tree, QTreeWidgetItem *item);
    bool checkAbsorption(QTreeWidget *tree, QTreeWidgetItem *item);

    WaveGeneration generation;
    WaveAbsorption absorption;
    QString m_importError;
    /// An irregular list was imported since the file was read or saved: a
    /// save writes the lists again; otherwise those of the file stay as they are.
    bool m_irregularListsImported = false;
};
