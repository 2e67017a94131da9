#pragma once
// String-table ids of the data operations: the operation names, the element
// types, the descriptions the operation dialog shows, and the Operations menu
// commands. The texts themselves live in the string table.

namespace OperationIds {

// Operation names.
constexpr int kAdd = 61536;
constexpr int kSubtract = 61547;
constexpr int kMultiply = 61548;
constexpr int kDivide = 61549;
constexpr int kMod = 61550;
constexpr int kAnd = 61559;
constexpr int kOr = 61560;
constexpr int kXor = 61561;
constexpr int kRotateLeft = 61555;
constexpr int kRotateRight = 61556;
constexpr int kShiftLeft = 61553;
constexpr int kShiftRight = 61554;
constexpr int kInvertBits = 61552;
constexpr int kByteSwap = 61551;
constexpr int kChangeSign = 61562;
constexpr int kUpperLimit = 61557;
constexpr int kLowerLimit = 61558;
constexpr int kInvertCase = 61565;
constexpr int kLowerCase = 61564;
constexpr int kUpperCase = 61563;

// Element types.
constexpr int kUnsignedByte = 61534;
constexpr int kUnsignedShort = 61535;
constexpr int kUnsignedLong = 61537;
constexpr int kUnsignedQuad = 61540;
constexpr int kSignedByte = 61541;
constexpr int kSignedShort = 61542;
constexpr int kSignedLong = 61543;
constexpr int kSignedQuad = 61544;
constexpr int kFloat = 61545;
constexpr int kDouble = 61546;

// Warning shown when an operand is needed but the text is empty.
constexpr int kEnterValueMessage = 61539;

// One entry of the Operations menu: the command that opens the operation
// dialog for an operation, with the description the dialog shows.
struct MenuEntry {
    int commandId;
    int nameId;
    int descriptionId;
};

// In the order of the Operations menu.
constexpr MenuEntry kMenu[] = {
    {32918, kAdd, 61538},         {32919, kSubtract, 61566},    {32920, kMultiply, 61567},
    {32921, kDivide, 61568},      {32922, kMod, 61569},         {32923, kAnd, 61570},
    {32929, kOr, 61571},          {32934, kXor, 61572},         {32930, kRotateLeft, 61573},
    {32931, kRotateRight, 61574}, {32932, kShiftLeft, 61575},   {32933, kShiftRight, 61576},
    {32928, kInvertBits, 61577},  {32924, kByteSwap, 61578},    {32926, kChangeSign, 61579},
    {32925, kUpperLimit, 61580},  {32927, kLowerLimit, 61581},  {32935, kInvertCase, 61582},
    {32936, kLowerCase, 61583},   {32937, kUpperCase, 61584},
};

}  // namespace OperationIds
