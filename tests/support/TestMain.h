#pragma once
// The main of a test that drives the program's windows: the application object and the
// program's start-up settings (title, fonts, the error box), then the test class.
#include <QApplication>
#include <QtTest>

#include "Program.h"

template <typename Test>
int RunProgramTest(int argc, char** argv) {
    QApplication app(argc, argv);
    Program::InitApplication();
    Test test;
    return QTest::qExec(&test, argc, argv);
}

#define CELVORA_PROGRAM_TEST_MAIN(Test)          \
    int main(int argc, char** argv) {            \
        return RunProgramTest<Test>(argc, argv); \
    }
