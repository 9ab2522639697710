#include "StillWater.h"

#include "FileBlockMeshDict.h"
#include "FileSetFieldsDict.h"
#include "FileWaveProperties.h"

namespace {

// The domain's floor: the wave maker's patch reaches down to it.
double domainFloor(const QString &caseFolder)
{
    FileBlockMeshDict blocks(caseFolder);
    if (blocks.load() == 1)
        return 0.0;
    const VerticesStruct box = blocks.Vertices();
    return box.zMax > box.zMin ? box.zMin : 0.0;
}

} // namespace

std::optional<StillWater> StillWater::of(const QString &caseFolder)
{
    FileWaveProperties waves(caseFolder);
    if (waves.load() == 0) {
        const WaveGeneration generation = waves.waveGeneration();
        // Without it OpenFOAM takes the depth from the water setFields gave the paddle.
        if (generation.waterDepthSet && generation.waterDepth > 0)
            return StillWater{domainFloor(caseFolder) + generation.waterDepth, Source::WaveProperties};
    }
    FileSetFieldsDict fields(caseFolder);
    if (fields.load() == 0) {
        const BoxToCell box = fields.regions().box;
        if (!box.name.isEmpty() && box.setsAlphaWater && box.alphaWater > 0 && box.z1 > box.z0)
            return StillWater{box.z1, Source::SetFields};
    }
    return std::nullopt;
}
