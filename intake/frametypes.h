#pragma once
// Frame types the capture units deliver and the decoder codes they map to.

namespace Kesto::intake {

inline constexpr int kFrameTypeUnknown = 0;
inline constexpr int kFrameTypeH264Key = 1;
inline constexpr int kFrameTypeH264 = 3;
inline constexpr int kFrameTypeMjpeg = 0x11;
inline constexpr int kFrameTypeHevc = 0x13;
inline constexpr int kFrameTypePicture = 0x28;

inline constexpr int kCodecH264 = 14;
inline constexpr int kCodecMjpeg = 17;
inline constexpr int kCodecHevc = 38;
// Frames that are finished pictures and need no decoder.
inline constexpr int kCodecPicture = 40;
inline constexpr int kNoCodec = -1;

// Service frames of a unit (0x1000 to 0x1004) carry no picture and are ignored altogether.
constexpr bool IsServiceFrameType(int frameType) { return frameType >= 0x1000 && frameType <= 0x1004; }

constexpr int CodecForFrameType(int frameType)
{
    switch (frameType) {
    case 0x11:
    case 0x12:
        return kCodecMjpeg;
    case 0x13:
        return kCodecHevc;
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
    case 0x20:
        return kCodecH264;
    case kFrameTypePicture:
        return kCodecPicture;
    default:
        return kNoCodec;
    }
}

}  // namespace Kesto::intake
