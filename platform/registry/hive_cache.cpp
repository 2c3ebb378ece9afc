/*
 * Holds at most one snapshot per path for the whole process, with one mutex around every access.
 * RememberHive replaces the entry, and CachedHive hands it out only when its identity equals the
 * caller's.
 */
#include "platform/registry/hive_cache.h"

#include <map>
#include <mutex>
#include <utility>

namespace kuc::registry {
namespace {

std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<const HiveSnapshot>>& Cache() {
  static std::map<std::string, std::shared_ptr<const HiveSnapshot>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<const HiveSnapshot> CachedHive(const std::string& path, const FileIdentity& identity) {
  const std::lock_guard<std::mutex> lock(cacheMutex);
  const auto found = Cache().find(path);
  if (found == Cache().end() || found->second->identity != identity) return nullptr;
  // The caller shares ownership, so its snapshot stays valid after the entry is replaced or
  // forgotten by another thread.
  return found->second;
}

void RememberHive(const std::string& path, std::shared_ptr<const HiveSnapshot> snapshot) {
  const std::lock_guard<std::mutex> lock(cacheMutex);
  Cache()[path] = std::move(snapshot);
}

void ForgetReadHive(const std::string& path) {
  const std::lock_guard<std::mutex> lock(cacheMutex);
  Cache().erase(path);
}

void ForgetReadHives() {
  const std::lock_guard<std::mutex> lock(cacheMutex);
  Cache().clear();
}

}  // namespace kuc::registry
