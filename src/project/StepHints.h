#pragma once

#include <QString>

/// What to do after a failed step, for the failures whose cause we know: the
/// one line shown under the toolbox's own text.
namespace StepHints {

/// The hint for the failure text \a failure (standard error of a step, or its
/// own reason); empty when no known failure matches.
QString hintFor(const QString &failure);

} // namespace StepHints
