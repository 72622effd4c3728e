/*
 * Parses event properties as trimmed decimal numbers through Qt's string conversions. Whenever a
 * conversion reports failure, the result is 0, or the caller's fallback for floats. The plate
 * rectangle is built from four such values, so a missing coordinate reads as 0.
 */
#include "eventnumbers.h"

#include "event.h"

unsigned ReadUnsigned(const CEvent& event, const QString& key)
{
    bool ok = false;
    const unsigned value = event.GetValue(key).trimmed().toUInt(&ok);
    // Text that fails toUInt, such as hex without a prefix base or a value beyond the type, reads
    // as 0 rather than a partial number.
    return ok ? value : 0;
}

int ReadInt(const CEvent& event, const QString& key)
{
    bool ok = false;
    const int value = event.GetValue(key).trimmed().toInt(&ok);
    return ok ? value : 0;
}

uint64_t ReadUnsigned64(const CEvent& event, const QString& key)
{
    bool ok = false;
    const qulonglong value = event.GetValue(key).trimmed().toULongLong(&ok);
    return ok ? value : 0;
}

double ReadDouble(const CEvent& event, const QString& key)
{
    bool ok = false;
    const double value = event.GetValue(key).trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

float ReadFloatOr(const CEvent& event, const QString& key, float fallback)
{
    bool ok = false;
    const float value = event.GetValue(key).trimmed().toFloat(&ok);
    return ok ? value : fallback;
}

PlateRectangle ReadPlateRectangle(const CEvent& event)
{
    PlateRectangle plate;
    plate.left = ReadUnsigned(event, "CoordsX");
    plate.top = ReadUnsigned(event, "CoordsY");
    // Widened to 64 bits before adding, so a large unsigned width cannot wrap. Left 10 with width
    // 0 gives right 9; left 10 with width 4 gives right 13.
    plate.right = plate.left + int64_t(ReadUnsigned(event, "CoordsWidth")) - 1;
    plate.bottom = plate.top + int64_t(ReadUnsigned(event, "CoordsHeight")) - 1;
    return plate;
}
