/*
 * Maps each name fieldNames() returns to the file class that handles it. Tests can then loop over
 * every field file and work with each through its ClassPatches base.
 */
#pragma once

// The nine field files by name, and the turbulence page (TurbulenceKit.h).

#include "FieldTestKit.h"
#include "FileAlphaWater.h"
#include "FileEpsilon.h"
#include "FileK.h"
#include "FileNut.h"
#include "FileOmega.h"
#include "FileP_rgh.h"
#include "FilePointDisplacement.h"
#include "FilePorosityIndex.h"
#include "FileU.h"
#include "TurbulenceKit.h"

#include <memory>

namespace FieldFilesKit {

inline const QStringList &fieldNames()
{
    // A function-local static, built once on first use. Its order is the order in which tests
    // visit the fields.
    static const QStringList names = {"alpha.water", "epsilon", "k", "nut", "omega", "pointDisplacement",
                                      "porosityIndex", "p_rgh", "U"};
    return names;
}

// The name is compared exactly and case-sensitively. Any name not among the nine returns nullptr,
// so callers must check the result before use.
inline std::unique_ptr<ClassPatches> makeField(const QString &name, const QString &projectDir)
{
    if (name == QLatin1String("alpha.water"))
        return std::make_unique<FileAlphaWater>(projectDir);
    if (name == QLatin1String("epsilon"))
        return std::make_unique<FileEpsilon>(projectDir);
    if (name == QLatin1String("k"))
        return std::make_unique<FileK>(projectDir);
    if (name == QLatin1String("nut"))
        return std::make_unique<FileNut>(projectDir);
    if (name == QLatin1String("omega"))
        return std::make_unique<FileOmega>(projectDir);
    if (name == QLatin1String("pointDisplacement"))
        return std::make_unique<FilePointDisplacement>(projectDir);
    if (name == QLatin1String("porosityIndex"))
        return std::make_unique<FilePorosityIndex>(projectDir);
    if (name == QLatin1String("p_rgh"))
        return std::make_unique<FileP_rgh>(projectDir);
    if (name == QLatin1String("U"))
        return std::make_unique<FileU>(projectDir);
    return nullptr;
}

} // namespace FieldFilesKit
