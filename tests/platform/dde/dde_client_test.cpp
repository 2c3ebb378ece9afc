/*
 * Runs the client side of a DDE conversation against a service whose answers each test sets. The
 * client finds the service by name in a directory, and SetLink must succeed before a request or
 * macro can reach it; otherwise these give empty text or false. Most tests use a directory of
 * their own, while the last one replaces a service in the system's directory for a short time.
 */
#include "platform/dde/dde_client.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kuc::dde {
namespace {

// A service whose answers the test sets, and which records what reached it.
class ScriptedService : public DdeService {
 public:
  bool answers = true;           // takes a conversation
  bool answersWhenReady = true;  // takes one once made ready
  // No value means that the service gives no answer, which differs from an answer of empty text.
  std::optional<std::string> reply;
  bool takesExecutes = true;

  int readied = 0;
  std::vector<std::string> topics;
  std::vector<std::string> executed;

  // Refused attempts are recorded too, so the tests can count them. With answers off and
  // answersWhenReady on, the first call fails and the one after MakeReady succeeds.
  bool Connect(const std::string& topic) override {
    topics.push_back(topic);
    return answers || (readied > 0 && answersWhenReady);
  }
  bool MakeReady() override {
    ++readied;
    return true;
  }
  std::optional<std::string> Request(const std::string&, const std::string&) override { return reply; }
  bool Execute(const std::string&, const std::string& data) override {
    executed.push_back(data);
    return takesExecutes;
  }
};

// The directory is declared before the client because members are built in this order and the
// client is constructed from it. The test keeps its own pointer to the service, to script it and
// to read its records.
struct Conversation : ::testing::Test {
  std::shared_ptr<ScriptedService> service = std::make_shared<ScriptedService>();
  DdeServiceDirectory directory;
  TDdeClientConv DdeClient{directory};

  void SetUp() override { directory.Register("PROGMAN", service); }
};

TEST_F(Conversation, RequestsAndExecutesReachTheService) {
  service->reply = "Accessories\r\nGames\r\n";
  ASSERT_TRUE(DdeClient.SetLink("progman", ""));  // service names in any case
  EXPECT_EQ(DdeClient.RequestData("Groups"), "Accessories\r\nGames\r\n");
  EXPECT_TRUE(DdeClient.ExecuteMacro("[DeleteGroup(\"G\")]\r\n", false));
  ASSERT_EQ(service->executed.size(), 1u);
  EXPECT_EQ(service->executed[0], std::string("[DeleteGroup(\"G\")]\r\n") + '\0');  // with its zero byte
  EXPECT_EQ(service->readied, 0);
}

// Two topics and one readying show the whole sequence: ask, make ready, ask again, give up.
// Without a link, nothing of the later calls may reach the service.
TEST_F(Conversation, AServiceThatNeverAnswers) {
  service->answers = false;
  service->answersWhenReady = false;
  EXPECT_FALSE(DdeClient.SetLink("PROGMAN", ""));
  EXPECT_EQ(service->readied, 1);  // made ready once, then asked once more
  EXPECT_EQ(service->topics.size(), 2u);
  EXPECT_EQ(DdeClient.RequestData("Groups"), "");
  EXPECT_FALSE(DdeClient.ExecuteMacro("[CreateGroup(\"G\", 0)]\r\n", true));
  EXPECT_TRUE(service->executed.empty());
}

// The empty reply plays no part in the link, which depends on Connect alone.
TEST_F(Conversation, AServiceThatAnswersOnceMadeReady) {
  service->answers = false;
  service->reply = "";
  EXPECT_TRUE(DdeClient.SetLink("PROGMAN", ""));
  EXPECT_EQ(service->readied, 1);
}

// The link is made here, so the empty text and the false come from the service's answers and not
// from a missing conversation.
TEST_F(Conversation, AServiceThatAnswersNothingOrRefuses) {
  service->reply.reset();
  service->takesExecutes = false;
  ASSERT_TRUE(DdeClient.SetLink("PROGMAN", ""));
  EXPECT_EQ(DdeClient.RequestData("Groups"), "");
  EXPECT_FALSE(DdeClient.ExecuteMacro("[CreateGroup(\"G\", 0)]\r\n", true));
}

TEST_F(Conversation, AReplyEndsAtItsZeroByte) {
  // The length of 15 counts 7 bytes of text, the zero and 7 bytes after it, so the tail really
  // gets to the client.
  service->reply = std::string("Games\r\n\0garbage", 15);
  ASSERT_TRUE(DdeClient.SetLink("PROGMAN", ""));
  EXPECT_EQ(DdeClient.RequestData("Groups"), "Games\r\n");
}

TEST_F(Conversation, NoServiceAndAClosedLink) {
  EXPECT_FALSE(DdeClient.SetLink("NOSUCH", ""));
  EXPECT_FALSE(DdeClient.ExecuteMacro("[CreateGroup(\"G\", 0)]\r\n", true));
  ASSERT_TRUE(DdeClient.SetLink("PROGMAN", ""));
  DdeClient.CloseLink();
  EXPECT_FALSE(DdeClient.Connected());
  EXPECT_FALSE(DdeClient.ExecuteMacro("[CreateGroup(\"G\", 0)]\r\n", true));
  EXPECT_TRUE(service->executed.empty());
}

TEST(SystemServices, ProgmanIsThereAndATestMayStandInForIt) {
  EXPECT_NE(DdeServiceDirectory::System().Find("PROGMAN"), nullptr);
  const std::shared_ptr<DdeService> real = DdeServiceDirectory::System().Find("PROGMAN");
  {
    auto silent = std::make_shared<ScriptedService>();
    silent->answers = silent->answersWhenReady = false;
    // Registered only until the end of this inner block. The client below is given no directory,
    // so its refusal shows that it looks in the system's one.
    ScopedService standIn("PROGMAN", silent);
    TDdeClientConv DdeClient;
    EXPECT_FALSE(DdeClient.SetLink("PROGMAN", ""));
  }
  // The same object must be back, not merely some service of that name; later tests in this
  // process rely on it.
  EXPECT_EQ(DdeServiceDirectory::System().Find("PROGMAN"), real);
}

}  // namespace
}  // namespace kuc::dde
