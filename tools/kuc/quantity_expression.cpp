/*
 * Reads arithmetic from a given place in a text by recursive descent and gives its value and where
 * it ends. Whole starts at Sum, and each level calls the next tighter one: Product, Unary, Power,
 * Primary, Number; a bracket leads back to Sum and an exponent back to Unary. They all move the
 * one position at_, and a failure is stored by Error and handed up as nullopt until Whole turns it
 * into the result. A Parser therefore serves a single reading.
 */
#include "tools/kuc/quantity_expression.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "tools/kuc/blank.h"

namespace kuc::tool {
namespace {

constexpr char kTimes = '\xD7';      // ×
constexpr char kDividedBy = '\xF7';  // ÷

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Column(std::size_t at) { return std::to_string(at + 1); }

class Parser {
 public:
  Parser(std::string_view text, std::size_t start, char separator) : text_(text), at_(start), separator_(separator) {}

  Result<Quantity, ExpressionError> Whole() {
    SkipBlanks();
    const std::size_t begin = at_;
    const std::optional<long double> value = Sum();
    if (!value) return Fail(error_);
    // Where long double has the wider range, steps may pass beyond a double, as in 1e308*10/100;
    // only the final value must fit, before the cast.
    if (std::fabs(*value) > std::numeric_limits<double>::max()) {
      return Fail(ExpressionError{begin + 1, "the quantity beginning at column " + Column(begin) + " is too large"});
    }
    // end_ and not at_, since the search for a further operator has already skipped blanks: for
    // "34 cm" at_ is 3 and end_ is 2.
    return Quantity{static_cast<double>(*value), end_};
  }

 private:
  std::optional<long double> Sum() {
    std::optional<long double> value = Product();
    while (value) {
      SkipBlanks();
      const char op = Peek();
      if (op != '+' && op != '-') break;
      // Once the operator is taken an operand must follow: "3 + cm" is refused at column 5 rather
      // than ending after "3".
      const std::size_t opAt = at_++;
      const std::optional<long double> right = Product();
      if (!right) return std::nullopt;
      value = Checked(op == '+' ? *value + *right : *value - *right, opAt);
    }
    return value;
  }

  std::optional<long double> Product() {
    std::optional<long double> value = Unary();
    while (value) {
      SkipBlanks();
      const char op = Peek();
      const bool power = op == '*' && PeekAt(at_ + 1) == '*';
      if (power || (op != '*' && op != '/' && op != kTimes && op != kDividedBy)) break;
      const std::size_t opAt = at_++;
      const std::optional<long double> right = Unary();
      if (!right) return std::nullopt;
      const bool divides = op == '/' || op == kDividedBy;
      // Tested before dividing, since Checked would report the resulting infinity or NaN as too
      // large.
      if (divides && *right == 0) return Error(opAt, "division by zero at column " + Column(opAt));
      value = Checked(divides ? *value / *right : *value * *right, opAt);
    }
    return value;
  }

  // A leading sign, then a power.
  std::optional<long double> Unary() {
    SkipBlanks();
    if (Peek() == '+' || Peek() == '-') {
      const std::size_t signAt = at_;
      const bool negative = text_[at_++] == '-';
      if (!Deeper(signAt)) return std::nullopt;
      const std::optional<long double> value = Unary();
      --depth_;
      if (!value) return std::nullopt;
      return negative ? -*value : *value;
    }
    return Power();
  }

  // base ^ exponent, the exponent itself a signed power: 2^-1, 2^3^2 = 2^9.
  std::optional<long double> Power() {
    const std::optional<long double> base = Primary();
    if (!base) return std::nullopt;
    const std::size_t save = at_;
    SkipBlanks();
    std::size_t width = 0;
    if (Peek() == '^') width = 1;
    if (Peek() == '*' && PeekAt(at_ + 1) == '*') width = 2;
    if (width == 0) {
      at_ = save;
      return base;
    }
    const std::size_t opAt = at_;
    at_ += width;
    // A chain such as 2^2^2 recurses once for each operator, so it counts toward the nesting limit
    // as well.
    if (!Deeper(opAt)) return std::nullopt;
    const std::optional<long double> exponent = Unary();
    --depth_;
    if (!exponent) return std::nullopt;
    if (*base == 0 && *exponent < 0) return Error(opAt, "division by zero at column " + Column(opAt));
    const long double value = std::pow(*base, *exponent);
    // A negative base with a fractional exponent, as in (-8)^(1/3), gives NaN; it is caught here
    // because Checked would call it too large.
    if (std::isnan(value)) {
      return Error(opAt, "the power at column " + Column(opAt) + " is not a real number");
    }
    return Checked(value, opAt);
  }

  std::optional<long double> Primary() {
    SkipBlanks();
    if (Peek() == '(') {
      const std::size_t open = at_++;
      if (!Deeper(open)) return std::nullopt;
      const std::optional<long double> value = Sum();
      --depth_;
      if (!value) return std::nullopt;
      SkipBlanks();
      if (Peek() != ')') {
        return Error(at_,
                     "\")\" is expected at column " + Column(at_) + ", to close the \"(\" at column " + Column(open));
      }
      // Replaces the end set by the last number inside: for "(1+2)", 4 becomes 5.
      end_ = ++at_;
      return value;
    }
    return Number();
  }

  // Digits with at most one decimal separator, then an optional exponent: "12", "1.5", ".5", "1.5e-3".
  std::optional<long double> Number() {
    const std::size_t begin = at_;
    std::size_t digits = 0;
    while (IsDigit(Peek())) ++at_, ++digits;
    if (Peek() == separator_) {
      ++at_;
      while (IsDigit(Peek())) ++at_, ++digits;
    }
    if (digits == 0) {
      at_ = begin;
      return Error(begin, "a number or \"(\" is expected at column " + Column(begin));
    }
    if (Peek() == 'e' || Peek() == 'E') {
      std::size_t exponent = at_ + 1;
      if (PeekAt(exponent) == '+' || PeekAt(exponent) == '-') ++exponent;
      // The "e" belongs to the number only when a digit follows it or its sign; "5eV" ends after
      // "5" and leaves "eV" to be read as a unit.
      if (IsDigit(PeekAt(exponent))) {
        at_ = exponent;
        while (IsDigit(Peek())) ++at_;
      }
    }
    // Must come before the copy, as plain holds just kLongestNumber characters; the separator and
    // exponent count too.
    if (at_ - begin > kLongestNumber) {
      return Error(begin, "the number at column " + Column(begin) + " is longer than " +
                              std::to_string(kLongestNumber) + " characters");
    }
    std::array<char, kLongestNumber> plain{};
    // from_chars expects a point whatever the locale, so the separator is rewritten.
    for (std::size_t i = begin; i < at_; ++i) plain[i - begin] = text_[i] == separator_ ? '.' : text_[i];
    double value = 0;
    const auto read = std::from_chars(plain.data(), plain.data() + (at_ - begin), value);
    if (read.ec != std::errc()) return Error(begin, "the number at column " + Column(begin) + " is out of range");
    end_ = at_;
    return value;
  }

  std::optional<long double> Checked(long double value, std::size_t opAt) {
    if (!std::isfinite(value)) return Error(opAt, "the quantity is too large at column " + Column(opAt));
    return value;
  }

  // Counts the level before the recursion, so the 64th is allowed and the 65th refused. A caller
  // given true must decrease depth_ when its recursion returns, on failure too; after false the
  // reading is over.
  bool Deeper(std::size_t at) {
    if (++depth_ <= kDeepestNesting) return true;
    Error(at,
          "brackets or signs are nested deeper than " + std::to_string(kDeepestNesting) + " at column " + Column(at));
    return false;
  }

  std::nullopt_t Error(std::size_t at, std::string message) {
    if (!failed_) error_ = ExpressionError{at + 1, std::move(message)};
    failed_ = true;
    return std::nullopt;
  }

  char Peek() const { return PeekAt(at_); }
  // Past the end this gives a null character, which is no digit or operator, so callers need no
  // length test.
  char PeekAt(std::size_t at) const { return at < text_.size() ? text_[at] : '\0'; }
  void SkipBlanks() {
    while (IsBlank(Peek())) ++at_;
  }

  std::string_view text_;
  std::size_t at_;
  std::size_t end_ = 0;
  char separator_;
  std::size_t depth_ = 0;
  bool failed_ = false;
  ExpressionError error_;
};

}  // namespace

Result<Quantity, ExpressionError> ReadQuantity(std::string_view text, std::size_t start, char decimalSeparator) {
  return Parser(text, start, decimalSeparator).Whole();
}

// Looks at the start only, so ReadQuantity may still refuse what follows. A separator counts only
// with a digit after it. "->" passes on its minus sign, so a caller that allows arrows must test
// for them itself.
bool BeginsQuantity(std::string_view text, std::size_t at, char decimalSeparator) {
  if (at >= text.size()) return false;
  const char c = text[at];
  if (IsDigit(c) || c == '(' || c == '+' || c == '-') return true;
  return c == decimalSeparator && at + 1 < text.size() && IsDigit(text[at + 1]);
}

}  // namespace kuc::tool
