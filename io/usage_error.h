#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rigel::io {

// A bad command line: the message names the option and the value; exit 2.
class UsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A length or load as the window's spin fields read it, or a UsageError.
std::int32_t ParseIntOption(std::string_view option, const std::string& text);

// The same, the error saying what is wanted in the field's words, as
// "--length: длина — целое число сантиметров от 120 до 1200: «12,5»".
std::int32_t ParseIntOption(std::string_view option, const std::string& text,
                            std::string_view wanted);

// The grade list's items as help and messages name them: "150, 200, …, 400".
std::string GradeListText();

} // namespace rigel::io
