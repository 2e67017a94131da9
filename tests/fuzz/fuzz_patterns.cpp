// libFuzzer target: find and replace patterns of every find type (hex, text
// of each kind, the ten value types in either byte order), as the dialogs
// build them from what the user typed. The preview parses back into the bytes
// it shows; a hex text the dialog accepts gives exactly its digits' bytes; an
// accepted value gives as many bytes as its type is wide; the pattern built
// matches a buffer where a plain byte-by-byte comparison says it does, and the
// byte scanning primitives agree with plain loops.

// own
#include "search/bytescan.h"
#include "search/patternbuilder.h"
#include "search/searchpattern.h"
#include "tests/fuzz/fuzzsupport.h"

// standard
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace {

int valueWidth(int findType)
{
    static const int widths[] = {0, 0, 1, 1, 2, 2, 4, 4, 8, 8, 4, 8};
    return widths[findType];
}

std::string previewOf(const std::vector<uint8_t>& bytes)
{
    std::string out;
    char pair[4];
    for (uint8_t byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02X ", byte);
        out += pair;
    }
    return out;
}

// The bytes of a hex text: blank-separated words, each cut into groups of
// two characters, each group one byte.
std::vector<uint8_t> hexDigitsOf(const std::string& typed)
{
    std::vector<uint8_t> out;
    std::string word;
    const auto flush = [&] {
        for (size_t i = 0; i < word.size(); i += 2)
            out.push_back(static_cast<uint8_t>(std::stoi(word.substr(i, 2), nullptr, 16)));
        word.clear();
    };
    for (char c : typed) {
        if (c == ' ' || c == '\t')
            flush();
        else
            word.push_back(c);
    }
    flush();
    return out;
}

std::string withoutBlanks(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

bool plainMatch(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& alternatives,
                const std::vector<uint8_t>& buffer, size_t at)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        const uint8_t b = buffer[at + i];
        if (b != bytes[i] && (alternatives.empty() || b != alternatives[i]))
            return false;
    }
    return true;
}

void matchAgainst(const SearchPattern& pattern, const std::vector<uint8_t>& buffer)
{
    const auto check = [&](const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& alternatives) {
        if (bytes.empty() || bytes.size() > buffer.size())
            return;
        FUZZ_CHECK(alternatives.empty() || alternatives.size() == bytes.size());
        for (size_t at = 0; at + bytes.size() <= buffer.size(); ++at)
            FUZZ_CHECK(matchesAt(bytes.data(), alternatives.empty() ? nullptr : alternatives.data(),
                                 static_cast<int32_t>(bytes.size()), buffer.data(), static_cast<int64_t>(at))
                       == plainMatch(bytes, alternatives, buffer, at));
    };
    check(pattern.primary, pattern.primaryAlt);
    check(pattern.secondary, pattern.secondaryAlt);
}

void scanPrimitives(const std::vector<uint8_t>& buffer, const std::vector<uint8_t>& members)
{
    detail::ByteSet set;
    for (uint8_t member : members)
        set.add(member);
    const uint8_t* begin = buffer.data();
    const uint8_t* end = begin + buffer.size();
    const uint8_t* first = nullptr;
    const uint8_t* last = nullptr;
    for (const uint8_t* p = begin; p != end; ++p)
        if (set.contains(*p)) {
            if (first == nullptr)
                first = p;
            last = p;
        }
    FUZZ_CHECK(detail::findFirstOf(begin, end, set) == first);
    FUZZ_CHECK(detail::findLastOf(begin, end, set) == last);
    FUZZ_CHECK(detail::spanOf(begin, end, set) == (first == begin ? [&] {
                   int64_t n = 0;
                   while (begin + n != end && set.contains(begin[n]))
                       ++n;
                   return n;
               }() : 0));
    const size_t half = buffer.size() / 2;
    int64_t differences = 0;
    for (size_t i = 0; i < half; ++i)
        differences += buffer[i] != buffer[half + i];
    FUZZ_CHECK(detail::countDifferences(begin, begin + half, static_cast<int64_t>(half)) == differences);
}

}  // namespace

// Input: a choice byte, a second choice byte, the typed text (up to a zero
// byte), the replacement text (up to a zero byte), then the buffer searched.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const uint8_t choice = input.byte();
    const uint8_t more = input.byte();
    const int findType = choice % FindTypeCount;
    const int textKind = findType == FindText ? (choice / 16) % 3 : TextNone;
    const bool bigEndian = (more & 1) != 0;
    const bool ignoreCase = (more & 2) != 0;
    const int replaceType = (more >> 2) & 1;
    const std::string typed = input.part();
    const std::string replacement = input.part();
    const std::string rest = input.rest();
    const std::vector<uint8_t> buffer(rest.begin(), rest.end());

    const std::string problem = typedTextProblem(typed, findType);
    const std::string preview = previewText(typed, findType, textKind, bigEndian);
    const SearchPattern pattern = patternFromPreview(preview, textKind, ignoreCase);
    if (preview.find('|') == std::string::npos)
        FUZZ_CHECK(withoutBlanks(previewOf(parsePreviewBytes(preview))) == withoutBlanks(preview));
    if (problem.empty()) {
        if (findType == FindHex)
            FUZZ_CHECK(pattern.primary == hexDigitsOf(typed));
        else if (findType != FindText)
            FUZZ_CHECK(static_cast<int>(pattern.primary.size()) == valueWidth(findType));
    }
    if (findType == FindText && textKind != TextAsciiOrUnicode)
        FUZZ_CHECK(!typed.empty() || pattern.primary.empty());
    matchAgainst(pattern, buffer);
    scanPrimitives(buffer, std::vector<uint8_t>(typed.begin(), typed.begin() + std::min<size_t>(typed.size(), 4)));

    const std::string replacementPreview =
        replacementPreviewText(replacement, findType, textKind, replaceType, bigEndian);
    parsePreviewBytes(replacementPreview);
    if (typedTextProblem(replacement, findType).empty() && findType == FindHex)
        FUZZ_CHECK(parsePreviewBytes(replacementPreview) == hexDigitsOf(replacement));
    updatedHistory(typed, {replacement, typed, std::string()});
    readDecimalInteger(typed);
    readDecimalReal(typed);
    return 0;
}
