// ParseUrl over URLs and proxy texts, and the integer conversions of ports, status codes and lengths.
#include "platform/net/parse_url.h"

#include <gtest/gtest.h>

#include "platform/net/str_to_int.h"

namespace kuc::net {
namespace {

struct UrlCase {
  std::string text;
  UrlParts parts;  // scheme, user, password, host, port, path
};

TEST(ParseUrl, SplitsUrlsAndProxyTexts) {
  const std::vector<UrlCase> cases = {
      {"http://www.example.com/system/kuc1a.bin", {"http", "", "", "www.example.com", "", "/system/kuc1a.bin"}},
      {"http://www.example.com:8000/a/b", {"http", "", "", "www.example.com", "8000", "/a/b"}},
      {"http://www.example.com", {"http", "", "", "www.example.com", "", ""}},
      {"proxy.example.com:8080", {"", "", "", "proxy.example.com", "8080", ""}},
      {"ann:secret@proxy.example.com:3128", {"", "ann", "secret", "proxy.example.com", "3128", ""}},
      {"ann@proxy.example.com", {"", "ann", "", "proxy.example.com", "", ""}},
      // The last ":" lies before the last "@": it is the password's, and there is no port.
      {"ann:secret@proxy.example.com", {"", "ann", "secret", "proxy.example.com", "", ""}},
      // The password holds ":" and "@"; only the last "@" and the user's first ":" divide.
      {"ann:se:c@r@host:81", {"", "ann", "se:c@r", "host", "81", ""}},
      {"MailTo:ann@example.com", {"mailto", "ann", "", "example.com", "", ""}},
      {"ftp://host:21/a:b@c", {"ftp", "", "", "host", "21", "/a:b@c"}},  // ":" and "@" of the path are the path's
      {"a://b://c/d", {"a", "", "", "b", "", "//c/d"}},                  // the first "://" separates
      {"/system/kuc1a.bin", {"", "", "", "", "", "/system/kuc1a.bin"}},
      {"host:", {"", "", "", "host", "", ""}},
      {"@host", {"", "", "", "host", "", ""}},
      {"", {}},
  };
  for (const UrlCase& c : cases) EXPECT_EQ(ParseUrl(c.text), c.parts) << c.text;
}

TEST(StrToInt, TakesDecimalNumbersOnly) {
  const std::vector<std::pair<std::string, int>> numbers = {
      {"80", 80}, {"0", 0}, {"  404", 404}, {"-12", -12}, {"+7", 7}, {"2147483647", 2147483647}, {"007", 7}};
  for (const auto& [text, value] : numbers) {
    const Result<int, std::string> number = StrToInt(text);
    ASSERT_TRUE(number) << text;
    EXPECT_EQ(*number, value) << text;
  }

  for (const std::string text :
       {"", " ", "abc", "12a", "12 ", "0x1F", "$1F", "1e3", "1.5", "+-1", "--1", "2147483648", "99999999999"}) {
    const Result<int, std::string> number = StrToInt(text);
    ASSERT_FALSE(number) << "no error for \"" << text << "\"";
    EXPECT_EQ(number.error(), "'" + text + "' is not a valid integer value");
  }
}

TEST(StrToPort, RefusesNumbersBeyondAPort) {
  EXPECT_EQ(StrToPort("65535").value(), 65535);
  EXPECT_EQ(StrToPort("8080").value(), 8080);
  for (const std::string text : {"65536", "70000", "-1"}) {
    const Result<std::uint16_t, std::string> port = StrToPort(text);
    ASSERT_FALSE(port) << "no error for " << text;
    EXPECT_EQ(port.error(), "'" + text + "' is not a valid port number");
  }
  EXPECT_EQ(StrToPort("8o").error(), "'8o' is not a valid integer value");
}

}  // namespace
}  // namespace kuc::net
