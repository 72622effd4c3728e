#pragma once

#include <QString>

// The program's own data folder: the generic data location + "/Kesto/Marquell" (log, settings, key
// file, single-instance lock). Created with mode 0700 when missing. Empty when no data location is known.
QString MarquellDataFolder();
