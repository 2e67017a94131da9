#pragma once
// The Operations menu: each command with the operation it opens the dialog
// for and the description the dialog shows. An operation is known by the
// string id of its name and an element type by the id of its type name
// (msg::OperationAdd, msg::TypeUnsignedByte: the keys of the operation table).

// own
#include "resources/messageids.h"

namespace OperationIds {

// One entry of the Operations menu: the command that opens the operation
// dialog for an operation, with the description the dialog shows.
struct MenuEntry {
    int commandId;
    int nameId;
    int descriptionId;
};

// In the order of the Operations menu.
constexpr MenuEntry kMenu[] = {
    {32918, msg::OperationAdd, msg::AddDescription},
    {32919, msg::OperationSubtract, msg::SubtractDescription},
    {32920, msg::OperationMultiply, msg::MultiplyDescription},
    {32921, msg::OperationDivide, msg::DivideDescription},
    {32922, msg::OperationMod, msg::ModDescription},
    {32923, msg::OperationAnd, msg::AndDescription},
    {32929, msg::OperationOr, msg::OrDescription},
    {32934, msg::OperationXor, msg::XorDescription},
    {32930, msg::OperationRotateLeft, msg::RotateLeftDescription},
    {32931, msg::OperationRotateRight, msg::RotateRightDescription},
    {32932, msg::OperationShiftLeft, msg::ShiftLeftDescription},
    {32933, msg::OperationShiftRight, msg::ShiftRightDescription},
    {32928, msg::OperationInvertBits, msg::InvertBitsDescription},
    {32924, msg::OperationByteSwap, msg::ByteSwapDescription},
    {32926, msg::OperationChangeSign, msg::ChangeSignDescription},
    {32925, msg::OperationUpperLimit, msg::UpperLimitDescription},
    {32927, msg::OperationLowerLimit, msg::LowerLimitDescription},
    {32935, msg::OperationInvertCase, msg::InvertCaseDescription},
    {32936, msg::OperationLowerCase, msg::LowerCaseDescription},
    {32937, msg::OperationUpperCase, msg::UpperCaseDescription},
};

}  // namespace OperationIds
