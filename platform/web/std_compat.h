// Put in front of every C++ file of the browser build (web.cmake): what the standard library of
// Debian's emscripten (libc++ 14) lacks and the game's code uses, so that the code stays plain
// C++20 and the same for every build.
//
// operator<=> on std::string (libc++ has it from version 16), for defaulted comparisons of keys
// that hold texts.
//
// std::from_chars for floating-point numbers (libc++ has it from version 20): the same contract,
// read with strtod in the "C" locale the program runs in. No leading space, no '+', no hex
// (the general format reads "0x1" as 0 followed by "x1"); on a failure the value is left alone.
#pragma once
#ifdef __cplusplus
#include <cctype>
#include <cerrno>
#include <charconv>
#include <compare>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 16000
template <class C, class T, class A>
inline strong_ordering operator<=>(const basic_string<C, T, A>& a, const basic_string<C, T, A>& b) noexcept {
  const int c = a.compare(b);
  return c < 0 ? strong_ordering::less : c > 0 ? strong_ordering::greater : strong_ordering::equal;
}
#endif

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  if (first == last || *first == '+' || isspace(static_cast<unsigned char>(*first)))
    return {first, errc::invalid_argument};
  string text(first, last);  // strtod needs the end marked
  const size_t sign = text[0] == '-' ? 1 : 0;
  if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
    text.resize(sign + 1);
  char* end = nullptr;
  errno = 0;
  const double v = strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* ptr = first + (end - text.c_str());
  if (errno == ERANGE) return {ptr, errc::result_out_of_range};
  value = v;
  return {ptr, errc{}};
}

}  // namespace std
#endif
