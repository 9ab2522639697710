#pragma once

// Small text helpers shared by the source files of FileControlDict. Internal to
// that class: not included by anything else.

#include "NumberText.h"

#include <QString>

namespace ControlDictText {

inline const QString Blanks4 = QStringLiteral("    ");
inline const QString Blanks8 = QStringLiteral("        ");
inline const QString Blanks12 = QStringLiteral("            ");
inline const QString Blanks16 = QStringLiteral("                ");
inline const QString NewLine = QStringLiteral("\n");

// The number in text, 0 when it is not one.
using NumberText::toDouble;

// The integer in text, 0 when it is not one.
inline int toInt(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace ControlDictText
