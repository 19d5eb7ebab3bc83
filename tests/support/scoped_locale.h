#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <string>

// Sets the process locale (LC_ALL) while it lives and puts the previous one back. A locale
// that is missing fails the test at once instead of letting it pass without checking
// anything: a comma-decimal one (de_DE.UTF-8, from Debian's locales-all) shows that numbers
// are read and written alike in a user's locale.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) : saved_(std::setlocale(LC_ALL, nullptr)) {
        active_ = std::setlocale(LC_ALL, name) != nullptr;
        EXPECT_TRUE(active_) << "the locale " << name
                             << " is missing (Debian's locales-all provides it)";
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    // Whether the locale was set; a test that depends on it stops with ASSERT_TRUE(active()).
    bool active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};
