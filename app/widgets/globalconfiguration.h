#pragma once

class CSettora;

// The process's one configuration store. The first call with a file name creates it with
// CSettora(fileName, isFullPath); every later call returns that store whatever it is given.
// Before that, calls return null. Created and first reached on the GUI thread during start-up.
CSettora* GetGlobalConfiguration(const char* fileName, bool isFullPath);
// Deletes the store; its owner (the main window) calls this last at shutdown.
void ReleaseGlobalConfiguration();
