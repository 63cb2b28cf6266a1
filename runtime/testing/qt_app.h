#pragma once
// The one QApplication of a Qt test program. It is made before the first
// test and deleted after the last, so that every test file of the program
// shares it; a file that needs services of its own installs them with
// OnQtStart (run once the application exists) and removes them with OnQtEnd
// (run before it is deleted). Tests run offscreen (QT_QPA_PLATFORM).
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <vector>

namespace qvx::testing {

using QtHook = std::function<void()>;

inline std::vector<QtHook>& QtStartHooks()
{
    static std::vector<QtHook> hooks;
    return hooks;
}

inline std::vector<QtHook>& QtEndHooks()
{
    static std::vector<QtHook> hooks;
    return hooks;
}

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "kontora-tests";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        for (const QtHook& hook : QtStartHooks()) hook();
    }
    void TearDown() override
    {
        for (const QtHook& hook : QtEndHooks()) hook();
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_ = nullptr;
};

inline ::testing::Environment* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Registers services to install once the application exists; returns true so
// that a file can call it from a namespace-scope initializer.
inline bool OnQtStart(QtHook start, QtHook end = {})
{
    QtStartHooks().push_back(std::move(start));
    if (end) QtEndHooks().push_back(std::move(end));
    return true;
}

}  // namespace qvx::testing
