#pragma once

#include <string>
#include <vector>

#include "core/rcffilter.h"
#include "integralsample.h"

namespace Kesto::tools {

// The trained stages before the one being trained, evaluated by the library's own filter as the
// detector runs them: a window passes when no stage scores it below 0.
class CStageChain {
public:
    // Loads each ".rcf" file and fits it to width x height windows; false names the failing file.
    bool Load(const std::vector<std::string>& paths, int width, int height, std::string& failed);

    bool Passes(const CIntegralSample& sample) const;
    bool Empty() const { return stages_.empty(); }

private:
    std::vector<razovu::CRcfFilter> stages_;
};

}  // namespace Kesto::tools
