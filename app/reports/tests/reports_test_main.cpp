// Test entry of the report page tests: a QApplication with the program's resources, none when
// only listing.
#include <QApplication>

#include <gtest/gtest.h>

#include "marquellresources.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    initMarquellResources();
    return RUN_ALL_TESTS();
}
