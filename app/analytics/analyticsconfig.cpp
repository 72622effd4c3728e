/*
 * Fills the analytics' settings from the configuration store inside one StartUpdate/FinishUpdate
 * pair. It reads on/off switches, the facing of each of the two cameras, the entry and exit zones
 * of the two barriers, and the plate-model settings. Keys of other pages are only read when
 * present. The analytics' own plate-model keys are written back with the value in force, and the
 * keys of a disabled plate-model feature are removed. Camera facings are cleared once any barrier
 * zone is recorded or photo elements are in use, so direction comes either from zones or from
 * camera angles. The lookups answer 0, or nothing, for unknown channels and zones.
 */
#include "analyticsconfig.h"

#include <algorithm>
#include <tuple>

#include "settora.h"
#include "settoradefault.h"

namespace {

constexpr int kCameraCount = 2;
constexpr int kBarrierCount = 2;
// Marks an absent key; it is also the default given to readIfPresent, so an absent key and a
// stored -1 read alike.
constexpr int kNotSet = -1;
// Values of the AnalyticsCamera keys; any other value leaves that camera without a direction.
constexpr int kCameraFacingIn = 1;
constexpr int kCameraFacingOut = 2;
constexpr int kEntryZoneDirection = 1;
constexpr int kExitZoneDirection = 2;

// A setting of another page: read when present, never entered into the store.
template <typename T>
T readIfPresent(CSettora& store, const QString& key, T defaultValue)
{
    T value = defaultValue;
    if (store.KeyExists(key))
        store.GetValue(key, &value, defaultValue);
    return value;
}

// A setting that is always written with the value in force.
template <typename T>
T readAndWrite(CSettora& store, const QString& key, T defaultValue)
{
    T value = defaultValue;
    store.GetValue(key, &value, defaultValue);
    // Writing back even an unchanged value keeps every such key in the file, so a missing key ends
    // up stored with its default.
    store.SetValue(key, value);
    return value;
}

// Fills %1 with the number, e.g. numbered("Barrier%1InZoneIndex", 2) gives "Barrier2InZoneIndex".
QString numbered(const char* pattern, int number) { return QString::fromLatin1(pattern).arg(number); }

}  // namespace

// The maps must be cleared because the load only adds entries; a second load without reset would
// keep zones and angles that are no longer configured.
void CAnalyticsConfig::reset()
{
    carWash = false;
    heuristicCombining = false;
    ignoreConfidence = false;
    photoElementsInUse = false;
    plateModels = {false, 0, false, 0, 0, 0};
    plateRulesLocation = 0;
    cameraAngles.clear();
    zoneDirections.clear();
    zoneBarriers.clear();
}

void CAnalyticsConfig::load(CSettora& store)
{
    // Every read and write of the load sits between StartUpdate and FinishUpdate, so the two must
    // stay paired; a return added between them would leave the update open.
    store.StartUpdate();
    loadSwitches(store);
    loadCameras(store);
    loadBarriers(store);
    // Direction by camera angle applies only where no barrier zones are set.
    if (!zoneDirections.empty() || photoElementsInUse)
        cameraAngles.clear();
    loadPlateModelSettings(store);
    store.FinishUpdate();
}

void CAnalyticsConfig::loadSwitches(CSettora& store)
{
    carWash = ReadSettingWritingDefault(store, "Analytics_Avtomoyka_ON", false);
    // Older files spelled this key with a trailing blank; the store trims keys, so both read alike.
    // Below one a car at the wash would only ever be updated, never reported as detected.
    carWashMinDetections =
        std::max(1, ReadSettingWritingDefault(store, "Analytics_Avtomoyka_Min_Detection_Count", carWashMinDetections));
    heuristicCombining = ReadSettingWritingDefault(store, "AnalyticsHeuristicCombining", false);
    // Kept in the settings file for the settings pages; nothing here depends on them.
    ReadSettingWritingDefault(store, "AnalyticIgnoreRuRegion", false);
    ReadSettingWritingDefault(store, "AnalyticIgnoreOneCharDistance", false);
    ReadSettingWritingDefault(store, "AnalyticDatabasePlateDistance", 2);
    // The member's current value (5 unless changed) is the default, and reset does not touch it,
    // so a missing key keeps whatever was in force before the load.
    ttlBeforeCarDetectedSeconds = ReadSettingWritingDefault(store, "TTLBeforeCarDetected", ttlBeforeCarDetectedSeconds);
    ignoreConfidence = ReadSettingWritingDefault(store, "AnalyticIgnoreConfidence", false);
}

void CAnalyticsConfig::loadCameras(CSettora& store)
{
    for (int camera = 1; camera <= kCameraCount; ++camera) {
        // Camera numbers 1 and 2 become keys 0 and 1 of cameraAngles, the channel indexes
        // cameraAngle is asked with; facing in gives 0 degrees, facing out gives 180.
        const int facing = readIfPresent(store, numbered("AnalyticsCamera%1", camera), kNotSet);
        if (facing == kCameraFacingIn)
            cameraAngles[camera - 1] = 0;
        else if (facing == kCameraFacingOut)
            cameraAngles[camera - 1] = 180;
    }
}

void CAnalyticsConfig::loadBarriers(CSettora& store)
{
    for (int barrier = 1; barrier <= kBarrierCount; ++barrier) {
        const int inChannel = readIfPresent(store, numbered("Barrier%1InZoneChannel", barrier), kNotSet);
        const int inIndex = readIfPresent(store, numbered("Barrier%1InZoneIndex", barrier), kNotSet);
        const int outChannel = readIfPresent(store, numbered("Barrier%1OutZoneChannel", barrier), kNotSet);
        const int outIndex = readIfPresent(store, numbered("Barrier%1OutZoneIndex", barrier), kNotSet);
        const bool byPhotoElements = readIfPresent(store, numbered("Barrier%1DetectThoroughfareByPhotoEl", barrier), false);
        // A zone needs both its channel and its index; either one alone is ignored.
        const bool hasEntry = inChannel != kNotSet && inIndex != kNotSet;
        const bool hasExit = outChannel != kNotSet && outIndex != kNotSet;
        // Entry and exit go through the same steps, e.g. channel 1 zone 3 gives key 1003. A zone
        // used by both barriers keeps the later barrier, and a zone set as both entry and exit
        // ends as exit.
        for (const auto& [present, key, direction] :
             {std::tuple{hasEntry, zoneKey(inChannel, inIndex), kEntryZoneDirection},
              std::tuple{hasExit, zoneKey(outChannel, outIndex), kExitZoneDirection}}) {
            if (!present)
                continue;
            zoneDirections[key] = direction;
            zoneBarriers[key] = barrier;
            // Raised only by a barrier that has at least one zone and photo detection on; photo
            // detection without a zone leaves it unchanged.
            photoElementsInUse = photoElementsInUse || byPhotoElements;
        }
    }
}

void CAnalyticsConfig::loadPlateModelSettings(CSettora& store)
{
    const QString collectKey = "Analytic.ModelsCollectBeforeUseCount";
    const QString percentKey = "Analytic.ModelsMinStatisticConfidencePercent";
    const QString keepKey = "Analytic.ModelsMincountModelsForRemove";
    const QString distanceKey = "Analytic.ModelsMaxDistanceForProcessNumber";
    plateModels.useSelfLearning = readAndWrite(store, "Analytic.ModelsUseSelfLearning", true);
    if (plateModels.useSelfLearning) {
        plateModels.collectBeforeUseCount = readAndWrite(store, collectKey, 50);
        plateModels.minStatisticPercent = readAndWrite(store, percentKey, 10);
        plateModels.minCountForKeep = readAndWrite(store, keepKey, 5);
    } else {
        // With self-learning off the three keys are removed and the struct keeps the values set by
        // reset.
        for (const QString& key : {collectKey, percentKey, keepKey})
            store.RemoveKey(key);
    }
    plateModels.useStaticModels = readAndWrite(store, "Analytic.ModelsUseStaticModels", true);
    // Read and written back before the static-model check, so when static models are off this key
    // is written and then removed just below.
    plateModels.maxDistance = readAndWrite(store, distanceKey, 1);
    if (plateModels.useStaticModels)
        plateRulesLocation = readIfPresent(store, "DOD3_lpr_location", 0);
    else
        store.RemoveKey(distanceKey);
}

// Channels without a facing, including every channel once zones are set, answer nothing.
std::optional<int> CAnalyticsConfig::cameraAngle(int channel) const
{
    const auto found = cameraAngles.find(channel);
    return found == cameraAngles.end() ? std::nullopt : std::optional<int>(found->second);
}

int CAnalyticsConfig::zoneDirection(int key) const
{
    const auto found = zoneDirections.find(key);
    return found == zoneDirections.end() ? 0 : found->second;
}

// Barriers are numbered from 1, so 0 never names a barrier.
int CAnalyticsConfig::zoneBarrier(int key) const
{
    const auto found = zoneBarriers.find(key);
    return found == zoneBarriers.end() ? 0 : found->second;
}
