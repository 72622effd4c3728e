#pragma once
// A channel page on a real settings file, its zone usage table, and a synthetic camera frame.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>

#include <cstdint>
#include <memory>
#include <vector>

#include "ichzoneusage.h"
#include "storefixture.h"
#include "videochannelconfiguration.h"

class PageFixture : public StoreFixture {
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }

    std::unique_ptr<CVideoChannelConfiguration> makePage(int channelNumber = 1)
    {
        return std::make_unique<CVideoChannelConfiguration>(store.get(), channelNumber, &usage, nullptr);
    }

    template <typename T>
    static T* child(QWidget* page, const char* name)
    {
        T* found = page->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static QTabBar* zoneTabs(QWidget* page) { return page->findChild<QTabBar*>(); }

    // A grey road with a light plate of dark strokes in its lower middle: packed I420.
    static std::vector<uint8_t> syntheticFrame(int width, int height, QRect plate)
    {
        const size_t lumaSize = size_t(width) * size_t(height);
        const size_t chromaSize = size_t((width + 1) / 2) * size_t((height + 1) / 2);
        std::vector<uint8_t> frame(lumaSize + 2 * chromaSize, 128);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                uint8_t luma = uint8_t(60 + 100 * y / height);
                if (plate.contains(x, y))
                    luma = ((x - plate.left()) * 12 / plate.width()) % 2 && y > plate.top() + plate.height() / 5 &&
                                   y < plate.bottom() - plate.height() / 5
                               ? 30
                               : 235;
                frame[size_t(y) * size_t(width) + size_t(x)] = luma;
            }
        }
        return frame;
    }

    IChZoneUsage usage;
};
