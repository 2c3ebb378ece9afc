/*
 * Runs a rates update from its command words to its exit status. Parse settles the files, the
 * address and the certificate file, RatesCommand adds the stored proxy and passes everything to
 * RefreshRates, then words the outcome. Bad arguments end the run before the proxy is looked up or
 * a refresh is begun.
 */
#include "tools/kuc/rates_update_command.h"

#include <iostream>
#include <optional>

#include "converter/rates/rates_refresh.h"
#include "platform/codepage/cp1252.h"
#include "platform/registry/registry.h"
#include "product_settings/settings_key.h"

namespace kuc::tool {
namespace {

constexpr int kUsageError = 1;
constexpr int kNotTaken = 2;

constexpr const char* kRatesUsage = "usage: kuc rates update [--from URL] [--ca-file FILE] [--data FILE]\n";

struct RatesArguments {
  std::string dataFile;
  std::string targetFile;
  std::string url = std::string(rates::kDefaultRatesUrl);
  std::string caFile;
};

// One pass over the words: --data may stand anywhere, --from and --ca-file only after "update", so
// "rates --from X update" is refused. An option in last place has no value and falls through to
// the refusal; of a repeated option the last value holds.
std::optional<RatesArguments> Parse(const std::vector<std::string>& arguments, const DefaultDataFiles& defaults) {
  RatesArguments parsed;
  parsed.dataFile = defaults.read;
  parsed.targetFile = defaults.write;
  bool sawRates = false;
  bool sawUpdate = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--data" && hasValue) {
      parsed.dataFile = arguments[++i];
      // A named file is both read and written, which sets aside the separate default for writing.
      parsed.targetFile = parsed.dataFile;
    } else if (argument == "--from" && hasValue && sawUpdate) {
      parsed.url = arguments[++i];
    } else if (argument == "--ca-file" && hasValue && sawUpdate) {
      parsed.caFile = arguments[++i];
    } else if (argument == "rates" && !sawRates) {
      sawRates = true;
    } else if (argument == "update" && sawRates && !sawUpdate) {
      sawUpdate = true;
    } else {
      return std::nullopt;
    }
  }
  // "update" is accepted only after "rates", so this one flag vouches for both words.
  if (!sawUpdate) return std::nullopt;
  return parsed;
}

// The converter's stored proxy text; empty when none is stored.
std::string StoredProxy() {
  // A key that cannot be opened and a value that is not there both give the empty text, so neither
  // stops the update.
  registry::Registry key;
  if (!key.OpenKey(settings::kSettingsKey, false)) return {};
  const auto proxy = key.ReadString(settings::kProxyValue);
  return proxy ? settings::CutSetting(*proxy) : std::string();
}

}  // namespace

int RatesCommand(const std::vector<std::string>& arguments, const DefaultDataFiles& defaults) {
  const std::optional<RatesArguments> parsed = Parse(arguments, defaults);
  if (!parsed) {
    std::cerr << kRatesUsage;
    return kUsageError;
  }
  rates::RatesRefresh refresh;
  refresh.url = parsed->url;
  refresh.caFile = parsed->caFile;
  refresh.proxy = StoredProxy();
  refresh.dataFile = parsed->dataFile;
  // The lossy conversion may alter a name, so the path itself is passed on unchanged beside its
  // converted copy.
  refresh.dataFileShown = codepage::Utf8ToCp1252Lossy(parsed->dataFile);
  refresh.targetFile = parsed->targetFile;
  refresh.targetFileShown = codepage::Utf8ToCp1252Lossy(parsed->targetFile);
  const Result<rates::RatesTaken, std::string> taken = rates::RefreshRates(refresh);
  if (!taken) {
    std::cerr << "kuc: " << codepage::Cp1252ToUtf8(taken.error()) << "\n";
    return kNotTaken;
  }
  std::cout << "The exchange rates of " << taken->date << " are in " << parsed->targetFile << " ("
            << taken->changed.size() << " currencies).\n";
  // Flushed so that the summary comes before the notes when both streams go to the same place.
  std::cout.flush();
  // Currencies missing from the fetched rates are noted but leave the exit status at 0.
  for (const std::string& name : taken->unlisted) {
    std::cerr << "kuc: the rates of " << taken->date << " do not list \"" << codepage::Cp1252ToUtf8(name)
              << "\"; its rate is kept\n";
  }
  return 0;
}

}  // namespace kuc::tool
