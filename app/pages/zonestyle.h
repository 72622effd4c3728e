#pragma once
// Colours and tab icons of the recognition zones, by channel number (1 or 2) and zone index
// (0 to 3); shared by the channel page, the check-point pages and the report page.

#include <QColor>
#include <QString>

QColor ZoneColor(int channelNumber, int zoneIndex);
// Resource name of the zone's 16 x 16 icon (":/red" ...).
QString ZoneIconName(int channelNumber, int zoneIndex);
