#include "stagechain.h"

#include <fstream>
#include <iterator>

namespace Kesto::tools {

bool CStageChain::Load(const std::vector<std::string>& paths, int width, int height, std::string& failed)
{
    stages_.clear();
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        razovu::CRcfFilter stage;
        if (!in.is_open() || !stage.LoadFromBlob(bytes) || !stage.SetWindowSize(width, width, width * height)) {
            failed = path;
            stages_.clear();
            return false;
        }
        stages_.push_back(std::move(stage));
    }
    return true;
}

bool CStageChain::Passes(const CIntegralSample& sample) const
{
    for (const razovu::CRcfFilter& stage : stages_) {
        if (stage.GetWeight(sample.Cells()) < 0.0f)
            return false;
    }
    return true;
}

}  // namespace Kesto::tools
