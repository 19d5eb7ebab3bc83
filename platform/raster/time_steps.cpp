/*
 * Turns a number on a time axis into a date text. The units are split at " since " into a unit,
 * which gives a factor to seconds, and an origin, which is parsed to a date and a second of the
 * day. The offset becomes whole days and seconds; the origin's day number is moved by the days and
 * turned back into a date. The two day conversions are inverses, so both must count by the same
 * month and year lengths of one calendar.
 */
#include "platform/raster/time_steps.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/base/c_number.h"

namespace raster {
namespace {

enum class Calendar { Gregorian, NoLeap, AllLeap, Days360 };

// An empty name counts as Gregorian, so an axis without a calendar still gets dates; an unlisted
// name such as "julian" gives nothing.
std::optional<Calendar> calendarNamed(std::string_view name) {
    std::string lower;
    for (const char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.empty() || lower == "standard" || lower == "gregorian" ||
        lower == "proleptic_gregorian")
        return Calendar::Gregorian;
    if (lower == "noleap" || lower == "365_day") return Calendar::NoLeap;
    if (lower == "all_leap" || lower == "366_day") return Calendar::AllLeap;
    if (lower == "360_day") return Calendar::Days360;
    return std::nullopt;
}

// Gregorian: 2000 is a leap year, 1900 is not. The remainder tests hold for year 0 and negative
// years too. The 360-day calendar has to be handled by the caller first, as monthDays and yearDays
// do.
bool leapYear(std::int64_t year, Calendar calendar) {
    if (calendar == Calendar::NoLeap) return false;
    if (calendar == Calendar::AllLeap) return true;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table unchecked.
int monthDays(std::int64_t year, int month, Calendar calendar) {
    if (calendar == Calendar::Days360) return 30;
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year, calendar) ? 29 : days[month - 1];
}

int yearDays(std::int64_t year, Calendar calendar) {
    if (calendar == Calendar::Days360) return 360;
    return leapYear(year, calendar) ? 366 : 365;
}

// The defaults are midnight of 1970-01-01, and unixDate relies on them as its origin.
struct Civil {
    std::int64_t year = 1970;
    int month = 1, day = 1;
    std::int64_t secondOfDay = 0;
};

// Days from 0000-01-01 of the calendar to the date (year 0 and before count as well).
std::int64_t dayNumber(const Civil& date, Calendar calendar) {
    std::int64_t days = 0;
    if (calendar == Calendar::Days360) {
        days = date.year * 360;
    } else if (calendar == Calendar::Gregorian) {
        // Whole 400-year cycles of 146097 days, then the years left one by one.
        const std::int64_t cycles = (date.year >= 0 ? date.year : date.year - 399) / 400;
        // The 399 taken off negative years makes the division round down: year -1 gives cycle -1,
        // and the loop adds the years -400 to -2. So it counts upwards, over fewer than 400 years.
        days = cycles * 146097;
        for (std::int64_t y = cycles * 400; y < date.year; ++y) days += yearDays(y, calendar);
    } else {
        // In these calendars all years are equally long, so year 0 stands for each of them.
        days = date.year * yearDays(0, calendar);
    }
    for (int m = 1; m < date.month; ++m) days += monthDays(date.year, m, calendar);
    return days + date.day - 1;
}

// The inverse of dayNumber: takes off whole cycles or years first, then single years and months,
// until the rest is a day within its month.
Civil civilOf(std::int64_t days, Calendar calendar) {
    Civil date;
    if (calendar == Calendar::Gregorian) {
        // Rounds down, so the rest is 0 to 146096 for negative days as well: day -1 gives cycle -1
        // and rest 146096, which is 31 December of year -1.
        std::int64_t cycles = days >= 0 ? days / 146097 : (days - 146096) / 146097;
        days -= cycles * 146097;
        date.year = cycles * 400;
    } else {
        const int length = yearDays(0, calendar);
        date.year = days >= 0 ? days / length : (days - length + 1) / length;
        days -= date.year * length;
    }
    while (days >= yearDays(date.year, calendar)) days -= yearDays(date.year++, calendar);
    date.month = 1;
    // A rest of 59 is 1 March in 2001 (less 31, less 28, leaves 0) but 29 February in 2000 (less
    // 31 leaves 28).
    while (days >= monthDays(date.year, date.month, calendar))
        days -= monthDays(date.year, date.month++, calendar);
    date.day = static_cast<int>(days) + 1;
    return date;
}

// "2000-01-01", "2000-1-1 6:00", "2000-01-01T06:00:00Z", "1979-1-1 0:0:0.0".
std::optional<Civil> parseOrigin(std::string_view text) {
    Civil date;
    long numbers[6] = {0, 1, 1, 0, 0, 0};
    double seconds = 0;
    std::size_t at = 0;
    const auto skipSpaces = [&] {
        while (at < text.size() && text[at] == ' ') ++at;
    };
    // Stops after nine digits, so the value fits a 32-bit long. Without a digit it stores 0 and
    // returns false; the callers for hour and minute ignore that and keep the 0.
    const auto readNumber = [&](long& out) {
        bool negative = false;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
        const std::size_t start = at;
        long value = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) &&
               at - start < 9)
            value = value * 10 + (text[at++] - '0');
        out = negative ? -value : value;
        return at > start;
    };
    skipSpaces();
    if (!readNumber(numbers[0])) return std::nullopt;
    for (int part = 1; part < 3; ++part) {
        // The hyphen is taken before the number is read, so a second one counts as a sign:
        // "2000--1-1" gives month -1, which the range check below refuses.
        if (at >= text.size() || text[at] != '-') return std::nullopt;
        ++at;
        if (!readNumber(numbers[part])) return std::nullopt;
    }
    // The time is optional, and so are its minutes and seconds: a date followed by a word stays at
    // midnight, and "2000-1-1 6" is 06:00.
    if (at < text.size() && (text[at] == 'T' || text[at] == ' ')) {
        ++at;
        skipSpaces();
        if (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            readNumber(numbers[3]);
            if (at < text.size() && text[at] == ':') {
                ++at;
                readNumber(numbers[4]);
                if (at < text.size() && text[at] == ':') {
                    ++at;
                    // A copy, because readRealPrefix takes a C string and a string_view need not
                    // end in a null character. What follows the number, such as "Z", is left
                    // unread.
                    const std::string rest(text.substr(at));
                    const char* end = nullptr;
                    seconds = base::readRealPrefix(rest.c_str(), &end);
                    if (end == rest.c_str()) return std::nullopt;
                }
            }
        }
    }
    date.year = numbers[0];
    date.month = static_cast<int>(numbers[1]);
    date.day = static_cast<int>(numbers[2]);
    // Hour 24 and second 60 pass, so the second of the day can reach 86400 or more; dateAfter
    // carries that into the next day.
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31 || numbers[3] < 0 ||
        numbers[3] > 24 || numbers[4] < 0 || numbers[4] > 59 || seconds < 0 || seconds >= 61)
        return std::nullopt;
    date.secondOfDay = numbers[3] * 3600 + numbers[4] * 60 + static_cast<std::int64_t>(seconds);
    return date;
}

std::string format(const Civil& date) {
    char text[64];
    const std::int64_t s = date.secondOfDay;
    int n = std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(date.year),
                          date.month, date.day);
    if (s != 0 && n > 0) {
        // 21600 gives " 06:00" and 21605 gives " 06:00:05". The short form ignores the third
        // argument, which printf allows.
        const char* form = s % 60 != 0 ? " %02lld:%02lld:%02lld" : " %02lld:%02lld";
        std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), form,
                      static_cast<long long>(s / 3600), static_cast<long long>(s / 60 % 60),
                      static_cast<long long>(s % 60));
    }
    return text;
}

// The date seconds after origin.
std::optional<std::string> dateAfter(const Civil& origin, double seconds, Calendar calendar) {
    // Beyond this a date's year has more digits than any model run needs.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 3.0e14) return std::nullopt;
    // Rounding absorbs the error of a fraction of a day: 0.333333 days is 28799.97 s and becomes
    // 28800, so 08:00. Within the limit above, a double holds whole seconds exactly.
    const double total = std::round(seconds) + static_cast<double>(origin.secondOfDay);
    // Rounding down keeps the second of the day from going negative: -3600 s from a midnight
    // origin gives day -1 and second 82800, which is 23:00 the day before.
    std::int64_t whole = static_cast<std::int64_t>(std::floor(total / 86400.0));
    std::int64_t second = static_cast<std::int64_t>(total - static_cast<double>(whole) * 86400.0);
    if (second >= 86400) ++whole, second -= 86400;
    Civil date = civilOf(dayNumber(origin, calendar) + whole, calendar);
    date.secondOfDay = second;
    return format(date);
}

}  // namespace

std::optional<std::string> stepDate(double value, std::string_view units,
                                    std::string_view calendarName) {
    const std::optional<Calendar> calendar = calendarNamed(calendarName);
    if (!calendar) return std::nullopt;
    const std::size_t since = units.find(" since ");
    if (since == std::string_view::npos) return std::nullopt;
    std::string unit;
    for (const char c : units.substr(0, since))
        if (c != ' ') unit += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Only units of a fixed length in seconds are known, so "months since" gives no date.
    double secondsPer = 0;
    if (unit == "seconds" || unit == "second" || unit == "secs" || unit == "sec" || unit == "s")
        secondsPer = 1;
    else if (unit == "minutes" || unit == "minute" || unit == "mins" || unit == "min")
        secondsPer = 60;
    else if (unit == "hours" || unit == "hour" || unit == "hrs" || unit == "hr" || unit == "h")
        secondsPer = 3600;
    else if (unit == "days" || unit == "day" || unit == "d")
        secondsPer = 86400;
    else
        return std::nullopt;
    // 7 is the length of " since ".
    const std::optional<Civil> origin = parseOrigin(units.substr(since + 7));
    if (!origin) return std::nullopt;
    // 1.5 with "days since 2000-01-01" is 129600 s: one day and 43200 s, so "2000-01-02 12:00".
    return dateAfter(*origin, value * secondsPer, *calendar);
}

std::string unixDate(double seconds) {
    // Seconds that are not finite or lie beyond dateAfter's limit give an empty text.
    return dateAfter(Civil{}, seconds, Calendar::Gregorian).value_or(std::string());
}

}  // namespace raster
