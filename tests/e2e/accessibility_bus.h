// A screen reader's view of a real X session: a private session bus, the accessibility bus launched on
// it, and the programs started with Qt's accessibility always on. The tree is walked by the one helper
// accessible_tree.py (system python3 with pyatspi), whose commands the test runs one at a time.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/x_session.h"

namespace kuc::test {

class AccessibilitySession : public XSessionTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::map<std::string, std::string> Environment() const override;

  // accessible_tree.py APP COMMAND ARGUMENTS... (see the helper for the commands).
  ProcessResult Screen(const std::string& app, const std::vector<std::string>& command) const;
  // Whether an object of that role and name is there (the helper waits for it to appear).
  bool Finds(const std::string& app, const std::string& role, const std::string& name) const {
    return Screen(app, {"find", role, name}).status == 0;
  }
  // Every object of the program's windows that a screen reader would read as nothing (of a role it reads,
  // without a name), each with the objects above it; "(no program on the bus)" when there is none.
  std::vector<std::string> Unnamed(const std::string& app) const;
  // The line of the tree for that object: "depth\trole\tname\tstates\tvalue", or empty.
  std::string TreeLine(const std::string& app, const std::string& role, const std::string& name) const;
  // Every object the program reports as focused, "role\tname" each: a screen reader follows one only.
  std::vector<std::string> Focused(const std::string& app) const;
  // What a screen reader says of the object after its name (its description).
  std::string Description(const std::string& app, const std::string& role, const std::string& name) const;

  const TemporaryFolder root_{"kuc-a11y"};  // the test's own folder: the bus's socket, the runtime folder, the prefix

 private:
  std::unique_ptr<BackgroundProcess> sessionBus_;
  std::unique_ptr<BackgroundProcess> launcher_;
  std::string busAddress_;
};

}  // namespace kuc::test
