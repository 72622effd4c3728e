#pragma once
// One video channel as the main window keeps it: the player port delivering its frames, its video
// tile and frame store, and its recognition zones converted to pixels of the current frame size.

#include <QVector>

#include <memory>
#include <vector>

#include "core/lprzonesettings.h"

struct CChannelZone;
class CMediaSourceDescriptor;
class CRenderVideoOutput;
class CVideoRenderData;

class CChannelContext {
public:
    CChannelContext();
    // Deletes the page zones and the descriptor; the tile and the frame store belong to the renderer.
    ~CChannelContext();
    CChannelContext(const CChannelContext&) = delete;
    CChannelContext& operator=(const CChannelContext&) = delete;

    // Whether the recognition zones must be rebuilt before a frame of this size is pushed.
    bool zonesNeedRebuild(int width, int height) const;
    // Rebuilds the recognition zones from the page zones for a width x height frame (channel is
    // not used). An empty zone set counts as built too, so it is not fetched again on every frame.
    void scaleZonesToFrame(int channel, int width, int height);

    int playerPortId = -1;
    CRenderVideoOutput* videoOutput = nullptr;
    CVideoRenderData* renderData = nullptr;
    // Copies of the channel page's enabled zones, owned.
    QVector<CChannelZone*> pageZones;
    std::vector<Kesto::razovu::CLprZoneSettings> recognitionZones;
    bool zonesChanged = true;
    // A descriptor of the context's own (a file chosen to play, the offline test's video).
    std::unique_ptr<CMediaSourceDescriptor> mediaSource;
    int frameWidth = 0;
    int frameHeight = 0;
};

// A fraction of a frame side in pixels: rounded up, then kept inside 0 .. size - 1.
int ScaleFractionToPixels(double fraction, int size);
// The recognition zone of one page zone for a width x height frame.
Kesto::razovu::CLprZoneSettings MakeRecognitionZone(const CChannelZone& zone, int width, int height);
// The offline test run's one zone: the whole frame.
Kesto::razovu::CLprZoneSettings MakeWholeFrameZone(int width, int height);
