#pragma once
// Capture units and decoders over FFmpeg.

#include <memory>

class IIntakeBackend;

std::unique_ptr<IIntakeBackend> CreateFfmpegBackend();
