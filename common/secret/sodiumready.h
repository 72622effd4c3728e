#pragma once

// libsodium initialised once for the process; false when it cannot be (no random source).
bool SodiumReady();
