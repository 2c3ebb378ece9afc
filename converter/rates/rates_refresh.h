// The exchange-rate update: the day's euro reference rates fetched over HTTPS (platform/net/https_fetch.h), read
// and written into the data file with kcd rates' rules (rates/reference_rates.h, rates/rate_update.h), and
// the data file replaced as the data-file update replaces it: the new file checked by the usable-data check
// (update/payload_check.h), written beside the old one and renamed over it (update/data_file_replacement.h).
// Any failure leaves the data file byte for byte as it was. The settings' proxy text is used when it names a proxy
// by the data-file update's rule (update/proxy_text.h); else the connection is direct.
//
//   kuc rates update, and the windows' menu item "Update e&xchange rates...", both run RefreshRates:
//   RatesRefresh refresh{.dataFile = "/opt/kavrin/datafile.kcd", .dataFileShown = "/opt/kavrin/datafile.kcd"};
//   const auto taken = RefreshRates(refresh);
//   // the rates' day and the currencies rewritten, or a message such as
//   // "The exchange rates could not be fetched: the server's certificate is not trusted."
//
// Refused, besides what the fetch refuses (an address that is not https://, a certificate that does not
// verify or is not the host's, a redirect to plain http, a body beyond 16 MB or cut short): a body that is
// not the rates' XML, a rate that is not a positive normal number, a day that has not yet begun anywhere,
// rates that do not list the data's standard currency, and a new file the usable-data check refuses.
// No Qt.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"

namespace kuc::rates {

// The European Central Bank's daily euro foreign exchange reference rates.
inline constexpr std::string_view kDefaultRatesUrl = "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml";
// The whole fetch, as the data-file update's.
inline constexpr std::chrono::milliseconds kRatesTimeLimit = std::chrono::seconds(120);

struct RatesRefresh {
  std::string url = std::string(kDefaultRatesUrl);
  std::string caFile;         // empty: the system's certificate authorities
  std::string proxy;          // the settings' proxy text, "[username:password@]proxy_address:port_number"
  std::string dataFile;       // a Linux path
  std::string dataFileShown;  // the data file as messages name it (a Windows-form path in the windows)
  // The file written, when it is not the one read: the user's own copy, where the program folder's data
  // file is read but the folder is not the user's to write (data/data_file_place.h). Empty: dataFile.
  std::string targetFile;
  std::string targetFileShown;
  std::string userAgent = "Kavrin Unit Converter";
  std::chrono::milliseconds timeLimit = kRatesTimeLimit;
  // The currency codes by unit name; empty: the shipped currencies' (rates/shipped_currency_codes.h).
  std::map<std::string, std::string> codes;
  std::function<void()> waiting;  // called about ten times a second while the network waits
  std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
};

struct RatesTaken {
  std::string date;  // "2026-12-21"
  double dayNumber = 0;
  std::vector<std::string> changed;   // the currency units rewritten, by name as stored
  std::vector<std::string> unlisted;  // the currency units the rates do not list: their factors are kept
};

// The rates taken into the data file, or the message that says why not (Windows-1252, a whole sentence).
Result<RatesTaken, std::string> RefreshRates(const RatesRefresh& refresh);

}  // namespace kuc::rates
