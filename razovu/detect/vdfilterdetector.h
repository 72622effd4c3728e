#pragma once
// Tests every region-of-interest candidate with boosted cascades: six one-row stages on a 48 x 18
// copy of the candidate and, when two-row plates are sought, three two-row stages on 48 x 24
// copies of its two-row hypotheses.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/lprengines.h"
#include "core/lprloggable.h"
#include "core/modelstorage.h"
#include "core/rcffilestorage.h"
#include "core/rcffilter.h"

namespace Kesto::razovu::math {

class CVDFilterDetector : public ILprDetector, public CLprLoggable {
public:
    static constexpr int kWindowWidth = 48;
    static constexpr int kOneRowHeight = 18;
    static constexpr int kTwoRowHeight = 24;
    static constexpr std::array<std::string_view, 6> kOneRowStageNames = {"cas0n.rcf", "cas1n.rcf", "cas2n.rcf",
                                                                         "cas3n.rcf", "cas4n.rcf", "cas5n.rcf"};
    static constexpr std::array<std::string_view, 3> kTwoRowStageNames = {"cas2ln0.rcf", "cas2ln1.rcf",
                                                                         "cas2ln2.rcf"};

    // Loads the stages by name from `models` (the built-in table unless told otherwise).
    CVDFilterDetector(CLprLogSink* sink, CHtmlReport* report, bool doSquare,
                      std::span<const StorageEntry> models = RcfFileStorage());

    // 0x80002002 when any stage holds no features; otherwise appends one result per accepted
    // candidate (or up to two two-row results) and returns 0.
    LprResult ScanImage(const CLprZoneSettings& zone, const CLprImage& frame,
                        const std::vector<CLprRoiCandidate>& candidates, CLprResultList& results) override;

    // Cascade score of one rect of the frame: 0 or more accepted, below 0 rejected; -1 when the
    // rect cannot be cut or resized.
    float GetRectWeight(const CLprRect& rect, const CLprImage& frame, bool twoRows);

private:
    void LoadStage(CRcfFilter& stage, std::string_view name, int height, std::span<const StorageEntry> models);
    bool AllStagesLoaded() const;
    void TestCandidate(const CLprRoiCandidate& candidate, const CLprZoneSettings& zone, const CLprImage& frame,
                       CLprResultList& results);
    // Two-row score of one hypothesis; -1 when it is absent.
    float TestSquarePart(const CLprRect& part, const CLprImage& frame, const char* side);

    std::array<CRcfFilter, kOneRowStageNames.size()> oneRowStages_;
    std::array<CRcfFilter, kTwoRowStageNames.size()> twoRowStages_;
    bool doSquare_;
    // Inclusive integral image of the picture under test, then one zero cell.
    std::vector<int32_t> integral_;
};

}  // namespace Kesto::razovu::math
