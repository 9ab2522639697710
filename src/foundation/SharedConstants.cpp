/*
 * Builds the one SharedConstants object on the first call and returns it.
 */
#include "SharedConstants.h"

const SharedConstants &sharedConstants()
{
    static const SharedConstants constants{};
    return constants;
}
