// "float" and "double", shown as "%e" shows them.

// own
#include "structures/builtintypes.h"
#include "structures/valuetext.h"

// standard
#include <cfloat>
#include <cstring>
#include <limits>

FloatType::FloatType() : ScalarType("float", 4, {}) {}

std::string FloatType::formatValue(const uint8_t* bytes) const
{
    float value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return detail::exponentText(value);
}

// A magnitude beyond the float range becomes infinity, as the C library's
// reading gives it.
bool FloatType::parseValue(const std::string& text, uint8_t* bytes) const
{
    double wide = 0;
    if (!detail::readFloating(text, wide))
        return false;
    float value = 0;
    if (wide > FLT_MAX)
        value = std::numeric_limits<float>::infinity();
    else if (wide < -FLT_MAX)
        value = -std::numeric_limits<float>::infinity();
    else
        value = static_cast<float>(wide);
    std::memcpy(bytes, &value, sizeof value);
    return true;
}

DoubleType::DoubleType() : ScalarType("double", 8, {}) {}

std::string DoubleType::formatValue(const uint8_t* bytes) const
{
    double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return detail::exponentText(value);
}

// Read in double precision: 0.1 is stored as the double nearest 0.1, not as a
// widened float.
bool DoubleType::parseValue(const std::string& text, uint8_t* bytes) const
{
    double value = 0;
    if (!detail::readFloating(text, value))
        return false;
    std::memcpy(bytes, &value, sizeof value);
    return true;
}
