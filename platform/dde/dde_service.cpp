/*
 * Maps upper-cased service names to shared services. Folding happens on registering, removing and
 * finding alike, so the map's keys are always in one form.
 */
#include "platform/dde/dde_service.h"

#include <cctype>

#include "platform/dde/program_groups.h"

namespace kuc::dde {
namespace {

std::string Folded(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return folded;
}

}  // namespace

DdeServiceDirectory& DdeServiceDirectory::System() {
  static DdeServiceDirectory* directory = [] {
    auto* made = new DdeServiceDirectory;  // lives as long as the process, as the system's DDE does
    // Registers on the new object directly, because calling System() here would re-enter the
    // static's own initialisation.
    made->Register(kProgramGroupService, std::make_shared<ProgramGroupService>());
    return made;
  }();
  return *directory;
}

void DdeServiceDirectory::Register(const std::string& name, std::shared_ptr<DdeService> service) {
  services_[Folded(name)] = std::move(service);
}

void DdeServiceDirectory::Remove(const std::string& name) { services_.erase(Folded(name)); }

std::shared_ptr<DdeService> DdeServiceDirectory::Find(const std::string& name) const {
  const auto found = services_.find(Folded(name));
  // The caller shares ownership, so a conversation keeps its service alive after it is replaced or
  // removed.
  return found == services_.end() ? nullptr : found->second;
}

ScopedService::ScopedService(const std::string& name, std::shared_ptr<DdeService> service)
    : name_(name), replaced_(DdeServiceDirectory::System().Find(name)) {
  // The initialiser list has already saved the old service, which this call overwrites.
  DdeServiceDirectory::System().Register(name, std::move(service));
}

// Nested scopes for one name must end in reverse order, or an outer service would be put back over
// the original.
ScopedService::~ScopedService() {
  if (replaced_) {
    DdeServiceDirectory::System().Register(name_, std::move(replaced_));
  } else {
    DdeServiceDirectory::System().Remove(name_);
  }
}

}  // namespace kuc::dde
