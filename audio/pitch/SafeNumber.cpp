#include "audio/pitch/SafeNumber.h"

#include <cmath>
#include <limits>

namespace QuorAudio
{

namespace
{
    // More significant digits than this overflow JUCE's exponent; nine always fit.
    constexpr int maxExponentDigits = 9;
}

double SafeNumber::read (const juce::String& text) noexcept
{
    // The span JUCE's reader takes: a sign, digits with at most one point, then an exponent.
    auto p = text.getCharPointer().findEndOfWhitespace();
    const auto start = p;
    if (*p == '-' || *p == '+')
        ++p;

    bool digits = false;
    for (bool point = false;; ++p)
    {
        if (p.isDigit())
            digits = true;
        else if (*p == '.' && ! point)
            point = true;
        else
            break;
    }

    if (! digits || (*p != 'e' && *p != 'E'))
        return text.getDoubleValue();

    auto e = p + 1;
    const bool negativeExponent = *e == '-';
    if (*e == '-' || *e == '+')
        ++e;
    while (*e == '0')   // leading zeros add nothing to the exponent
        ++e;

    int significant = 0;
    while (e.isDigit() && significant <= maxExponentDigits)
    {
        ++e;
        ++significant;
    }

    if (significant <= maxExponentDigits)
        return text.getDoubleValue();

    // The part before the exponent is safe to read on its own.
    const auto mantissa = juce::String (start, p).getDoubleValue();
    if (mantissa == 0.0 || negativeExponent)
        return std::copysign (0.0, mantissa);
    return std::copysign (std::numeric_limits<double>::infinity(), mantissa);
}

double SafeNumber::attribute (const juce::XmlElement& element, juce::StringRef name, double fallback)
{
    return element.hasAttribute (name) ? read (element.getStringAttribute (name)) : fallback;
}

} // namespace QuorAudio
