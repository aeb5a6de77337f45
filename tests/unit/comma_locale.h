// Switches the process to a locale whose decimal separator is a comma, so
// that tests can prove numbers are written and read with a point whatever
// the locale. The build generates such a locale into the build folder
// (VANTREL_TEST_LOCALE_DIR), so the tests need none installed. Test code only.
#pragma once
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

// Sets the category (LC_NUMERIC or LC_ALL) to a comma-decimal locale; the
// locale's name, or null (with a test failure saying why) when none could be
// set.
inline const char* SetCommaDecimalLocale(int category) {
    // LOCPATH only while the locale is chosen: the generated folder holds
    // this one locale, and restoring any other must find the system's.
    const char* previous = std::getenv("LOCPATH");
    const std::string saved = previous ? previous : "";
    setenv("LOCPATH", VANTREL_TEST_LOCALE_DIR, 1);
    const char* chosen = std::setlocale(category, "de_DE.UTF-8");
    if (previous)
        setenv("LOCPATH", saved.c_str(), 1);
    else
        unsetenv("LOCPATH");
    if (!chosen) chosen = std::setlocale(category, "de_DE.UTF-8");  // an installed one
    if (!chosen) {
        ADD_FAILURE() << "no comma-decimal locale: the build generates de_DE.UTF-8 into "
                      << VANTREL_TEST_LOCALE_DIR << " with localedef (Debian package locales)";
        return nullptr;
    }
    char probe[16];
    std::snprintf(probe, sizeof(probe), "%.1f", 0.5);
    EXPECT_STREQ(probe, "0,5") << "the locale really uses a comma";
    return chosen;
}
