#pragma once

#include "SharedConstants.h"

#include <QBrush>
#include <QString>
#include <QVariant>

// The editors' foreground colour as one letter, so a test can compare a whole
// row or table as text: G green, R red, W white, ? another brush, - none set.
inline QString colourLetter(const QVariant &foreground)
{
    if (foreground.userType() != QMetaType::QBrush)
        return QStringLiteral("-");
    const QBrush brush = foreground.value<QBrush>();
    if (brush == Colors.green)
        return QStringLiteral("G");
    if (brush == Colors.red)
        return QStringLiteral("R");
    if (brush == Colors.white)
        return QStringLiteral("W");
    return QStringLiteral("?");
}
