#pragma once

// What a user does on the turbulence page of a flume (patches inlet, outlet,
// bottom and top; a 2D flume's front and back are empty and not shown): RAS
// and a model chosen, the internal values and the conditions of k, epsilon or
// omega, and nut picked and typed with mouse and keyboard.

#include "PanelFixture.h"

#include <QStringList>

namespace TurbulencePageUser {

/// One field's condition on one patch: the type picked, then "row=value" typed.
struct Condition {
    QString patch;
    QString field;
    QString type;
    QStringList values;
};

/// Wall functions on the bottom, inflow values at the open top, zero
/// gradient (nut: calculated) at the inlet and the outlet.
inline QList<Condition> flumeConditions(bool omega)
{
    const QString dissipation = omega ? QStringLiteral("omega") : QStringLiteral("epsilon");
    const QString wallValue = omega ? QStringLiteral("1") : QStringLiteral("1e-06");
    QList<Condition> conditions;
    for (const QString &open : {QStringLiteral("inlet"), QStringLiteral("outlet")}) {
        conditions.append({open, "k", "zeroGradient", {}});
        conditions.append({open, dissipation, "zeroGradient", {}});
        conditions.append({open, "nut", "calculated", {}});
    }
    conditions.append({"bottom", "k", "kqRWallFunction", {"value=1e-05"}});
    conditions.append({"bottom", dissipation, dissipation + "WallFunction", {"value=" + wallValue}});
    conditions.append({"bottom", "nut", "nutkWallFunction", {}});
    conditions.append({"top", "k", "inletOutlet", {"inletValue=1e-05", "value=1e-05"}});
    conditions.append({"top", dissipation, "inletOutlet", {"inletValue=" + wallValue, "value=" + wallValue}});
    conditions.append({"top", "nut", "calculated", {}});
    return conditions;
}

/// On the open turbulence page: RAS, \a model, the internal values and the
/// flume's conditions. False at the first step that could not be made.
inline bool makeRasFlume(PanelFixture &f, const QString &model)
{
    const bool omega = model.startsWith(QStringLiteral("kOmega"));
    if (!f.pickCombo(QStringLiteral("simulationType"), QStringLiteral("RAS"))
        || !f.pickCombo(QStringLiteral("RASModel"), model)
        || !f.typeValue(QStringLiteral("internalField/k"), QStringLiteral("1e-05"))
        || !f.typeValue(omega ? QStringLiteral("internalField/omega") : QStringLiteral("internalField/epsilon"),
                        omega ? QStringLiteral("1") : QStringLiteral("1e-06")))
        return false;
    for (const Condition &condition : flumeConditions(omega)) {
        const QString fieldRow = condition.patch + QLatin1Char('/') + condition.field;
        if (!f.pickCombo(fieldRow, condition.type))
            return false;
        for (const QString &value : condition.values) {
            if (!f.typeValue(fieldRow + QLatin1Char('/') + value.section(QLatin1Char('='), 0, 0),
                             value.section(QLatin1Char('='), 1)))
                return false;
        }
    }
    return true;
}

} // namespace TurbulencePageUser
