#pragma once

#include "ClassPatches.h"

#include <QList>

/// 0.orig/pointDisplacement: the mesh motion of a dynamic flume, whose wave
/// maker moves the inlet.
class FilePointDisplacement : public ClassPatches
{
    Q_OBJECT

public:
    explicit FilePointDisplacement(const QString &projectDir, QObject *parent = nullptr);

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

    const QString flap = QStringLiteral("flap");
    const QString piston = QStringLiteral("piston");
    const QString solitary = QStringLiteral("solitary");

private:
    const QStringList lstMotionTypes = {flap, piston, solitary};
};
