// The proxy text's rule, as both updates apply it: two characters or more once the spaces and control
// characters at its ends are left out.
#include "converter/update/proxy_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kuc::update {
namespace {

TEST(ProxyText, NamesAProxyWithTwoCharactersBesidesTheBlanksAtItsEnds) {
  EXPECT_TRUE(NamesAProxy("proxy.example:3128"));
  EXPECT_TRUE(NamesAProxy("ab"));
  EXPECT_TRUE(NamesAProxy("  ab  "));
  EXPECT_TRUE(NamesAProxy("\ta b\r\n"));  // a space inside counts

  EXPECT_FALSE(NamesAProxy(""));
  EXPECT_FALSE(NamesAProxy("x"));
  EXPECT_FALSE(NamesAProxy(" x "));
  EXPECT_FALSE(NamesAProxy("x\t"));
  EXPECT_FALSE(NamesAProxy("\t\t"));
  EXPECT_FALSE(NamesAProxy(std::string("\0x\0", 3)));
  EXPECT_TRUE(NamesAProxy("\xE9\xE9"));  // letters beyond ASCII are no blanks
}

}  // namespace
}  // namespace kuc::update
