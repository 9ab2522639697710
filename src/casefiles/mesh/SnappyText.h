#pragma once

// Text helpers shared by the two source files of FileSnappyHexMeshDict (the
// dictionary text, and its three pages). Internal to that class.

#include "MyFile.h"
#include "SharedConstants.h"

#include <QString>

namespace SnappyText {

inline const QString BraceClose = QStringLiteral("}");
inline const QString BracketClose = QStringLiteral(")");

inline QString valueLine(const QString &indent, const QString &key, const QString &value)
{
    return indent + key + Separator.blank + value + EndLine;
}

inline QString valueLine(const QString &indent, const QString &key, int value)
{
    return valueLine(indent, key, QString::number(value));
}

inline QString valueLine(const QString &indent, const QString &key, double value)
{
    return valueLine(indent, key, MyFile::numberText(value));
}

// The toolbox reads a region's "levels" as a list of (distance level) pairs:
// a single pair without the outer brackets stops snappyHexMesh.
inline QString regionLevels(const QString &distance, const QString &level)
{
    return QStringLiteral("((") + distance + Separator.blank + level + QStringLiteral("))");
}

} // namespace SnappyText
