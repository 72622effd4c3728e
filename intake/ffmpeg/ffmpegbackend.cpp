#include "ffmpegbackend.h"

#include "ffmpegcaptureunit.h"
#include "ffmpegdecoder.h"
#include "ffmpeglog.h"
#include "iintakebackend.h"
#include "mediasourcedescriptor.h"

namespace {

// Source types whose address is an RTSP or HTTP URL that FFmpeg opens itself. Types 25 and 40
// need the recorders' own client libraries and have no unit.
bool IsUrlSourceType(int vcuType)
{
    switch (vcuType) {
    case 11:
    case 12:
    case CMediaSourceDescriptor::kVcuTypeRtsp:
    case 19:
    case CMediaSourceDescriptor::kVcuTypeBase64Credentials:
    case 36:
        return true;
    default:
        return false;
    }
}

class CFfmpegBackend : public IIntakeBackend {
public:
    CFfmpegBackend() { InstallFfmpegLogForwarding(); }

    std::unique_ptr<IVCU> CreateVcu(int vcuType) override
    {
        if (vcuType == CMediaSourceDescriptor::kVcuTypeFile)
            return std::make_unique<CFfmpegCaptureUnit>(CFfmpegCaptureUnit::Mode::FileOrUrl);
        if (IsUrlSourceType(vcuType))
            return std::make_unique<CFfmpegCaptureUnit>(CFfmpegCaptureUnit::Mode::UrlOnly);
        return nullptr;
    }

    std::unique_ptr<IVideoDecoder> GetDecoder(int codec) override { return CFfmpegDecoder::Create(codec); }
};

}  // namespace

std::unique_ptr<IIntakeBackend> CreateFfmpegBackend() { return std::make_unique<CFfmpegBackend>(); }
