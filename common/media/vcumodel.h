#pragma once
// Built-in catalogue of camera and recorder models: their capture-unit types and URL templates.
// The rows never change; the vendor registry over them is built once per process.

#include <QVector>

#include <array>
#include <cstdint>

struct VcuModelRecord {
    // Column 5: three one-byte values.
    struct Layout {
        uint8_t channelCount;
        uint8_t flags;
        uint8_t useSpsPpsFromSdp;
    };

    const char* itemCode;
    const char* kind;
    const char* vendor;
    const char* model;
    const char* firmware;
    Layout layout;
    int streamCount;
    const char* marks[5];
    const char* vcuType;
    const char* vcuOptions;
    const char* displayName;
    const char* urlTemplate;
    const char* note;
    // A secondary-stream template, or stream names separated by TAB characters, or empty.
    const char* extraTemplates;

    // Recorder channels are numbered from 1 in the URL templates.
    bool channelsFromOne() const { return (layout.flags & 0x1) != 0; }
};

inline constexpr int kVcuModelCount = 14;
extern const std::array<VcuModelRecord, kVcuModelCount> VcuModelTable;

// The row whose item code is the number in decimal, or null.
const VcuModelRecord* findVcuModel(int itemCode);
// Replaces the content by the first row of each vendor, in table order; null does nothing.
void getVcuVendors(QVector<const VcuModelRecord*>* vendors);
// Replaces the content by the rows of the vendor of vendorRow (a row from getVcuVendors), in table
// order; null vendorRow gives all rows, a row that is no vendor row gives none.
void getVcuModelsOfVendor(QVector<const VcuModelRecord*>* models, const VcuModelRecord* vendorRow);
void buildVcuModelRegistry();
