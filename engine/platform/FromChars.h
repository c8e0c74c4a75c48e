#pragma once
// std::from_chars for every number type, also where the standard library has it for integers only (the
// browser build's libc++): there a floating-point text is read with strtod under the same rules (no
// leading blanks or '+', no hexadecimal, the longest number at the front).
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace fg {

template <typename Number>
std::from_chars_result FromChars(const char* first, const char* last, Number& value) {
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<Number>) {
        const std::string text(first, last);
        const bool shaped = !text.empty() && text.find_first_of("xX") == std::string::npos &&
                            (text[0] == '-' || text[0] == '.' || (text[0] >= '0' && text[0] <= '9') ||
                             text[0] == 'i' || text[0] == 'I' || text[0] == 'n' || text[0] == 'N');
        if (!shaped || (text[0] == '-' && text.size() > 1 && (text[1] == ' ' || text[1] == '+')))
            return {first, std::errc::invalid_argument};
        char* end = nullptr;
        errno = 0;
        const long double parsed = std::strtold(text.c_str(), &end);
        const auto used = static_cast<size_t>(end - text.c_str());
        if (used == 0) return {first, std::errc::invalid_argument};
        if (errno == ERANGE ||
            (std::isfinite(parsed) && std::fabs(parsed) > std::numeric_limits<Number>::max()))
            return {first + used, std::errc::result_out_of_range};
        value = static_cast<Number>(parsed);
        return {first + used, std::errc()};
    } else {
        return std::from_chars(first, last, value);
    }
#else
    return std::from_chars(first, last, value);
#endif
}

}  // namespace fg
