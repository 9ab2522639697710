#pragma once

#include <QString>

/// A project stays in its folder: a path of it that a link takes elsewhere
/// is not the project's to empty or remove things from.
namespace OutsideLinks {

/// Where \a path really lies when a link (of it or of a folder above it)
/// takes it out of \a projectFolder; empty when it lies inside, or does not
/// exist.
QString target(const QString &projectFolder, const QString &path);

} // namespace OutsideLinks
