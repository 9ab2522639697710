#pragma once

#include <QString>
#include <QStringList>

/// Where an OpenFOAM installation finds the file of an #includeEtc
/// ("caseDicts/setConstraintTypes"): the folders its etc search looks in,
/// in its order (the user's ~/.OpenFOAM/<api> and ~/.OpenFOAM, the site's,
/// then the installation's own etc), as its environment script sets
/// WM_PROJECT_DIR, FOAM_API and WM_PROJECT_SITE. The
/// folder of a wrapper (Debian's packaged OpenFOAM) is not the installation
/// its script names, so the script is asked.
///
/// Runs the script of an installation the user confirmed (a shell, which
/// may take a moment): a worker's task. The answer is kept per folder for
/// as long as its script is unchanged. Any thread.
namespace OpenFoamEtc {

/// The folders, of those that exist, in the order they are searched; none
/// when the script of \a openFoamFolder (its etc/bashrc) cannot be run or
/// names no installation.
QStringList folders(const QString &openFoamFolder);

} // namespace OpenFoamEtc
