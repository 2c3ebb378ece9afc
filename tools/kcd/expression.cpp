/*
 * Evaluates arithmetic text by recursive descent, computing values as it reads, with no syntax
 * tree. Sum calls Product and Product calls Factor, which gives * and / their precedence; Factor
 * returns to Sum for parentheses. All share the cursor at_, and an empty optional from any level
 * ends the evaluation.
 */
#include "tools/kcd/expression.h"

#include <charconv>

namespace kuc::kcd {
namespace {

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<long double> Whole() {
    std::optional<long double> value = Sum();
    // Text left over is an error: "2)" yields 2 from Sum, but the cursor stops at 1 of 2.
    if (!value || at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  std::optional<long double> Sum() {
    std::optional<long double> value = Product();
    while (value && (Peek() == '+' || Peek() == '-')) {
      const char op = text_[at_++];
      const std::optional<long double> right = Product();
      if (!right) return std::nullopt;
      // Folding into value at once makes operators group from the left: 8-3-2 is 5-2, hence 3.
      value = op == '+' ? *value + *right : *value - *right;
    }
    return value;
  }

  std::optional<long double> Product() {
    std::optional<long double> value = Factor();
    while (value && (Peek() == '*' || Peek() == '/')) {
      const char op = text_[at_++];
      const std::optional<long double> right = Factor();
      if (!right || (op == '/' && *right == 0)) return std::nullopt;
      value = op == '*' ? *value * *right : *value / *right;
    }
    return value;
  }

  std::optional<long double> Factor() {
    if (Peek() == '-' || Peek() == '+') {
      const char sign = text_[at_++];
      // Recursing here lets signs stack and follow an operator, as in 2*-3.
      const std::optional<long double> value = Factor();
      if (!value) return std::nullopt;
      return sign == '-' ? -*value : *value;
    }
    if (Peek() == '(') {
      ++at_;
      const std::optional<long double> value = Sum();
      if (!value || Peek() != ')') return std::nullopt;
      ++at_;
      return value;
    }
    long double value = 0;
    const char* begin = text_.data() + at_;
    // An exponent belongs to the number, so the minus in 1e-3 never reaches Sum.
    const std::from_chars_result read = std::from_chars(begin, text_.data() + text_.size(), value);
    if (read.ec != std::errc() || read.ptr == begin) return std::nullopt;
    at_ += static_cast<std::size_t>(read.ptr - begin);
    return value;
  }

  // The '\0' at the end matches no operator or parenthesis, so callers need no bounds check.
  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<long double> EvaluateExpression(std::string_view text) { return Parser(text).Whole(); }

bool IsPlainNumber(std::string_view text) {
  double value = 0;
  // from_chars takes a leading minus but no plus, so "+5" is not plain.
  const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && read.ec == std::errc() && read.ptr == text.data() + text.size();
}

}  // namespace kuc::kcd
