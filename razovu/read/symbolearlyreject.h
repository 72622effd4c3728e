#pragma once
// Early reject of the symbol filters: how many features vote before a filter may give up on a
// candidate, and how far below its stage threshold the running sum must then lie.

#include <array>

#include "read/segmsymbol.h"

namespace Kesto::razovu::math {

struct SymbolEarlyReject {
    int euCount;
    float euOffset;
    int sngCount;
    float sngOffset;
};

// Per template, in template order: features voted before the early test and the offset of its
// level from the filter's stage threshold, for the "eu" and the "sng" symbol sets.
inline constexpr std::array<SymbolEarlyReject, kTemplateCount> kSymbolEarlyReject = {{
    {17, -30.048449f, 19, -29.388546f}, {42, -41.99677f, 43, -37.91662f},   {19, -29.649782f, 9, -20.219706f},
    {36, -42.693665f, 17, -27.556952f}, {12, -25.487083f, 12, -23.053543f}, {12, -26.897448f, 6, -18.492416f},
    {12, -33.171818f, 12, -19.195438f}, {24, -27.015984f, 11, -25.90364f},  {32, -46.803543f, 36, -50.811726f},
    {24, -29.733437f, 12, -17.701374f}, {19, -27.942673f, 8, -21.569017f},  {16, -30.28371f, 4, -16.810432f},
    {22, -33.25717f, 20, -29.06871f},   {7, -27.647306f, 7, -17.2999f},     {32, -45.87427f, 39, -41.64012f},
    {11, -25.791876f, 6, -13.334134f},  {14, -25.63801f, 4, -13.96464f},    {18, -24.099243f, 9, -19.56786f},
    {25, -27.123386f, 12, -20.04818f},  {13, -27.875902f, 13, -20.795439f}, {12, -27.320438f, 9, -19.805809f},
    {21, -29.82875f, 4, -21.015049f},   {26, -32.84558f, 2, -13.918167f},   {11, -19.556456f, 7, -12.05662f},
    {11, -21.253727f, 6, -24.006638f},  {15, -25.915218f, 4, -18.848875f},  {64, -49.031013f, 35, -51.07823f},
    {45, -45.089634f, 37, -34.77125f},  {18, -29.11684f, 13, -21.448301f},  {37, -34.261375f, 15, -24.223253f},
    {24, -33.217968f, 17, -26.249067f}, {45, -30.077124f, 28, -47.151608f}, {38, -35.13674f, 24, -26.537857f},
    {36, -38.263683f, 13, -27.442003f}, {60, -40.739f, 62, -41.18999f},     {31, -28.125607f, 18, -23.148117f},
}};

}  // namespace Kesto::razovu::math
