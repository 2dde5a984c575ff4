// A print test that cannot run here (no private CUPS server, no soffice or pdftotext, LibreOffice
// that fails) is skipped when the tests run by hand. Under ./test.sh, which sets
// ZARVENTO_DRUCKTESTS_PFLICHT=1, printing must be tested: the same reason then fails the test,
// so a skipped print test can never pass the suite there.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

inline bool DrucktestsPflicht() {
    const char* wert = std::getenv("ZARVENTO_DRUCKTESTS_PFLICHT");
    return wert != nullptr && std::strcmp(wert, "1") == 0;
}

// Ends the current test (or its SetUp) with the reason: a skip by hand, a failure under ./test.sh.
// Use it only where GTEST_SKIP could stand, in a function that returns void.
#define DRUCKTEST_KANN_NICHT_LAUFEN(grund)                                                          \
    do {                                                                                           \
        if (DrucktestsPflicht())                                                                   \
            GTEST_FAIL() << "Drucktest kann nicht laufen (ZARVENTO_DRUCKTESTS_PFLICHT=1): " << (grund); \
        else                                                                                       \
            GTEST_SKIP() << (grund);                                                               \
    } while (false)
