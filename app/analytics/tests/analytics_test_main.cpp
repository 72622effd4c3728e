#include <QCoreApplication>
#include <gtest/gtest.h>

// The analytics own a timer and read the program's folder: both want an application object.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
