// The help file as the build ships it: a topic for the contents and each help context, links that all
// lead somewhere inside it, nothing fetched from outside, and every message of the converter quoted
// exactly as the program shows it.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <set>

#include "converter/data/data_file.h"
#include "kuc/maker.h"
#include "platform/help/help_text.h"
#include "tests/support/file_contents.h"

namespace kuc::help {
namespace {

class HelpFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string html = HelpTextToUtf8(test::ReadText(KUC_HELP_FILE));
    ASSERT_FALSE(html.empty());
    document_.setHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())));
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
      for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        for (const QString& name : format.anchorNames()) anchors_.insert(name.toStdString());
        if (!format.anchorHref().isEmpty()) links_.insert(format.anchorHref().toStdString());
      }
    }
    text_ = document_.toPlainText().toStdString();
  }

  QTextDocument document_;
  std::set<std::string> anchors_;
  std::set<std::string> links_;
  std::string text_;  // UTF-8, as shown
};

TEST_F(HelpFileTest, HasTheContentsAndATopicForEachHelpContext) {
  for (int context = 0; context <= 4; ++context) {
    EXPECT_TRUE(anchors_.contains(TopicAnchor(context))) << TopicAnchor(context);
  }
  EXPECT_EQ(document_.metaInformation(QTextDocument::DocumentTitle), "Kavrin Unit Converter Help");
}

TEST_F(HelpFileTest, LinksOnlyToItsOwnTopicsAndLoadsNothing) {
  EXPECT_FALSE(links_.empty());
  for (const std::string& link : links_) {
    ASSERT_TRUE(link.starts_with("#")) << link;
    EXPECT_TRUE(anchors_.contains(link.substr(1))) << "no topic for " << link;
  }
  const std::string raw = test::ReadText(KUC_HELP_FILE);
  for (const char* outside : {"src=", "<link", "<script", "@import", "url("}) {
    EXPECT_EQ(raw.find(outside), std::string::npos) << outside;
  }
}

TEST_F(HelpFileTest, SaysWhatMinimisingDoesWithoutANotificationArea) {
  // The converter keeps its taskbar button by itself there; nobody needs to change a setting for it.
  EXPECT_TRUE(anchors_.contains("tray"));
  EXPECT_NE(text_.find("keeps its button on the taskbar when it is minimised"), std::string::npos);
  EXPECT_EQ(text_.find("ask whoever looks after your computer to set"), std::string::npos);
}

// Every item of the window menu, as the menu shows it without its underlined letter, is said in the
// topic on the window menu; the exchange rates' item has a topic of its own.
TEST_F(HelpFileTest, SaysWhatEachItemOfTheWindowMenuDoes) {
  const std::size_t menu = text_.find("Click the menu button at the left of the title strip");
  const std::size_t next = text_.find("Minimising to the notification area", menu);
  ASSERT_NE(menu, std::string::npos);
  ASSERT_NE(next, std::string::npos);
  const std::string topic = text_.substr(menu, next - menu);
  for (const char* item : {"Help...", "About...", "Register...", "Configure...", "Update exchange rates...", "Close"}) {
    EXPECT_NE(topic.find(std::string(item) + " "), std::string::npos) << item;
  }
  EXPECT_TRUE(anchors_.contains("rates"));
  EXPECT_TRUE(links_.contains("#rates"));
}

TEST_F(HelpFileTest, QuotesEveryMessageExactly) {
  const std::string site = maker::kWebSiteUrl;
  std::vector<std::string> messages;
  for (const data::ReadError error : {data::ReadError::NoDataFile, data::ReadError::BadMagic,
                                      data::ReadError::LaterVersion, data::ReadError::TooFewCategories}) {
    messages.push_back(data::MakeError(error, "").message);
  }
  messages.insert(
      messages.end(),
      {
          "The selected file is not a valid Kavrin Unit Convertor Skin file.",
          "The selected file is intended for a later release of Kavrin Unit Convertor Skin file.  Download the newest "
          "version at '" +
              site + "'.",
          "The selected file is intended for an older release of Kavrin Unit Convertor Skin file.  Download the newest "
          "skins at '" +
              site + "'.",
          "Unable to determine proxy settings.",
          "Your registry does not contain information that should have been added during program installation.  "
          "Therefore, if this message recurs, you may need to download a new version from " +
              site + " to keep currency conversions up to date.",
          "Kavrin Unit Convertor was unable to download an updated data file.  Ensure your Internet connection is "
          "functioning correctly, and that you have a current version of the program, then try again.",
          "Couldn't resolve hostname ",
          "Error creating socket",
          "Checking for Data File",
          "(Site 1 of 3)",
          "No data file detected.",
          "[username:password@]proxy_address:port_number",
          "Fetching Exchange Rates",
          "The exchange rates could not be fetched: ",
          "The exchange rates from ",
          " were not taken: ",
      });
  for (const std::string& message : messages) {
    EXPECT_NE(text_.find(message), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace kuc::help
