/*
 * Fetches the reference rates and puts them into the data file, or reports in one sentence why
 * not. The data file is read first, then the rates are fetched, parsed, checked for their day and
 * applied to a copy in memory, and the result is checked as a payload. The data file is then read
 * again and compared with the first reading, and only after that is anything written. Each step
 * returns on failure, so a refusal before the last step leaves the files as they were.
 */
#include "converter/rates/rates_refresh.h"

#include <cstring>

#include "converter/rates/rate_update.h"
#include "converter/rates/rates_day.h"
#include "converter/rates/reference_rates.h"
#include "converter/rates/shipped_currency_codes.h"
#include "converter/update/data_file_replacement.h"
#include "converter/update/payload_check.h"
#include "converter/update/proxy_text.h"
#include "platform/codepage/cp1252.h"
#include "platform/files/whole_file.h"
#include "platform/net/https_fetch.h"
#include "platform/net/parse_url.h"

namespace kuc::rates {
namespace {

// A data file holds its records before kPositionLimit; a file many times that size is no data file.
constexpr std::size_t kLargestDataFile = 16u << 20;

// The spaces around the proxy text and around its host and port, which are none of theirs.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// An empty Proxy stands for no proxy. Host and port are trimmed again after parsing because "host
// : 8080" leaves spaces inside the outer ones; user and password keep theirs, which may belong to
// them.
net::Proxy ProxyOf(const std::string& text) {
  if (!update::NamesAProxy(text)) return {};
  const net::UrlParts parts = net::ParseUrl(Trimmed(text));
  return {std::string(Trimmed(parts.host)), std::string(Trimmed(parts.port)), parts.user, parts.password};
}

// A message of outside text (the rates are UTF-8) as every message of the programs is: Windows-1252.
std::string Sentence(const std::string& start, const std::string& reason) {
  // Only the reason is converted, so start must already be Windows-1252, and the reason comes
  // without its full stop.
  return start + codepage::Utf8ToCp1252Lossy(reason) + ".";
}

class Refresh {
 public:
  // The prefix is built from the host alone, so the rest of the address stays out of the messages.
  explicit Refresh(const RatesRefresh& refresh)
      : refresh_(refresh), refused_("The exchange rates from " + net::HostOf(refresh.url) + " were not taken: ") {}

  Result<RatesTaken, std::string> Run() {
    // Reading before the fetch spares the network when the file is unreadable, and keeps the bytes
    // that the later comparison needs.
    const Result<std::string, files::ReadProblem> before = ReadDataFile();
    if (!before) return Fail(DataFileProblem(before.error()));
    net::FetchRequest request{refresh_.url,       refresh_.caFile,   ProxyOf(refresh_.proxy), refresh_.userAgent,
                              refresh_.timeLimit, kLargestRatesFile, refresh_.waiting};
    const Result<std::string, net::FetchProblem> body = net::FetchOverHttps(request);
    if (!body) return Fail(Sentence("The exchange rates could not be fetched: ", body.error().reason));

    const Result<ReferenceRates, std::string> rates = ParseReferenceRates(*body);
    if (!rates) return Fail(Sentence(refused_, rates.error()));
    // Refused before anything is patched, since this day would become the file's Updated value and
    // make the age of the rates negative.
    if (IsFutureDay(rates->dayNumber, refresh_.now)) {
      return Fail(Sentence(refused_, "their day, " + rates->date + ", has not begun yet"));
    }
    // ApplyRates gets its own copy of the bytes, so the first reading stays unchanged for the
    // comparison below. An empty code map selects the shipped one.
    const auto* first = reinterpret_cast<const std::byte*>(before->data());
    const Result<RateUpdate, std::string> update = ApplyRates(
        {first, first + before->size()}, *rates, refresh_.codes.empty() ? ShippedCurrencyCodes() : refresh_.codes);
    if (!update) return Fail(Sentence(refused_, update.error()));
    if (const Result<bool, std::string> usable = update::CheckPayload(update->file); !usable) {
      return Fail(Sentence(refused_, "the data file would not be usable with them (" + usable.error() + ")"));
    }

    // The file as it was read is the one replaced: a file that another program replaced meanwhile (a
    // Download, another update) is left as that program left it.
    const Result<std::string, files::ReadProblem> now = ReadDataFile();
    // The whole contents are compared, not a time or size, and a file that can no longer be read
    // counts as changed.
    if (!now || *now != *before) {
      return Fail(
          Sentence(refused_, "the data file \"" + refresh_.dataFileShown + "\" changed while they were fetched"));
    }
    // With a target file given, the patched copy goes there and the data file serves only as the
    // source; the comparison above is of the source in either case.
    const bool elsewhere = !refresh_.targetFile.empty();
    const Result<bool, std::string> replaced =
        update::ReplaceDataFileAt(elsewhere ? refresh_.targetFile : refresh_.dataFile,
                                  elsewhere ? refresh_.targetFileShown : refresh_.dataFileShown, update->file);
    if (!replaced) return Fail(replaced.error());
    return RatesTaken{rates->date, rates->dayNumber, update->changed, update->unlisted};
  }

 private:
  Result<std::string, files::ReadProblem> ReadDataFile() const {
    return files::ReadWholeFileUpTo(refresh_.dataFile, kLargestDataFile);
  }

  // Too large is a kind of its own, as it has no system error to explain; otherwise problem.error
  // is an error number that strerror puts into words.
  std::string DataFileProblem(const files::ReadProblem& problem) const {
    const std::string file = "the data file \"" + refresh_.dataFileShown + "\"";
    if (problem.kind == files::ReadProblem::Kind::TooLarge) return refused_ + file + " is too large to be one.";
    return "The exchange rates were not fetched: " + file + " cannot be read (" +
           codepage::Utf8ToCp1252Lossy(std::strerror(problem.error)) + ").";
  }

  // A reference, not a copy: the caller's request must outlive this object, which holds in
  // RefreshRates, where it is built and run in one expression.
  const RatesRefresh& refresh_;
  const std::string refused_;
};

}  // namespace

Result<RatesTaken, std::string> RefreshRates(const RatesRefresh& refresh) { return Refresh(refresh).Run(); }

}  // namespace kuc::rates
