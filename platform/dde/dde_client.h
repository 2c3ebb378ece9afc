// TDdeClientConv: the component library's DDE client conversation, over a service of this process
// (dde_service.h). An installer asks "PROGMAN" for its groups and sends it a command block; an
// uninstaller asks for a group's content and deletes it.
//
//   TDdeClientConv DdeClient;
//   DdeClient.SetLink("PROGMAN", "");
//   std::string groups = DdeClient.RequestData("Groups");      // "Accessories\r\nExample Writer v2.0\r\n"
//   bool started = DdeClient.ExecuteMacro("[DeleteGroup(\"Example Writer v2.0\")]\r\n", false);
//   DdeClient.CloseLink();
//
// Texts are Windows-1252; replies are CR LF lines.
#pragma once

#include <memory>
#include <string>

#include "platform/dde/dde_service.h"

namespace kuc::dde {

class TDdeClientConv {
 public:
  explicit TDdeClientConv(DdeServiceDirectory& services = DdeServiceDirectory::System());

  // Connects to the service on the topic, closing any conversation open before. When the service does
  // not answer, it is made ready once more and asked again. Whether the conversation is open.
  bool SetLink(const std::string& service, const std::string& topic);
  // The reply to a request of the item, up to its first zero byte, as the text format ends; "" when
  // there is no conversation or no reply.
  std::string RequestData(const std::string& item);
  // Sends the commands with a terminating zero byte and waits for the service to finish with them (a
  // service of this process always finishes before the call returns, whatever waitFlg says). Whether
  // the transaction could be started: false without a conversation, and when the service refused it.
  bool ExecuteMacro(const std::string& commands, bool waitFlg);
  void CloseLink();

  bool Connected() const { return service_ != nullptr; }

 private:
  DdeServiceDirectory* services_;
  std::shared_ptr<DdeService> service_;
  std::string topic_;
};

}  // namespace kuc::dde
