#pragma once
// Numbers read from the properties of a result event, the way the frame road and the result
// processing read them: decimal, and 0 for a missing value or one that is no number.

#include <QString>

#include <cstdint>

class CEvent;

unsigned ReadUnsigned(const CEvent& event, const QString& key);
int ReadInt(const CEvent& event, const QString& key);
uint64_t ReadUnsigned64(const CEvent& event, const QString& key);
double ReadDouble(const CEvent& event, const QString& key);
// A float value, or fallback when the value is missing or no number.
float ReadFloatOr(const CEvent& event, const QString& key, float fallback);

// The plate rectangle of an event in frame pixels, right and bottom inclusive. Unsigned, as the
// event holds them: a width of 0 gives right = left - 1.
struct PlateRectangle {
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = -1;
    int64_t bottom = -1;
};
PlateRectangle ReadPlateRectangle(const CEvent& event);
