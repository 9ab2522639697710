#pragma once

#include <QString>

/// The rows of the block-mesh page, by position and name: its builder lays
/// them out in this order and blockMeshDict's check and save find them here.
namespace BlockMeshRows {

enum Top { SpaceMesh, TypeMesh, Scale, Main, Dynamic };
/// Children of Main: the domain box (m), then the first block's cell counts.
enum MainChild { Xmin, Xmax, Ymin, Ymax, Zmin, Zmax, Nx, Ny, Nz };
/// Children of Dynamic: where the second block begins (m), then its cell counts.
enum DynamicChild { SplitX, DynamicNx, DynamicNy, DynamicNz };

inline const QString spaceMesh = QStringLiteral("Space Mesh");
inline const QString typeMesh = QStringLiteral("Type Mesh");
inline const QString mainBlock = QStringLiteral("Mesh main");
inline const QString dynamicBlock = QStringLiteral("Mesh dynamic");
inline const QString splitX = QStringLiteral("X");
inline const QString boxNames[] = {QStringLiteral("Xmin"), QStringLiteral("Xmax"), QStringLiteral("Ymin"),
                                   QStringLiteral("Ymax"), QStringLiteral("Zmin"), QStringLiteral("Zmax")};
inline const QString countNames[] = {QStringLiteral("Nx"), QStringLiteral("Ny"), QStringLiteral("Nz")};

} // namespace BlockMeshRows
