// own
#include "structures/inspectorrows.h"
#include "settings/typednumber.h"
#include "structures/typenode.h"
#include "structures/valuetext.h"

// standard
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace inspector {

// Returned by format when the bytes are there but form no valid value of the row.
const char* const kNoValue = "\xE2\x80\x94";

namespace {

// Returned when fewer bytes remain than the row needs.
const char kNotAvailable[] = "N/A";

// --- bytes in either order ---------------------------------------------------

uint64_t load(const uint8_t* bytes, int size, bool bigEndian)
{
    // Byte i goes to bits 8*i, taken from the far end when bigEndian: bytes 12 34 with size 2 give
    // 0x3412 little-endian and 0x1234 big-endian.
    uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= uint64_t(bytes[bigEndian ? size - 1 - i : i]) << (8 * i);
    return value;
}

void store(uint64_t value, int size, bool bigEndian, std::vector<uint8_t>& out)
{
    // The inverse of load, appending size bytes: 0x1234 with size 2 appends 12 34 big-endian and
    // 34 12 little-endian.
    for (int i = 0; i < size; ++i)
        out.push_back(uint8_t(value >> (8 * (bigEndian ? size - 1 - i : i))));
}

std::string trimmed(const std::string& text)
{
    // Only spaces and tabs count here; an all-blank text gives an empty string.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// --- characters ----------------------------------------------------------------

bool isScalarValue(uint32_t cp) { return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF); }

void appendUtf8(uint32_t cp, std::string& out)
{
    // U+00E9 gives 0xC3 (0xC0 | 3) then 0xA9 (0x80 | 0x29); callers here pass scalar values only,
    // so four bytes always suffice.
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The strictly valid UTF-8 character at bytes (no overlong forms, no
// surrogates): its length, 0 when there is none.
int decodeUtf8(const uint8_t* bytes, int64_t count, uint32_t& cp)
{
    if (count <= 0)
        return 0;
    const uint8_t lead = bytes[0];
    // The lead byte gives the length: 0xxxxxxx one, 110xxxxx two, 1110xxxx three, 11110xxx four; a
    // continuation byte or 0xF8 and above gives 0.
    const int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || count < length)
        return 0;
    cp = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (int i = 1; i < length; ++i) {
        // Each following byte must be a continuation, 10xxxxxx.
        if ((bytes[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (bytes[i] & 0x3F);
    }
    static const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The smallest code point per length refuses overlong forms: C0 80 decodes to 0, below 0x80.
    // ED A0 80 gives the surrogate 0xD800 and F4 90 80 80 gives 0x110000, both refused by
    // isScalarValue.
    return cp >= smallest[length] && isScalarValue(cp) ? length : 0;
}

// The UTF-16 character at bytes: its length (2 or 4), 0 when there is none.
int decodeUtf16(const uint8_t* bytes, int64_t count, bool bigEndian, uint32_t& cp)
{
    if (count < 2)
        return 0;
    const auto first = uint32_t(load(bytes, 2, bigEndian));
    if (first < 0xD800 || first > 0xDFFF) {
        cp = first;
        return 2;
    }
    // A low surrogate first, or a high one without two more bytes, is no character.
    if (first > 0xDBFF || count < 4)
        return 0;
    const auto second = uint32_t(load(bytes + 2, 2, bigEndian));
    if (second < 0xDC00 || second > 0xDFFF)
        return 0;
    // For D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    cp = 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    return 4;
}

// "字 (U+5B57)"; a control character only by its number.
std::string characterText(uint32_t cp)
{
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", unsigned(cp));
    // Controls below 0x20 and 0x7F to 0x9F give only their number; "A" gives "A (U+0041)", with at
    // least four hex digits.
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F))
        return number;
    std::string text;
    appendUtf8(cp, text);
    return text + " (" + number + ")";
}

// One character typed as itself, as "U+XXXX", or as the row shows it.
bool readCharacter(const std::string& typed, uint32_t& cp)
{
    const std::string text = trimmed(typed);
    auto readNumber = [&cp](const std::string& digits) {
        // At most six hex digits, all consumed, naming a scalar value: "U+41" reads 0x41, "U+D800"
        // is refused.
        if (digits.empty() || digits.size() > 6)
            return false;
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), cp, 16);
        return result.ec == std::errc() && result.ptr == digits.data() + digits.size() && isScalarValue(cp);
    };
    // More than two characters, so a lone "U+" is read as the character "U" and fails on its rest.
    if (text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+')
        return readNumber(text.substr(2));
    const int length = decodeUtf8(reinterpret_cast<const uint8_t*>(text.data()), int64_t(text.size()), cp);
    if (length == 0)
        return false;
    if (std::size_t(length) == text.size())
        return true;
    // The shown form: the character, then its number in brackets.
    const std::string rest = trimmed(text.substr(std::size_t(length)));
    uint32_t named = 0;
    // The rest must be at least "(U+X)", five characters.
    if (rest.size() < 5 || rest.front() != '(' || rest.back() != ')')
        return false;
    const std::string inner = rest.substr(1, rest.size() - 2);
    if (inner.size() < 3 || (inner[0] != 'U' && inner[0] != 'u') || inner[1] != '+')
        return false;
    // readNumber writes into cp, so the decoded character is saved and put back; "A (U+0041)"
    // passes, "A (U+0042)" does not.
    const uint32_t own = cp;
    if (!readNumber(inner.substr(2)))
        return false;
    named = cp;
    cp = own;
    return named == own;
}

// --- GUID ------------------------------------------------------------------

std::string guidText(const uint8_t* bytes, bool bigEndian)
{
    char text[40];
    // Braces, 32 hex digits and four hyphens fill 38 of the 40 characters; little-endian bytes 33
    // 22 11 00 start the text with "{00112233-".
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  unsigned(load(bytes, 4, bigEndian)), unsigned(load(bytes + 4, 2, bigEndian)),
                  unsigned(load(bytes + 6, 2, bigEndian)), bytes[8], bytes[9], bytes[10], bytes[11], bytes[12],
                  bytes[13], bytes[14], bytes[15]);
    return text;
}

bool readGuid(const std::string& typed, bool bigEndian, std::vector<uint8_t>& out)
{
    std::string text = trimmed(typed);
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, text.size() - 2);
    std::string digits;
    // Thirty-six characters is the 8-4-4-4-12 form with hyphens exactly at 8, 13, 18 and 23; any
    // other length must be 32 bare hex digits.
    if (text.size() == 36) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
            if (hyphen != (text[i] == '-'))
                return false;
            if (!hyphen)
                digits += text[i];
        }
    } else {
        digits = text;
    }
    if (digits.size() != 32)
        return false;
    uint8_t raw[16];
    for (int i = 0; i < 16; ++i) {
        // Each pair must be consumed in full, so a non-hex character fails.
        const auto result = std::from_chars(digits.data() + 2 * i, digits.data() + 2 * i + 2, raw[i], 16);
        if (result.ec != std::errc() || result.ptr != digits.data() + 2 * i + 2)
            return false;
    }
    // Text order is the fields' value order; the first three go into bytes
    // in the chosen order, the last eight as they are.
    store(load(raw, 4, true), 4, bigEndian, out);
    store(load(raw + 4, 2, true), 2, bigEndian, out);
    store(load(raw + 6, 2, true), 2, bigEndian, out);
    out.insert(out.end(), raw + 8, raw + 16);
    return true;
}

// --- dates -------------------------------------------------------------------

int64_t daysFromCivil(int64_t year, unsigned month, unsigned day)
{
    // Years count from March, so January and February belong to the year before and a leap day
    // ends its year; an era is 400 years, with floor division for negative years.
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = unsigned(year - era * 400);
    // Days since March 1: (153 * m + 2) / 5 sums the month lengths before month m, m counting from
    // March as 0.
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 1970-01-01 becomes year 1969 of era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, and 4
    // * 146097 + 135080 - 719468 = 0.
    return era * 146097 + int64_t(dayOfEra) - 719468;
}

void civilFromDays(int64_t days, int64_t& year, unsigned& month, unsigned& day)
{
    // The inverse: the shift makes day 0 fall on March 1 of year 0, and eras again use floor
    // division.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = unsigned(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * mp + 2) / 5 + 1;
    // mp counts months from March; 10 and 11 are January and February, which belong to the next
    // civil year.
    month = mp < 10 ? mp + 3 : mp - 9;
    year = int64_t(yearOfEra) + era * 400 + (month <= 2);
}

unsigned daysInMonth(int64_t year, unsigned month)
{
    // month must be 1 to 12; valid() checks that first, as && stops at the first false.
    static const unsigned days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // February 1900 has 28 days, February 2000 has 29.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

struct DateTime {
    int64_t year = 0;
    unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;

    bool valid() const
    {
        // second below 60, so no leap second; millisecond is checked but dateTimeText never shows
        // it.
        return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) && hour < 24 && minute < 60
            && second < 60 && millisecond < 1000;
    }
};

std::string dateTimeText(const DateTime& t, const char* suffix = "")
{
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02u:%02u:%02u%s", static_cast<long long>(t.year), t.month,
                  t.day, t.hour, t.minute, t.second, suffix);
    return text;
}

// "Y-M-D", optionally " h:m" or " h:m:s", optionally " UTC"; digits only.
bool readDateTime(const std::string& typed, DateTime& t)
{
    std::string text = trimmed(typed);
    // " UTC" at the end is accepted and dropped, matched case as written.
    if (text.size() > 4 && text.compare(text.size() - 4, 4, " UTC") == 0)
        text = trimmed(text.substr(0, text.size() - 4));
    std::vector<std::string> parts = detail::splitAtBlanks(text);
    if (parts.empty() || parts.size() > 2)
        return false;
    auto numbers = [](const std::string& part, char separator, std::size_t least, std::size_t most,
                      std::vector<int64_t>& values) {
        const std::vector<std::string> fields = detail::splitAt(part, separator);
        if (fields.size() < least || fields.size() > most)
            return false;
        for (const std::string& field : fields) {
            int64_t value = 0;
            const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
            // Each field must be non-empty, at most five characters and fully consumed as a signed
            // decimal.
            if (field.empty() || field.size() > 5 || result.ec != std::errc() || result.ptr != field.data() + field.size())
                return false;
            values.push_back(value);
        }
        return true;
    };
    std::vector<int64_t> date;
    std::vector<int64_t> time;
    if (!numbers(parts[0], '-', 3, 3, date) || (parts.size() == 2 && !numbers(parts[1], ':', 2, 3, time)))
        return false;
    // A missing time or missing seconds become 0: "2024-02-29" is midnight.
    time.resize(3, 0);
    t.year = date[0];
    t.month = unsigned(date[1]);
    t.day = unsigned(date[2]);
    t.hour = unsigned(time[0]);
    t.minute = unsigned(time[1]);
    t.second = unsigned(time[2]);
    // A negative month or day is refused here; negative hours, minutes or seconds wrap to large
    // unsigned values and fail valid(), as does "2023-02-29".
    return date[1] >= 0 && date[2] >= 0 && t.valid();
}

bool dateFromUnix(int64_t seconds, DateTime& t)
{
    // Years 1 to 9999 only: beyond them a date has no four-digit text.
    constexpr int64_t kFirst = -62135596800;  // 0001-01-01
    constexpr int64_t kLast = 253402300799;   // 9999-12-31 23:59:59
    if (seconds < kFirst || seconds > kLast)
        return false;
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    // Division truncates toward zero, so a negative remainder is moved into the previous day: -1
    // gives day -1 and 86399 seconds, 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = unsigned(rest / 3600);
    t.minute = unsigned(rest / 60 % 60);
    t.second = unsigned(rest % 60);
    return true;
}

int64_t unixFromDate(const DateTime& t)
{
    // 1970-01-02 00:00:00 gives 1 * 86400 = 86400.
    return daysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

bool dosDateTime(uint32_t value, DateTime& t)
{
    const uint32_t time = value & 0xFFFF;
    const uint32_t date = value >> 16;
    // Seconds are stored halved in bits 0-4, minutes in 5-10, hours in 11-15.
    t.second = (time & 31) * 2;
    t.minute = (time >> 5) & 63;
    t.hour = time >> 11;
    t.day = date & 31;
    t.month = (date >> 5) & 15;
    // Day in bits 0-4, month in 5-8, years since 1980 in 9-15, so 1980 to 2107; 0x00210000 is
    // 1980-01-01 00:00:00, and a zero value has month 0 and is refused.
    t.year = 1980 + (date >> 9);
    return t.valid();
}

// --- numbers -------------------------------------------------------------------

bool readReal(const std::string& typed, double& value)
{
    const std::string text = trimmed(typed);
    const char* begin = text.data();
    // std::from_chars takes no leading "+", so one is stepped over; the rest must be consumed in
    // full.
    if (!text.empty() && text[0] == '+')
        ++begin;
    const auto result = std::from_chars(begin, text.data() + text.size(), value);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

struct IntegerType {
    const char* name;
    int size;
    bool isSigned;
};
const IntegerType kIntegerTypes[] = {
    {"unsigned byte", 1, false}, {"signed byte", 1, true},  {"signed short", 2, true}, {"unsigned short", 2, false},
    {"unsigned long", 4, false}, {"signed long", 4, true},  {"signed quad", 8, true},  {"unsigned quad", 8, false},
};

bool readInteger(const IntegerType& type, const std::string& text, bool bigEndian, std::vector<uint8_t>& out)
{
    const int bits = 8 * type.size;
    uint64_t pattern = 0;
    if (type.size == 8) {
        if (readWholeInteger(text, 10, 64, pattern) != NumberProblem::None)
            return false;
        // Either signedness reads all 64 bits; the sign says which it is.
        const bool negative = trimmed(text).rfind('-', 0) == 0;
        if (negative && !type.isSigned)
            return false;
        // A positive value above INT64_MAX fits only the unsigned quad.
        if (type.isSigned && !negative && pattern > uint64_t(INT64_MAX))
            return false;
    } else {
        const int64_t minimum = type.isSigned ? -(int64_t(1) << (bits - 1)) : 0;
        // A signed short takes -32768 to 32767, an unsigned long 0 to 4294967295.
        const int64_t maximum = type.isSigned ? (int64_t(1) << (bits - 1)) - 1 : (int64_t(1) << bits) - 1;
        int64_t value = 0;
        if (readTypedNumber(text, false, minimum, maximum, value) != NumberProblem::None)
            return false;
        // A negative value keeps its two's complement pattern and store writes the low bytes, so
        // -1 as a signed short gives FF FF.
        pattern = uint64_t(value);
    }
    store(pattern, type.size, bigEndian, out);
    return true;
}

}  // namespace

const std::vector<Row>& rows()
{
    static const std::vector<Row> list{Row::Utf8Character, Row::Utf16Character, Row::Guid, Row::ByteBits,
                                       Row::DosDateTime, Row::UnixTime32, Row::UnixTime64};
    return list;
}

int valueSize(Row row, const uint8_t* bytes, int64_t count, bool bigEndian)
{
    uint32_t cp = 0;
    switch (row) {
    // A character row takes the length of the character at bytes, never less than one unit when
    // none decodes.
    case Row::Utf8Character: return std::max(1, decodeUtf8(bytes, count, cp));
    case Row::Utf16Character: return std::max(2, decodeUtf16(bytes, count, bigEndian, cp));
    case Row::Guid: return 16;
    case Row::ByteBits: return 1;
    case Row::DosDateTime:
    case Row::UnixTime32: return 4;
    case Row::UnixTime64: return 8;
    }
    // Reached only for a value outside the listed rows.
    return 1;
}

std::string format(Row row, const uint8_t* bytes, int64_t count, bool bigEndian)
{
    // A character row needs just one unit to be shown; bytes that decode to nothing then give
    // kNoValue rather than kNotAvailable.
    const int fixed = row == Row::Utf8Character ? 1 : row == Row::Utf16Character ? 2 : valueSize(row, bytes, count, bigEndian);
    if (count < fixed)
        return kNotAvailable;
    uint32_t cp = 0;
    DateTime t;
    switch (row) {
    case Row::Utf8Character:
        return decodeUtf8(bytes, count, cp) > 0 ? characterText(cp) : kNoValue;
    case Row::Utf16Character:
        return decodeUtf16(bytes, count, bigEndian, cp) > 0 ? characterText(cp) : kNoValue;
    case Row::Guid: return guidText(bytes, bigEndian);
    case Row::ByteBits: {
        std::string bits;
        // Most significant bit first: 0x05 gives "00000101".
        for (int bit = 7; bit >= 0; --bit)
            bits += (bytes[0] >> bit) & 1 ? '1' : '0';
        return bits;
    }
    case Row::DosDateTime:
        return dosDateTime(uint32_t(load(bytes, 4, bigEndian)), t) ? dateTimeText(t) : kNoValue;
    case Row::UnixTime32:
        // The 32 bits are read as signed, so FF FF FF FF is -1, shown as 1969-12-31 23:59:59 UTC.
        return dateFromUnix(int32_t(uint32_t(load(bytes, 4, bigEndian))), t) ? dateTimeText(t, " UTC") : kNoValue;
    case Row::UnixTime64:
        // A count outside years 1 to 9999 gives kNoValue.
        return dateFromUnix(int64_t(load(bytes, 8, bigEndian)), t) ? dateTimeText(t, " UTC") : kNoValue;
    }
    return kNoValue;
}

bool parse(Row row, const std::string& text, bool bigEndian, std::vector<uint8_t>& bytes)
{
    // Every failing case below returns before writing, so false leaves bytes empty.
    bytes.clear();
    uint32_t cp = 0;
    DateTime t;
    switch (row) {
    case Row::Utf8Character: {
        if (!readCharacter(text, cp))
            return false;
        std::string utf8;
        appendUtf8(cp, utf8);
        bytes.assign(utf8.begin(), utf8.end());
        return true;
    }
    case Row::Utf16Character:
        if (!readCharacter(text, cp))
            return false;
        if (cp < 0x10000) {
            store(cp, 2, bigEndian, bytes);
        } else {
            // 0x1F600 - 0x10000 = 0xF600 splits into 0x3D, giving D83D, and 0x200, giving DE00.
            store(0xD800 + ((cp - 0x10000) >> 10), 2, bigEndian, bytes);
            store(0xDC00 + ((cp - 0x10000) & 0x3FF), 2, bigEndian, bytes);
        }
        return true;
    case Row::Guid: return readGuid(text, bigEndian, bytes);
    case Row::ByteBits: {
        const std::string bits = trimmed(text);
        // One to eight binary digits; fewer fill the low bits, so "101" gives 5.
        if (bits.empty() || bits.size() > 8 || bits.find_first_not_of("01") != std::string::npos)
            return false;
        bytes.push_back(uint8_t(std::stoul(bits, nullptr, 2)));
        return true;
    }
    case Row::DosDateTime: {
        // Only years the DOS fields hold, and even seconds, since seconds are stored halved.
        if (!readDateTime(text, t) || t.year < 1980 || t.year > 2107 || t.second % 2 != 0)
            return false;
        const uint32_t date = uint32_t(t.year - 1980) << 9 | t.month << 5 | t.day;
        const uint32_t time = t.hour << 11 | t.minute << 5 | t.second / 2;
        // The reverse of dosDateTime: 1980-01-01 00:00:00 gives 0x00210000.
        store(date << 16 | time, 4, bigEndian, bytes);
        return true;
    }
    case Row::UnixTime32:
    case Row::UnixTime64: {
        // The same year limits dateFromUnix applies when showing.
        if (!readDateTime(text, t) || t.year < 1 || t.year > 9999)
            return false;
        const int64_t seconds = unixFromDate(t);
        // The 32-bit row holds a signed count, so anything after 2038-01-19 03:14:07 UTC is
        // refused.
        if (row == Row::UnixTime32 && (seconds < INT32_MIN || seconds > INT32_MAX))
            return false;
        // A negative count is stored as its two's complement low bytes.
        store(uint64_t(seconds), row == Row::UnixTime32 ? 4 : 8, bigEndian, bytes);
        return true;
    }
    }
    return false;
}

bool isValidSystemTime(const uint8_t* bytes, bool bigEndian)
{
    uint8_t record[16];
    for (int i = 0; i < 16; ++i)
        record[i] = bytes[bigEndian ? 15 - i : i];
    auto field = [&record](int index) { return unsigned(detail::loadLittle(record + 2 * index, 2)); };
    DateTime t;
    t.year = field(0);
    t.month = field(1);
    t.day = field(3);
    t.hour = field(4);
    t.minute = field(5);
    t.second = field(6);
    t.millisecond = field(7);
    // Besides the year range, field 2, the weekday, must be 0 to 6; valid() checks the rest,
    // millisecond below 1000 included.
    return t.year >= 1601 && t.year <= 30827 && field(2) <= 6 && t.valid();
}

bool parseTypeValue(const TypeNode& type, const std::string& text, bool bigEndian, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    const std::string& name = type.name();
    for (const IntegerType& integer : kIntegerTypes)
        if (name == integer.name)
            return readInteger(integer, text, bigEndian, bytes);
    if (name == "float" || name == "double") {
        double value = 0;
        if (!readReal(text, value))
            return false;
        if (name == "float") {
            // A finite value beyond the float range is refused rather than becoming infinity;
            // infinities and NaN pass as they are.
            if (std::isfinite(value) && std::fabs(value) > double(FLT_MAX))
                return false;
            const auto single = float(value);
            uint32_t bits = 0;
            std::memcpy(&bits, &single, 4);
            store(bits, 4, bigEndian, bytes);
        } else {
            uint64_t bits = 0;
            std::memcpy(&bits, &value, 8);
            store(bits, 8, bigEndian, bytes);
        }
        return true;
    }
    // char and the time types: their own reading, which refuses what is no
    // value; a SYSTEMTIME reads any fields, so its date is checked here.
    bytes = type.parse(trimmed(text), bigEndian);
    // The type's own reading must give exactly its size; after a refusal bytes may still hold what
    // type.parse returned.
    if (bytes.empty() || int(bytes.size()) != type.size())
        return false;
    if (name == "SYSTEMTIME" && !isValidSystemTime(bytes.data(), bigEndian))
        return false;
    return true;
}

}  // namespace inspector
