// "time_t" (local time), "FILETIME" and "SYSTEMTIME" (no time-zone step).

// own
#include "structures/builtintypes.h"
#include "structures/valuetext.h"

// standard
#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>

using detail::loadLittle;
using detail::storeLittle;

namespace {

// Days between 1601-01-01 and 1970-01-01.
constexpr int64_t FileTimeEpochDays = 134774;
constexpr uint64_t TicksPerMillisecond = 10000;
constexpr uint64_t TicksPerSecond = 10000000;

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
int64_t daysFromCivil(int64_t year, unsigned month, unsigned day)
{
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

void civilFromDays(int64_t days, int64_t& year, unsigned& month, unsigned& day)
{
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int64_t>(yearOfEra) + era * 400 + (month <= 2);
}

bool isLeap(unsigned year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned daysInMonth(unsigned year, unsigned month)
{
    static const unsigned days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

// The fields of a date and time text: "Y-M-D h:m:s:ms". Parts are split at
// blanks (date, then time); fields at "-" and ":"; each read by the
// leading-digits rule; missing fields are 0.
struct DateFields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

DateFields readDateFields(const std::string& text)
{
    std::vector<std::string> parts = detail::splitAtBlanks(text);
    std::vector<std::string> date = detail::splitAt(parts.size() > 0 ? parts[0] : std::string(), '-');
    std::vector<std::string> time = detail::splitAt(parts.size() > 1 ? parts[1] : std::string(), ':');
    auto field = [](const std::vector<std::string>& fields, size_t index) {
        return index < fields.size() ? detail::leadingInt(fields[index]) : 0;
    };
    DateFields f;
    f.year = field(date, 0);
    f.month = field(date, 1);
    f.day = field(date, 2);
    f.hour = field(time, 0);
    f.minute = field(time, 1);
    f.second = field(time, 2);
    f.millisecond = field(time, 3);
    return f;
}

// The eight 16-bit fields of the platform's SYSTEMTIME record.
struct SystemTimeRecord {
    uint16_t year = 0, month = 0, dayOfWeek = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

SystemTimeRecord recordFromFields(const DateFields& f)
{
    SystemTimeRecord r;
    r.year = static_cast<uint16_t>(f.year);
    r.month = static_cast<uint16_t>(f.month);
    r.day = static_cast<uint16_t>(f.day);
    r.hour = static_cast<uint16_t>(f.hour);
    r.minute = static_cast<uint16_t>(f.minute);
    r.second = static_cast<uint16_t>(f.second);
    r.millisecond = static_cast<uint16_t>(f.millisecond);
    // The weekday is not in the text; it is computed for a plausible date.
    if (r.month >= 1 && r.month <= 12 && r.day >= 1 && r.day <= 31) {
        int64_t days = daysFromCivil(r.year, r.month, r.day);
        r.dayOfWeek = static_cast<uint16_t>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday (4)
    }
    return r;
}

std::string recordText(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minute,
                       unsigned second, unsigned millisecond)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%u-%02u-%02u %02u:%02u:%02u:%03u", year, month, day, hour, minute,
                  second, millisecond);
    return buffer;
}

// The count of 100-ns units since 1601 of a valid record; false for fields
// the platform's conversion refuses.
bool fileTimeFromRecord(const SystemTimeRecord& r, uint64_t& ticks)
{
    if (r.year < 1601 || r.year > 30827 || r.month < 1 || r.month > 12 || r.day < 1
        || r.day > daysInMonth(r.year, r.month) || r.hour > 23 || r.minute > 59 || r.second > 59
        || r.millisecond > 999)
        return false;
    const uint64_t days = static_cast<uint64_t>(daysFromCivil(r.year, r.month, r.day) + FileTimeEpochDays);
    const uint64_t seconds = days * 86400 + r.hour * 3600u + r.minute * 60u + r.second;
    ticks = seconds * TicksPerSecond + r.millisecond * TicksPerMillisecond;
    return true;
}

}  // namespace

TimeTType::TimeTType() : ScalarType("time_t", 4, {}) {}

// A negative count has no local-time text and shows nothing.
std::string TimeTType::formatValue(const uint8_t* bytes) const
{
    const int32_t count = static_cast<int32_t>(loadLittle(bytes, 4));
    if (count < 0)
        return std::string();
    std::time_t seconds = count;
    const std::tm* local = std::localtime(&seconds);
    if (local == nullptr)
        return std::string();
    char buffer[64];
    size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", local);
    return std::string(buffer, length);
}

// The fields as local time, daylight saving decided by the platform. A time
// that has no 32-bit count from 1970 on is refused.
bool TimeTType::parseValue(const std::string& text, uint8_t* bytes) const
{
    DateFields f = readDateFields(text);
    // Out-of-range fields are normalised by mktime (month 13 is January of
    // the next year); bounding them first keeps its arithmetic in range.
    auto bounded = [](int value) { return std::clamp(value, -1000000, 1000000); };
    std::tm local{};
    local.tm_year = bounded(f.year) - 1900;
    local.tm_mon = bounded(f.month) - 1;
    local.tm_mday = bounded(f.day);
    local.tm_hour = bounded(f.hour);
    local.tm_min = bounded(f.minute);
    local.tm_sec = bounded(f.second);
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds < 0 || seconds > INT32_MAX)
        return false;
    storeLittle(static_cast<uint64_t>(seconds), bytes, 4);
    return true;
}

FileTimeType::FileTimeType() : ScalarType("FILETIME", 8, {}) {}

// Counts from 2^63 on have no calendar fields and show "N/A".
std::string FileTimeType::formatValue(const uint8_t* bytes) const
{
    const uint64_t ticks = loadLittle(bytes, 8);
    if (ticks > static_cast<uint64_t>(INT64_MAX))
        return "N/A";
    const uint64_t totalSeconds = ticks / TicksPerSecond;
    const unsigned millisecond = static_cast<unsigned>((ticks / TicksPerMillisecond) % 1000);
    const int64_t days = static_cast<int64_t>(totalSeconds / 86400);
    const unsigned secondOfDay = static_cast<unsigned>(totalSeconds % 86400);
    int64_t year = 0;
    unsigned month = 0, day = 0;
    civilFromDays(days - FileTimeEpochDays, year, month, day);
    return recordText(static_cast<unsigned>(year), month, day, secondOfDay / 3600, secondOfDay / 60 % 60,
                      secondOfDay % 60, millisecond);
}

bool FileTimeType::parseValue(const std::string& text, uint8_t* bytes) const
{
    uint64_t ticks = 0;
    if (!fileTimeFromRecord(recordFromFields(readDateFields(text)), ticks))
        return false;
    storeLittle(ticks, bytes, 8);
    return true;
}

SystemTimeType::SystemTimeType() : ScalarType("SYSTEMTIME", 16, {}) {}

std::string SystemTimeType::formatValue(const uint8_t* bytes) const
{
    auto field = [bytes](int index) { return static_cast<unsigned>(loadLittle(bytes + 2 * index, 2)); };
    return recordText(field(0), field(1), field(3), field(4), field(5), field(6), field(7));
}

bool SystemTimeType::parseValue(const std::string& text, uint8_t* bytes) const
{
    SystemTimeRecord r = recordFromFields(readDateFields(text));
    const uint16_t fields[8] = {r.year, r.month, r.dayOfWeek, r.day, r.hour, r.minute, r.second, r.millisecond};
    for (int i = 0; i < 8; ++i)
        storeLittle(fields[i], bytes + 2 * i, 2);
    return true;
}
