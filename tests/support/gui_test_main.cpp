#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The project's fonts and a UTF-8 locale, unless the caller chose others.
    if (qgetenv("FONTCONFIG_FILE").isEmpty()) qputenv("FONTCONFIG_FILE", VL_FONTCONFIG_FILE);
    if (qgetenv("LC_ALL").isEmpty()) qputenv("LC_ALL", "C.UTF-8");
    // CTest runs the tests again in a German locale: one the system lacks would leave the C
    // library in "C" and the run would show nothing.
    if (std::setlocale(LC_ALL, "") == nullptr) {
        std::fprintf(stderr, "The system has no locale %s (tools/setup.sh makes it)\n",
                     qgetenv("LC_ALL").constData());
        return 1;
    }
    // CTest runs tests in parallel processes: each gets its own folder for the files it writes
    // (testing::TempDir() names it), so two tests that use the same file name never meet.
    QTemporaryDir tempDir;
    if (tempDir.isValid()) qputenv("TEST_TMPDIR", tempDir.path().toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
