#pragma once

#include <QString>

/// The rows of the wave page: the generation and the absorption branch,
/// each switched by the check box in its value cell. Generation rows are
/// found by their names (waveProperties' keys), absorption rows by position.
namespace WaveRows {

enum Top { Generation, Absorption };
enum AbsorptionChild { AbsorptionPatch, AbsorptionModel, AbsorptionPaddles };

inline const QString patch = QStringLiteral("patch");
inline const QString motionType = QStringLiteral("motionType");
/// The text of the buttons that import a list: this, then the list's key.
inline const QString loadPrefix = QStringLiteral("Load ");

} // namespace WaveRows
