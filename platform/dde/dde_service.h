// A DDE service as the client conversation reaches it. This platform has no message-based DDE, so a
// service runs inside the calling process, found by name in a directory; "PROGMAN", the program-group
// service over the desktop's application menu (program_groups.h), is in the system's directory.
//
// Tests put their own service in its place: one that never answers, one that answers nothing, one that
// refuses every execute.
//
//   DdeServiceDirectory directory;
//   directory.Register("PROGMAN", std::make_shared<SilentService>());
//   TDdeClientConv conversation(directory);
//
// Texts are Windows-1252 in the text clipboard format: lines ended by CR LF; an execute's data ends with
// one zero byte.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace kuc::dde {

class DdeService {
 public:
  virtual ~DdeService() = default;

  // Whether the service takes a conversation on this topic now.
  virtual bool Connect(const std::string& topic) = 0;
  // What the system does for a service that did not answer: here it makes the service ready once more
  // (never a program looked up on PATH). Whether it could.
  virtual bool MakeReady() = 0;
  // The reply to a request of an item, in the text format; nothing when the service has no such item.
  virtual std::optional<std::string> Request(const std::string& topic, const std::string& item) = 0;
  // Carries out an execute's data (the command text and its terminating zero byte); whether the service
  // took it. A service refuses data it cannot carry out whole, and data it could not record.
  virtual bool Execute(const std::string& topic, const std::string& data) = 0;
};

class DdeServiceDirectory {
 public:
  // The directory of this process, holding "PROGMAN" over the desktop's application menu.
  static DdeServiceDirectory& System();

  // Service names match without regard to case, as the system's DDE matches them. A service registered
  // under a name that is taken replaces the one there.
  void Register(const std::string& name, std::shared_ptr<DdeService> service);
  void Remove(const std::string& name);
  std::shared_ptr<DdeService> Find(const std::string& name) const;

 private:
  std::map<std::string, std::shared_ptr<DdeService>> services_;
};

// While one lives, a service of the test's own stands in the system's directory under a name, and the
// one it replaced comes back after.
class ScopedService {
 public:
  ScopedService(const std::string& name, std::shared_ptr<DdeService> service);
  ~ScopedService();
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  std::string name_;
  std::shared_ptr<DdeService> replaced_;
};

}  // namespace kuc::dde
