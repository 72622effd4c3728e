#pragma once
// What the recognition service needs of the main window: the receiver of recognised frames.

#include <functional>

class CEventList;
struct LprFrame;

// Called on the service's results thread once per reported frame. It takes ownership of the event
// list (delete) and of the frame (LprFrame::Release) in every case, also when it ignores them;
// both are null for a frame without plates when the service reports empty frames. It must never
// call back into the recognition service.
using LprResultCallback = std::function<void(CEventList* events, LprFrame* frame, int port, bool theLastResult)>;
