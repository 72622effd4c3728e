/*
 * Chooses the Qt platform, builds the QGuiApplication that painting tests need, then runs every
 * registered test.
 */
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "synth/commandline.h"

int main(int argc, char** argv)
{
    Kesto::tools::UseOffscreenPlatformUnlessSet();
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
