#pragma once
// Turns a descriptor and its catalogue row into the address a capture unit opens.

#include <QString>

class CMediaSourceDescriptor;

// Without a catalogue row for itemCode the descriptor's address is returned as it is (an RTSP
// address typed by the user, a file path). Login and password are percent-encoded where they
// enter the address, so that ':', '@', '/' or '&' in them cannot change where it leads.
QString buildSourceUrl(const CMediaSourceDescriptor& descriptor, int itemCode);
