// own
#include "platform/codepage.h"
#include "platform/filesystem.h"

// system
#include <cerrno>
#include <iconv.h>

// standard
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace platform {

namespace {

std::mutex g_codePageMutex;
std::string g_codePage = "CP936";
// Bumped on every change so that per-thread caches notice it.
unsigned g_codePageGeneration = 1;

std::pair<std::string, unsigned> currentCodePage()
{
    std::lock_guard<std::mutex> lock(g_codePageMutex);
    return {g_codePage, g_codePageGeneration};
}

// One iconv descriptor per direction, kept per thread: iconv_t carries shift
// state and must not be shared between threads, and opening one per call
// would cost more than the conversion of a short string.
class Converter {
public:
    Converter(const std::string& to, const std::string& from)
        : m_cd(::iconv_open(to.c_str(), from.c_str())) {}
    ~Converter()
    {
        if (valid())
            ::iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts all of input. An input sequence that cannot be converted (or is
    // cut off at the end) is skipped by `skip(in, left)` bytes and replaced by
    // `replacement`.
    template <typename Skip>
    std::string convert(const std::string& input, const std::string& replacement, Skip skip)
    {
        std::string result;
        if (!valid()) {
            return result;
        }
        ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        std::array<char, 1024> buffer;
        while (inLeft > 0) {
            char* out = buffer.data();
            std::size_t outLeft = buffer.size();
            std::size_t rc = ::iconv(m_cd, &in, &inLeft, &out, &outLeft);
            int error = errno;
            result.append(buffer.data(), buffer.size() - outLeft);
            if (rc != static_cast<std::size_t>(-1))
                continue;
            if (error == E2BIG)
                continue;
            // EILSEQ or EINVAL: replace and step over the offending input.
            std::size_t n = std::min(inLeft, std::max<std::size_t>(1, skip(in, inLeft)));
            in += n;
            inLeft -= n;
            result += replacement;
            ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        ::iconv(m_cd, nullptr, nullptr, &out, &outLeft);
        result.append(buffer.data(), buffer.size() - outLeft);
        return result;
    }

    // All of input or nothing: no replacement, no skipping.
    bool convertStrict(const std::string& input, std::string& result)
    {
        result.clear();
        if (!valid())
            return false;
        ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        std::array<char, 256> buffer;
        while (inLeft > 0) {
            char* out = buffer.data();
            std::size_t outLeft = buffer.size();
            std::size_t rc = ::iconv(m_cd, &in, &inLeft, &out, &outLeft);
            int error = errno;
            result.append(buffer.data(), buffer.size() - outLeft);
            // glibc counts characters converted irreversibly (substituted)
            // in rc; those have no true counterpart.
            if (rc == static_cast<std::size_t>(-1) && error != E2BIG)
                return false;
            if (rc != static_cast<std::size_t>(-1) && rc > 0)
                return false;
        }
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        if (::iconv(m_cd, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1))
            return false;
        result.append(buffer.data(), buffer.size() - outLeft);
        return true;
    }

    // True when the single byte b is an incomplete sequence: the start of a
    // multi-byte character.
    bool startsSequence(unsigned char b)
    {
        if (!valid())
            return false;
        ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char byte = static_cast<char>(b);
        char* in = &byte;
        std::size_t inLeft = 1;
        std::array<char, 16> buffer;
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        std::size_t rc = ::iconv(m_cd, &in, &inLeft, &out, &outLeft);
        return rc == static_cast<std::size_t>(-1) && errno == EINVAL;
    }

private:
    iconv_t m_cd;
};

// Length of the UTF-8 sequence starting at in (1 for a stray byte).
std::size_t utf8SequenceLength(const char* in, std::size_t left)
{
    auto lead = static_cast<unsigned char>(in[0]);
    std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
    // Stop at the first byte that is not a continuation byte.
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= left || (static_cast<unsigned char>(in[i]) & 0xC0) != 0x80)
            return i;
    }
    return length;
}

std::size_t oneByte(const char*, std::size_t) { return 1; }
std::size_t oneUnit(const char*, std::size_t left) { return left >= 2 ? 2 : left; }

const std::string kReplacementCharacter = "\xEF\xBF\xBD";

struct ThreadConverters {
    unsigned generation = 0;
    std::string codePage;
    std::map<std::pair<std::string, std::string>, std::unique_ptr<Converter>> byPair;
    std::array<signed char, 256> leadBytes{};   // -1 unknown, 0 no, 1 yes

    Converter& get(const std::string& to, const std::string& from)
    {
        auto& slot = byPair[{to, from}];
        if (!slot)
            slot = std::make_unique<Converter>(to, from);
        return *slot;
    }
};

// This thread's converters, dropped when the code page changed.
ThreadConverters& threadConverters()
{
    thread_local ThreadConverters converters;
    auto [codePage, generation] = currentCodePage();
    if (converters.generation != generation) {
        converters.byPair.clear();
        converters.codePage = codePage;
        converters.generation = generation;
        converters.leadBytes.fill(-1);
    }
    return converters;
}

}  // namespace

std::string ansiCodePage() { return currentCodePage().first; }

bool setAnsiCodePage(const std::string& name)
{
    {
        Converter toUtf8("UTF-8", name);
        Converter fromUtf8(name, "UTF-8");
        if (!toUtf8.valid() || !fromUtf8.valid()) {
            setLastError(EINVAL);
            return false;
        }
    }
    std::lock_guard<std::mutex> lock(g_codePageMutex);
    g_codePage = name;
    ++g_codePageGeneration;
    return true;
}

std::string utf8ToAnsi(const std::string& utf8)
{
    ThreadConverters& converters = threadConverters();
    return converters.get(converters.codePage, "UTF-8").convert(utf8, "?", utf8SequenceLength);
}

std::string ansiToUtf8(const std::string& ansi)
{
    ThreadConverters& converters = threadConverters();
    return converters.get("UTF-8", converters.codePage).convert(ansi, kReplacementCharacter, oneByte);
}

std::string utf8ToUtf16le(const std::string& utf8)
{
    return threadConverters().get("UTF-16LE", "UTF-8").convert(utf8, std::string("\xFD\xFF", 2), utf8SequenceLength);
}

std::string utf16leToUtf8(const std::string& utf16le)
{
    return threadConverters().get("UTF-8", "UTF-16LE").convert(utf16le, kReplacementCharacter, oneUnit);
}

bool isAnsiLeadByte(unsigned char b)
{
    if (b < 0x80)
        return false;
    ThreadConverters& converters = threadConverters();
    signed char& known = converters.leadBytes[b];
    if (known < 0)
        known = converters.get("UTF-8", converters.codePage).startsSequence(b) ? 1 : 0;
    return known == 1;
}

bool encodingKnown(const std::string& name)
{
    Converter toUtf8("UTF-8", name);
    Converter fromUtf8(name, "UTF-8");
    return toUtf8.valid() && fromUtf8.valid();
}

bool convertStrict(const std::string& input, const std::string& from, const std::string& to, std::string& out)
{
    return threadConverters().get(to, from).convertStrict(input, out);
}

}  // namespace platform
