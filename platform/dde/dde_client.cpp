/*
 * Holds a conversation as a service and its topic, set together by SetLink and dropped by
 * CloseLink; requests and executes are direct calls on that service.
 */
#include "platform/dde/dde_client.h"

#include <optional>

namespace kuc::dde {

TDdeClientConv::TDdeClientConv(DdeServiceDirectory& services) : services_(&services) {}

bool TDdeClientConv::SetLink(const std::string& service, const std::string& topic) {
  CloseLink();
  std::shared_ptr<DdeService> found = services_->Find(service);
  if (!found) return false;
  // MakeReady runs only after a first refusal, and the members are set only after a connection, so
  // a failed SetLink leaves no conversation open.
  if (!found->Connect(topic) && !(found->MakeReady() && found->Connect(topic))) return false;
  service_ = std::move(found);
  topic_ = topic;
  return true;
}

std::string TDdeClientConv::RequestData(const std::string& item) {
  if (!service_) return {};
  const std::optional<std::string> reply = service_->Request(topic_, item);
  if (!reply) return {};
  // Without a zero byte find gives npos, and substr then keeps the whole reply.
  return reply->substr(0, reply->find('\0'));
}

bool TDdeClientConv::ExecuteMacro(const std::string& commands, bool /*waitFlg*/) {
  if (!service_) return false;
  std::string data = commands;
  data += '\0';
  return service_->Execute(topic_, data);
}

void TDdeClientConv::CloseLink() {
  service_.reset();
  topic_.clear();
}

}  // namespace kuc::dde
