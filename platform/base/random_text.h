// Names no other program will pick: characters drawn from the system's random source (never the
// clock), as the writers' temporary files and an uninstaller's removal script need.
//
//   RandomText("0123456789abcdefghijklmnopqrstuvwxyz", 8)  ->  "k3x09qzt"
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kuc {

std::string RandomText(std::string_view alphabet, std::size_t length);

}  // namespace kuc
