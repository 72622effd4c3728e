#pragma once
// The analytics' settings: switches, the camera direction of each channel, the zones of the barriers
// (check points) and the plate-model settings, as read from the configuration store.

#include <map>
#include <optional>

#include "platemodels.h"

class CSettora;

struct CAnalyticsConfig {
    // Zones are keyed by channel and zone together.
    static int zoneKey(int channel, int zone) { return channel * 1000 + zone; }

    // Back to the values in force before a load; the car-wash minimum and the passing window stay.
    void reset();
    // Reads every key, writing the default back where a key is missing and the setting is one the
    // analytics own.
    void load(CSettora& store);

    std::optional<int> cameraAngle(int channel) const;
    int zoneDirection(int key) const;
    int zoneBarrier(int key) const;

    bool carWash = false;
    int carWashMinDetections = 5;
    bool heuristicCombining = false;
    bool ignoreConfidence = false;
    int ttlBeforeCarDetectedSeconds = 5;
    bool photoElementsInUse = false;
    CPlateModels::Settings plateModels;
    int plateRulesLocation = 0;

    std::map<int, int> cameraAngles;
    std::map<int, int> zoneDirections;
    std::map<int, int> zoneBarriers;

private:
    void loadSwitches(CSettora& store);
    void loadCameras(CSettora& store);
    void loadBarriers(CSettora& store);
    void loadPlateModelSettings(CSettora& store);
};
