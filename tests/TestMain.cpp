// Entry point of every test program: COM on the main thread as the library's programs have it.
#include <gtest/gtest.h>

#include <ole2.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    OleInitialize(nullptr);
    const int result = RUN_ALL_TESTS();
    OleUninitialize();
    return result;
}
