#include "converter/update/data_file_update.h"

#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "converter/data/data_file.h"
#include "converter/update/data_file_replacement.h"
#include "converter/update/payload_check.h"
#include "converter/update/proxy_text.h"
#include "converter/update/remote_data_file.h"
#include "converter/update/rollback_check.h"
#include "converter/update/signed_remote_file.h"
#include "kuc/maker.h"
#include "platform/files/paths.h"
#include "platform/net/http_client.h"
#include "platform/net/system_network.h"
#include "platform/net/wait_ticker.h"
#include "product_settings/remote_addresses.h"

namespace kuc::update {
namespace {

class DataFileUpdate {
 public:
  DataFileUpdate(UpdateView& view, const UpdatePlaces& places)
      : view_(view), places_(places), signature_(SignatureCheck::Load(places.publicKeyPath)) {}

  // Steps 2 and 3: the sites in turn, then the failure box when none gave a file. The message of what ended
  // the update otherwise: a transfer that failed, or a data file that could not be written.
  Result<bool, std::string> TrySites(net::THTTP& client) {
    bool updated = false;
    for (int site = 1; site <= kSiteCount; ++site) {
      view_.ShowProgress(std::string(kCheckingText), SiteText(site));
      updated = false;
      const bool last = UseSite(client, site);
      if (client.URL().size() > kShortestUsableUrl) {
        if (const Result<bool, net::HttpError> transfer = client.Transfer(); !transfer) {
          return Fail(transfer.error().message);
        }
        client.Body().SetPosition(0);
        const Result<bool, std::string> taken =
            signature_.Required() ? TakeSignedBody(client) : TakeBody(client.Body().Remaining(), false);
        if (!taken) return taken;
        updated = *taken;
      }
      if (updated || last) break;
    }
    if (!updated) view_.ShowErrorBox(std::string(kFailureText));
    return true;
  }

 private:
  // Sets the proxy and the URL for the site; says whether this pass is the last.
  bool UseSite(net::THTTP& client, int site) {
    // A proxy text of one character, with or without spaces around it, cannot name a proxy; one that can
    // is used as typed, spaces and all.
    const std::string proxy = view_.CurrentProxy();
    client.SetProxy(NamesAProxy(proxy) ? proxy : std::string());
    if (std::optional<std::string> url = settings::ReadDownloadUrl(site)) {
      client.SetURL(std::move(*url));
      return false;
    }
    view_.ShowMessage(RegistryMessage(places_.webSiteUrl));
    client.SetURL(places_.fallbackUrl);
    return true;
  }

  // A body that is a remote data file with a usable payload (and, when older data is refused, one no
  // older than the data file in use): its addresses, its notice, then the data file, then the new date.
  // False (nothing changed) for any other body; the platform's file-creation message when the data file
  // could not be written.
  Result<bool, std::string> TakeBody(std::span<const std::byte> body, bool refuseOlderData) {
    const Result<RemoteDataFile, RemoteFileProblem> file = DecodeRemoteDataFile(body);
    if (!file || !CheckPayload(file->payload)) return false;
    if (refuseOlderData && OlderThanDataFileInUse(file->payload, places_.DataFileInUse())) return false;

    const Result<bool, registry::RegistryError> stored = settings::WriteRemoteAddresses(
        {file->eMail, file->webSiteURL, file->download1, file->download2, file->download3});
    // When the key did not open (or a write to it failed) the notice is not shown either.
    if (stored && *stored && file->notice.size() > 1) view_.ShowMessage(file->notice);

    const Result<bool, std::string> replaced = ReplaceDataFile(places_.dataFilePath, file->payload);
    if (!replaced) return replaced;
    view_.ReadDate();
    return true;
  }

  Result<bool, std::string> TakeSignedBody(net::THTTP& client) {
    const Result<std::optional<std::vector<std::byte>>, net::HttpError> file = signature_.FetchVerified(client);
    if (!file) return Fail(file.error().message);
    if (!*file) return false;
    return TakeBody(**file, true);
  }

  UpdateView& view_;
  const UpdatePlaces& places_;
  const SignatureCheck signature_;
};

}  // namespace

std::string SiteText(int site) { return "(Site " + std::to_string(site) + " of " + std::to_string(kSiteCount) + ")"; }

std::string RegistryMessage(std::string_view webSiteUrl) {
  return "Your registry does not contain information that should have been added during program "
         "installation.  Therefore, if this message recurs, you may need to download a new version from " +
         std::string(webSiteUrl) + " to keep currency conversions up to date.";
}

UpdatePlaces DefaultUpdatePlaces() {
  UpdatePlaces places;
  places.dataFilePath = data::DataFileWritePath();
  places.dataFileInUse = data::DataFilePath();
  places.fallbackUrl = maker::kFallbackDownloadUrl;
  places.webSiteUrl = maker::kWebSiteUrl;
  places.publicKeyPath = files::InProgramFolder(kUpdatePublicKeyName);
  return places;
}

void RunDataFileUpdate(UpdateView& view, const UpdatePlaces& places) {
  RunDataFileUpdate(view, places, net::SystemNetwork());
}

void RunDataFileUpdate(UpdateView& view, const UpdatePlaces& places, net::Network& network) {
  view.ShowProgressPanel();
  std::optional<std::string> raised;
  {
    const net::WaitTicker ticker([&view] { view.KeepPainted(); });
    auto client = std::make_unique<net::THTTP>(network);
    client->SetOverallTimeLimit(places.timeLimit);  // all the sites together; the window painted meanwhile
    try {
      const Result<bool, std::string> ended = DataFileUpdate(view, places).TrySites(*client);
      if (!ended) raised = ended.error();
    } catch (const std::exception& error) {  // memory that ran out, say: the application's box shows it too
      raised = error.what();
    }
  }  // the client goes here, on every path: its sockets are closed before the panel is hidden
  view.HideProgressPanel();
  if (raised) view.ShowRaisedError(*raised);
}

}  // namespace kuc::update
