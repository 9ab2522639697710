#pragma once

// The fluids, gravity, dynamic-mesh and extrusion pages as the panels build
// them (FluidsPropPage, GravityPage, DynamicMeshDictPage, ExtrudeMeshPage),
// each compared with the dictionary itself, so no row starts marked.

#include "DynamicMeshDictPage.h"
#include "ExtrudeMeshPage.h"
#include "FileDynamicMeshDict.h"
#include "FileExtrudeMeshDict.h"
#include "FileG.h"
#include "FileTransportProperties.h"
#include "FluidsPropPage.h"
#include "GravityPage.h"

#include <QTreeWidget>

#include <memory>

namespace PhysicsKit {

inline std::unique_ptr<QTreeWidget> fluidsPage(const FileTransportProperties &dict)
{
    return std::unique_ptr<QTreeWidget>(FluidsPropPage().build(dict, dict));
}

inline std::unique_ptr<QTreeWidget> gravityPage(const FileG &dict)
{
    return std::unique_ptr<QTreeWidget>(GravityPage().build(dict, dict));
}

/// The diffusivity combo box offers \a patches.
inline std::unique_ptr<QTreeWidget> dynamicMeshPage(const FileDynamicMeshDict &dict, const QStringList &patches)
{
    return std::unique_ptr<QTreeWidget>(DynamicMeshDictPage().build(dict, dict, patches));
}

/// The two patch combo boxes offer \a patches.
inline std::unique_ptr<QTreeWidget> extrudePage(const FileExtrudeMeshDict &dict, const QStringList &patches)
{
    return std::unique_ptr<QTreeWidget>(ExtrudeMeshPage().build(dict, dict, patches));
}

} // namespace PhysicsKit
