#pragma once
// Reading a number typed by the user when the whole text must be that number:
// the operand of a data operation and a value to find. Unlike the lenient
// readers of the dialogs' live conversions (which stop at the first character
// that does not fit and wrap on overflow), these refuse junk after the number
// and a value the type cannot hold, so that a typing error never turns into
// other bytes. Blanks around the number are allowed. Locale-independent;
// pure functions, any thread.

// own
#include "settings/typednumber.h"  // NumberProblem, readWholeInteger, numberProblemText

// standard
#include <cstdint>
#include <string>

// A decimal real number: an optional sign, digits with an optional point and
// fraction, an optional exponent; with allowSpecial also "inf", "infinity"
// and "nan" (any case). OutOfRange when its magnitude is beyond the largest
// finite value of a float (bytes 4) or a double (bytes 8); a number too small
// for the type reads as zero.
NumberProblem readWholeReal(const std::string& text, int bytes, bool allowSpecial, double& value);
