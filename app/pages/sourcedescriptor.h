#pragma once
// Turns a channel's source settings into the descriptor the video intake opens.

#include <QString>

#include <memory>

#include "channelsourcesettings.h"
#include "mediasourcedescriptor.h"

struct VcuModelRecord;

// Null for an empty address or one that is no "rtsp://" address (any letter case).
std::unique_ptr<CMediaSourceDescriptor> DescriptorForRtsp(const ChannelSourceSettings& source);
// For a catalogue row; streamName is the text of the chosen stream entry. Without a row the
// descriptor keeps its defaults.
std::unique_ptr<CMediaSourceDescriptor> DescriptorForCamera(const ChannelSourceSettings& source,
                                                            const VcuModelRecord* row, const QString& streamName);
