// own
#include "settings/displaypageform.h"
#include "resources/uilanguage.h"

// standard
#include <cstdlib>
#include <string>

namespace {

// The item whose text is exactly text, or NoItem.
int itemEqualTo(const std::vector<std::string>& items, const std::string& text)
{
    // The first item whose text is exactly equal, so "4" in the group list gives index 2.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == text)
            return static_cast<int>(i);
    return DisplayPageForm::NoItem;
}

// The first item that begins with text, or NoItem (the list's own search).
int itemBeginningWith(const std::vector<std::string>& items, const std::string& text)
{
    // Compares only the first text.size() characters of each item, so the first item that starts
    // with text wins. An empty text matches item 0 of a non-empty list.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].compare(0, text.size(), text) == 0)
            return static_cast<int>(i);
    return DisplayPageForm::NoItem;
}

// Passes a valid index through unchanged. Anything negative or past the end becomes NoItem.
int indexIn(const std::vector<std::string>& items, int index)
{
    return index >= 0 && index < static_cast<int>(items.size()) ? index : DisplayPageForm::NoItem;
}

// The list of the process's language (localized() for a whole list).
const std::vector<std::string>& inLanguage(const std::vector<std::string>& chinese,
                                           const std::vector<std::string>& english)
{
    // Only UiLanguage::English selects the English list. Every other language gets the Chinese
    // one.
    return uiLanguage() == UiLanguage::English ? english : chinese;
}

// The integer value of an item's leading digits ("8字节" gives 8).
int leadingNumber(const std::vector<std::string>& items, int index)
{
    // atoi reads the leading digits and stops at the first other character, so "4 bytes" gives 4.
    // at() throws on an index outside the list, so callers pass only a selected item.
    return std::atoi(items.at(static_cast<std::size_t>(index)).c_str());
}

}  // namespace

const std::vector<std::string>& DisplayPageForm::bytesPerLineItems()
{
    // Built once, on the first call: item i is the text of i+1, from "1" to "64".
    static const std::vector<std::string> items = [] {
        std::vector<std::string> counts;
        for (int count = 1; count <= 64; ++count)
            counts.push_back(std::to_string(count));
        return counts;
    }();
    return items;
}

const std::vector<std::string>& DisplayPageForm::groupItems()
{
    static const std::vector<std::string> items{"1", "2", "4", "8", "16"};
    return items;
}

// The lists with words are in the interface's language; the settings keep
// the item's index or number, never its text.
const std::vector<std::string>& DisplayPageForm::offsetLengthItems()
{
    static const std::vector<std::string> chinese{"4字节", "8字节"};
    static const std::vector<std::string> english{"4 bytes", "8 bytes"};
    return inLanguage(chinese, english);
}

const std::vector<std::string>& DisplayPageForm::textSetItems()
{
    static const std::vector<std::string> items{"ASCII", "Windows ASCII"};
    return items;
}

const std::vector<std::string>& DisplayPageForm::boldItems()
{
    static const std::vector<std::string> chinese{"正常", "加粗"};
    static const std::vector<std::string> english{"Normal", "Bold"};
    return inLanguage(chinese, english);
}

const std::vector<std::string>& DisplayPageForm::fontSizeItems()
{
    static const std::vector<std::string> items{"14", "16", "18", "20", "22", "24"};
    return items;
}

DisplayPageForm DisplayPageForm::fromSettings(const GlobalSettings& settings)
{
    DisplayPageForm form;
    // Item i stands for i+1 bytes, so 16 bytes selects index 15. Counts of 0 or above 64 select
    // nothing.
    form.bytesPerLine = indexIn(bytesPerLineItems(), settings.bytesPerLine() - 1);
    // The group is matched by its text. A group of 8 selects index 3, and a group of 3 selects
    // nothing.
    form.group = itemEqualTo(groupItems(), std::to_string(settings.bytesPerGroup()));
    // 8 digits are offsets of 4 bytes, 16 digits offsets of 8 bytes.
    form.offsetLength = settings.lenAddrOffset % 8 == 0 ? indexIn(offsetLengthItems(), settings.lenAddrOffset / 8 - 1)
                                                        : NoItem;
    // The stored charset number is used directly as the list index.
    form.textSet = indexIn(textSetItems(), settings.textCharset());
    form.bold = indexIn(boldItems(), settings.isBold);
    // The size is matched as a prefix of an item, so 18 selects "18".
    form.fontSize = itemBeginningWith(fontSizeItems(), std::to_string(settings.fontSize));
    form.highlightModify = settings.highlightModify != 0;
    return form;
}

void DisplayPageForm::apply(GlobalSettings& settings) const
{
    // Item i means i+1 bytes. With no selection, the stored count is kept and still rounded to the
    // group below.
    int bytes = bytesPerLine != NoItem ? bytesPerLine + 1 : settings.bytesPerLine();
    // The group is read back from the item's text: index 3, "8", gives 8.
    const int groupSize = group != NoItem ? leadingNumber(groupItems(), group) : settings.bytesPerGroup();
    // Rounding uses the group that will be stored, so the line always holds whole groups.
    bytes = roundToGroup(bytes, groupSize);
    settings.setBytesPerLine(bytes);
    settings.setBytesPerGroup(groupSize);
    if (offsetLength != NoItem)
        settings.lenAddrOffset = 2 * leadingNumber(offsetLengthItems(), offsetLength);
    if (textSet != NoItem)
        settings.setTextCharset(textSet);
    // The check box always has a state, so this field is always written.
    settings.highlightModify = highlightModify ? 1 : 0;
    if (bold != NoItem)
        settings.isBold = bold;
    if (fontSize != NoItem)
        settings.fontSize = leadingNumber(fontSizeItems(), fontSize);
}

// For example, 30 bytes with a group of 8 give 8 × 3 = 24. 5 bytes with a group of 8 give 0, which
// becomes one group of 8. The range check also keeps a group of 0 away from the division.
int DisplayPageForm::roundToGroup(int bytesPerLine, int group)
{
    if (group < 1 || group > 64)
        return bytesPerLine;
    const int rounded = group * (bytesPerLine / group);
    return rounded == 0 ? group : rounded;
}
