// Test helpers: capture what an operation reports on standard error and
// check assertion reports ("Assert Failed:", message, condition, source file
// and line) without depending on line numbers.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>

// Runs fn and returns everything written to standard error meanwhile.
template <class F>
std::string CaptureReports(F&& fn) {
    testing::internal::CaptureStderr();
    fn();
    return testing::internal::GetCapturedStderr();
}

// Whether text holds "prefix(<path ending in fileSuffix>:<line>)\n".
inline bool HasSourceReport(const std::string& text, const std::string& prefix,
                            const std::string& fileSuffix) {
    const size_t start = text.find(prefix + "(");
    if (start == std::string::npos) return false;
    const size_t open = start + prefix.size() + 1;
    const size_t close = text.find(")\n", open);
    if (close == std::string::npos) return false;
    const std::string place = text.substr(open, close - open);
    const size_t colon = place.rfind(':');
    if (colon == std::string::npos || colon + 1 == place.size()) return false;
    for (size_t i = colon + 1; i < place.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(place[i]))) return false;
    const std::string path = place.substr(0, colon);
    return path.size() >= fileSuffix.size() &&
           path.compare(path.size() - fileSuffix.size(), fileSuffix.size(), fileSuffix) == 0;
}

// Whether text holds the assertion report of condition (with message when
// given) raised in a file whose path ends in fileSuffix.
inline bool HasAssertReport(const std::string& text, const std::string& condition,
                            const std::string& fileSuffix, const char* message = nullptr) {
    std::string prefix = "Assert Failed:\n";
    if (message) prefix += std::string(message) + "\n\n";
    return HasSourceReport(text, prefix + condition + " ", fileSuffix);
}
