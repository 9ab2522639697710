#pragma once

#include "ClassPatches.h"

#include <QList>

#include <optional>

/// The wave a moving paddle makes, as the wave page sets it. A value left
/// unset keeps the wave maker's own setting.
struct PaddleWave
{
    std::optional<double> waveHeight;
    std::optional<double> wavePeriod;
    std::optional<double> initialDepth;
    std::optional<double> rampTime;

    bool operator==(const PaddleWave &other) const
    {
        return waveHeight == other.waveHeight && wavePeriod == other.wavePeriod
               && initialDepth == other.initialDepth && rampTime == other.rampTime;
    }
};

/// 0.orig/pointDisplacement: the mesh motion of a dynamic flume, whose wave
/// maker moves the inlet.
class FilePointDisplacement : public ClassPatches
{
    Q_OBJECT

public:
    explicit FilePointDisplacement(const QString &projectDir, QObject *parent = nullptr);
    /// The field's copy in \a folder of the project ("0", which setFields
    /// makes from 0.orig) rather than in 0.orig.
    FilePointDisplacement(const QString &projectDir, const QString &folder, QObject *parent = nullptr);

    /// Header and content back to the defaults, without records. Returns 1.
    int setInit();
    /// "flap", "piston", "solitary": the wave maker's motionType choices.
    QStringList motionTypes() const;
    /// Both rows on for waveMaker; the motionType row's combo box follows.
    void setStyle(const QString &patchName, QTreeWidgetItem *valueRow, QTreeWidgetItem *motionTypeRow,
                  QString type) const;
    /// The wave maker's vector; empty for any other condition.
    QList<double> get_Patches_Data_Value(const QString &patchName) const;
    /// The wave maker's motion type; empty for any other condition or a wave maker without a vector.
    QString get_Patches_Data_MotionType(const QString &patchName) const;

    /// Every wave maker of the field makes \a wave in what is written from
    /// now on: each value set replaces that setting's line of a waveMaker
    /// entry (appended to an entry that lacks it), the entry's other lines
    /// kept as they are. Memory only; the lines already read stay.
    void setPaddleWave(const PaddleWave &wave);
    /// setPaddleWave, then, unless \a wave sets nothing, every waveMaker entry
    /// of the file's lines (read first when the file exists) is rewritten
    /// with it, and the file, when it exists and changed, is written
    /// (\a written then true). 0 nothing to write, or written; 1 not written
    /// (writeError() says why).
    int followWave(const PaddleWave &wave, bool *written = nullptr);
    PaddleWave paddleWave() const;
    /// The patch of the first wave maker in the file, empty when none.
    QString waveMakerPatch() const;
    /// The wave the wave maker of \a patch makes, as OpenFOAM reads its
    /// entry in the lines: each setting that is one plain number; the others
    /// (missing, a $reference, a list) left unset.
    PaddleWave wavePaddledOn(const QString &patch) const;

    const QString flap = QStringLiteral("flap");
    const QString piston = QStringLiteral("piston");
    const QString solitary = QStringLiteral("solitary");

protected:
    QStringList waveMakerLinesOf(const DataPatches &record) const override;

private:
    PaddleWave m_wave;
    const QStringList lstMotionTypes = {flap, piston, solitary};
};
