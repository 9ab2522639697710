#pragma once

#include <QList>
#include <QPair>
#include <QString>

/// An OpenFOAM folder for fast tests of the steps: its etc/bashrc puts its
/// own bin folder first on PATH, where each utility is a small shell script
/// of the test's choosing (one that fails, one that waits to be stopped,
/// one that writes a boundary file).
namespace StandInOpenFoam {

/// Writes \a folder/etc/bashrc and, for each (utility, script body) pair,
/// the executable \a folder/bin/<utility> ("#!/bin/sh" + body). False when a
/// file could not be written.
bool write(const QString &folder, const QList<QPair<QString, QString>> &utilities);

/// The script lines of a stand-in mesh step: a whole mesh in
/// constant/polyMesh, the boundary file of the test data and the other mesh
/// files empty but closed as OpenFOAM closes them (a mesh step is judged by
/// them when it ends). Needs setMeshEnvironment().
QString meshScript();
/// Points the variables meshScript() reads at the test data.
void setMeshEnvironment();

} // namespace StandInOpenFoam
