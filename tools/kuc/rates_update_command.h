// kuc rates update [--from URL] [--ca-file FILE] [--data FILE]: the day's euro reference exchange rates
// fetched over HTTPS and taken into the data file (rates/rates_refresh.h), as the converter's menu item
// "Update e&xchange rates..." takes them.
//
//   kuc rates update
//   The exchange rates of 2027-01-04 are in /opt/kavrin/datafile.kcd (29 currencies).
//   kuc: the rates of 2027-01-04 do not list "New Taiwan dollar(s)"; its rate is kept
//
// --from names another address than the European Central Bank's daily file (https:// only), --ca-file
// the only certificate authorities to trust in place of the system's, --data another data file than the
// one kuc reads. The proxy is the converter's stored one ("Proxy" in the settings key), when one is set.
// Exit status: 0 taken, 1 usage error, 2 not fetched or not taken (its message on standard error; the
// data file is then as it was).
#pragma once

#include <string>
#include <vector>

namespace kuc::tool {

// The data file a rates update reads when no --data names one, and the file it then writes: the same, or
// the user's own copy when the program folder is not the user's to write (data/data_file_place.h).
struct DefaultDataFiles {
  std::string read;
  std::string write;
};
// Runs "[--data FILE] rates update ..." (the arguments after the program's name) on the data file that
// --data names, else on the defaults (Linux paths); the exit status.
int RatesCommand(const std::vector<std::string>& arguments, const DefaultDataFiles& defaults);

}  // namespace kuc::tool
