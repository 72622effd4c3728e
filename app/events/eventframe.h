#pragma once
// The frame that carries one event on the TCP stream (all integers little-endian):
// int32 type 33, int32 payload length N, then N bytes of payload: the event's text form in UTF-8,
// two zero bytes, and the attachment.

#include <QByteArray>
#include <QtGlobal>

class CEvent;

inline constexpr qint32 kEventFrameType = 33;
inline constexpr qsizetype kEventFrameHeaderSize = 8;
inline constexpr qsizetype kMaxEventFramePayload = 1048584;

// An attachment that would take the payload past kMaxEventFramePayload is left out and the
// event's size keys are rewritten to say there is none, so a reader never gets a cut picture
// that claims to be whole. An empty result when even the text alone does not fit.
QByteArray BuildEventFrame(const CEvent& event);
