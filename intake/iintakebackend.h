#pragma once
// Where capture units and decoders come from: FFmpeg in the product, fakes in tests.

#include <memory>

class IVCU;
class IVideoDecoder;

class IIntakeBackend {
public:
    virtual ~IIntakeBackend() = default;
    // Null when there is no capture unit for this source type.
    virtual std::unique_ptr<IVCU> CreateVcu(int vcuType) = 0;
    // Null when there is no decoder for this codec. Called from decoding threads.
    virtual std::unique_ptr<IVideoDecoder> GetDecoder(int codec) = 0;
};
