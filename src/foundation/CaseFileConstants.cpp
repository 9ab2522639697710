/*
 * Built once, on the first call, as a function-local static.
 */
#include "CaseFileConstants.h"

const CaseFileConstants &caseFileConstants()
{
    static const CaseFileConstants constants{};
    return constants;
}
