#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/htmlreport.h"
#include "core/lprengines.h"
#include "core/lprframeprocessor.h"
#include "core/lprglobalsettings.h"
#include "core/lprloggable.h"
#include "core/rcffilter.h"

namespace Kesto::razovu {

namespace service {
class CLprPrivateFactory;
}

// The engines one processor owns; any of them may be missing.
struct CLprEngines {
    std::unique_ptr<ILprAutoRoi> autoRoi;
    std::unique_ptr<ILprDetector> detector;
    std::unique_ptr<ILprPreparator> preparator;
    std::unique_ptr<ILprRecognizer> recognizer;
    std::unique_ptr<ILprSemantics> semantics;
    std::unique_ptr<ILprColorDetector> colorDetector;
    std::unique_ptr<ILprCountryDetector> countryDetector;

    // Asks the factory for every engine, in the order the engines expect to be made.
    static CLprEngines FromFactory(service::CLprPrivateFactory& factory);
};

// The switches of "global.conf" that steer the frame loop.
struct CLprFrameSwitches {
    bool saveDebug = false;
    bool doColor = true;
    bool doRecognition = true;
    bool doCountry = true;
    bool useFilter = true;
    bool saveImageInput = false;
    bool saveImageOutput = false;
    bool doKillXx = false;
    std::string saveImagesPath;

    static CLprFrameSwitches FromSettings(const CLprGlobalSettings& settings);
};

// Runs, zone by zone, the region-of-interest stage and the detector, then, plate by plate,
// preparation, the plate-shape check, size and position checks, reading, country and colour
// detection and the result filter. Everything happens inside ProcessFrame on the calling thread.
class CLprSyncFrameProcessor : public ILprFrameProcessor, public CLprLoggable {
public:
    static constexpr int32_t kMinImageWidth = 131;
    static constexpr int32_t kMinImageHeight = 27;

    CLprSyncFrameProcessor(service::CLprPrivateFactory& factory, CLprLogSink* sink);
    // An empty plate filter (the default) leaves the plate-shape check out.
    CLprSyncFrameProcessor(CLprLogSink* sink, std::unique_ptr<CHtmlReport> report, CLprEngines engines, int location,
                           CLprFrameSwitches switches, CRcfFilter plateFilter = CRcfFilter());
    ~CLprSyncFrameProcessor() override;

    LprResult ProcessFrame(CLprResultList* results, bool detectOnly, const std::vector<CLprZoneSettings>* zones,
                           uint64_t frameTimestampMs, const CLprImage* picture) override;
    void ReleaseResults(CLprResultList* results) override;

private:
    enum class PlateVerdict { kKeep, kDrop, kRemove, kStop };

    LprResult DoProcessFrame(CLprResultList& results, bool detectOnly, const std::vector<CLprZoneSettings>* zones,
                             uint64_t frameTimestampMs, const CLprImage* picture);
    LprResult ProcessZones(CLprResultList& results, std::vector<CLprZoneSettings> zones, uint64_t frameTimestampMs,
                           const CLprImage& picture);
    LprResult ProcessZone(CLprResultList& results, const CLprZoneSettings& zone, uint64_t frameTimestampMs,
                          const CLprImage& picture);
    void ProcessPlates(CLprResultList& results, CLprResultList::iterator first, bool detectOnly,
                       uint64_t frameTimestampMs, const CLprImage& picture, LprResult& result);
    PlateVerdict ProcessPlate(CLprPlateResult& plate, int n, uint64_t frameTimestampMs, const CLprImage& picture,
                              LprResult& result);
    PlateVerdict CheckPreparedPlate(const CLprPlateResult& plate, int n, const CLprImage& picture);
    void LoadPlateFilter();
    void FitPlateFilter();
    bool LooksLikePlate(const CLprPlateResult& plate);
    PlateVerdict ReadPlate(CLprPlateResult& plate, const CLprImage& picture, LprResult& result);

    bool ValidateImage(const CLprImage& picture);
    bool ValidateSettings(CLprZoneSettings& zone, const CLprImage& picture);
    void LogProcessedPlate(const CLprPlateResult& plate, int n);
    void LogRejectedCut(const CLprPlateResult& plate, int n, const char* reason);
    bool IsResultBad(const CLprPlateResult& plate, int n);
    void SaveInputImage(uint64_t frameTimestampMs, const CLprImage& picture);
    void SaveRegionImages(const std::vector<CLprRect>& regions, uint64_t frameTimestampMs, const CLprImage& picture);
    void SaveResultImage(const CLprPlateResult& plate, uint64_t frameTimestampMs, int n);

    std::unique_ptr<CHtmlReport> report_;
    CLprEngines engines_;
    int location_;
    CLprFrameSwitches switches_;
    // Plate/non-plate filter, scored on a 100 x 22 copy of each prepared one-row plate.
    CRcfFilter plateFilter_;
    std::vector<int32_t> plateIntegral_;
};

}  // namespace Kesto::razovu
