// own
#include "structures/structmember.h"
#include "structures/typenode.h"

// standard
#include <algorithm>
#include <climits>

int saturatedProduct(int64_t a, int64_t b)
{
    if (a <= 0 || b <= 0)
        return 0;
    if (a > INT_MAX / b)
        return INT_MAX;
    return static_cast<int>(a * b);
}

StructMember::StructMember(TypeNode* type) : m_type(type) {}

int StructMember::memberSize(bool allElements) const
{
    if (m_type == nullptr)
        return 0;
    return allElements ? saturatedProduct(m_type->size(), elementCount()) : m_type->size();
}

std::string StructMember::formatValue(const uint8_t* data, int64_t available, bool swap, bool memberRow) const
{
    if (m_type == nullptr || (memberRow && m_arrayFlag == 1))
        return std::string();
    return m_type->format(data, available, swap);
}

std::vector<uint8_t> StructMember::parseValue(const std::string& text, bool swap) const
{
    if (m_type == nullptr)
        return {};
    return m_type->parse(text, swap);
}

int StructMember::elementCount() const
{
    int count = 1;
    for (int i = 0; i < m_dimensionCount; ++i)
        count = saturatedProduct(count, m_dimensions[i]);
    return count;
}

int StructMember::dimension(int index) const
{
    if (index < 0 || index >= m_dimensionCount)
        return 1;
    return m_dimensions[index];
}

void StructMember::setDimensions(int arrayFlag, int count, const int* values)
{
    setArrayFlag(arrayFlag);
    m_dimensions.fill(1);
    m_dimensionCount = std::clamp(count, 1, MaxDimensions);
    if (values == nullptr || count < 1)
        return;
    for (int i = 0; i < m_dimensionCount; ++i)
        m_dimensions[i] = std::max(values[i], 1);
}

void StructMember::setDimensions(int arrayFlag, const std::vector<int>& values)
{
    setDimensions(arrayFlag, static_cast<int>(std::min<size_t>(values.size(), INT_MAX)), values.data());
}
