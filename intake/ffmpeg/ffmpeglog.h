#pragma once

// Sends FFmpeg's warnings and errors into our log as traces, with credentials blanked. Once per
// process.
void InstallFfmpegLogForwarding();
