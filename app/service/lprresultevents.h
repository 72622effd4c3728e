#pragma once
// Turns the plate results of one recognised frame into "DARavedov.LPR" events.

#include "core/lprplateresult.h"
#include "eventlist.h"

// One event for one plate. port is the caller's player port of the frame; processTimeMs the time
// the whole frame took; a test frame (detection only) gets "TestMode" instead of the reading keys.
CEvent* BuildResultEvent(const Kesto::razovu::CLprPlateResult& plate, int port, int processTimeMs, bool testFrame);

// The list for a frame: one event per plate, in result order.
CEventList* BuildResultEventList(const Kesto::razovu::CLprResultList& plates, int port, int processTimeMs,
                                 bool testFrame);
