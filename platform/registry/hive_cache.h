// The hives this process has read, by path: a reader that finds the file unchanged (the same
// FileIdentity) takes the version it read before without reading the file again, and a writer leaves the
// version it saved in place of the one it replaced.
#pragma once

#include <memory>
#include <string>

#include "platform/registry/hive_snapshot.h"

namespace kuc::registry {

// The version kept for the path, when it is still the file's; else nothing.
std::shared_ptr<const HiveSnapshot> CachedHive(const std::string& path, const FileIdentity& identity);
void RememberHive(const std::string& path, std::shared_ptr<const HiveSnapshot> snapshot);
void ForgetReadHive(const std::string& path);

// Forgets the hives this process has read, so that the next call reads each file anew, as at the start of
// a program. For measurements of start-up; the programs never need it.
void ForgetReadHives();

}  // namespace kuc::registry
