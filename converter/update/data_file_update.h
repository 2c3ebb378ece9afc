// The data-file update: the preferences window's "Download" button fetches the remote data file
// (remote_data_file.h) from up to three of the maker's sites in turn, takes over the contact and download
// addresses it carries, shows its notice, and puts its payload in place of datafile.kcd, so that the next
// conversion uses the new data.
//
// For site n = 1, 2, 3 the panel reads "Checking for Data File" / "(Site n of 3)" and the URL is the
// settings key's "DownLoad" n. When the key or the value is missing, a message says so, the build's
// fallback URL is tried, and that site is the last. A site fails silently, and the next is tried, when
// its URL has 5 characters or fewer, or its body is not a remote data file (30 bytes or fewer, a wrong
// magic, a FileSize that is not the body's size, a string past the end) or carries a payload that is not a
// usable data file (payload_check.h). A good body's five addresses go to the settings key, its notice is
// shown when longer than one character, and the payload replaces the data file whole, or not at all
// (data_file_replacement.h); then the window shows the new date. When no site gave a file, the error box
// says so. A transfer that fails (platform/net/http_error.h), or a data file that cannot be written, ends
// the update at once with the application's standard error box, showing the failure's message. On every path the client
// is released and the panel hidden.
//
// The update's transfers, all its sites together, end within kUpdateTimeLimit (120 seconds, the transfer
// limit of the HTTP client): a site that trickles its file cannot hold the program for three times that
// ("The download did not end within 120 seconds" ends it); the time the user takes to close a message
// box between two sites does not count.
//
// With the maker's public key in the program folder (update.pub), a site's file is taken only when its
// signature, fetched beside it, verifies (signed_remote_file.h), and only when its data is no older than
// the data file in use (rollback_check.h): an old file of the maker's, served again, cannot take the data
// and the addresses back. Either is a silent failure of that site, nothing written and no address taken.
// Without the key the update is as above.
//
// The update runs on the user-interface thread and blocks it, but while the network waits the window is
// kept painted (KeepPainted, about ten times a second).
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/net/connection.h"

namespace kuc::update {

inline constexpr std::string_view kCheckingText = "Checking for Data File";
inline constexpr std::string_view kFailureText =
    "Kavrin Unit Convertor was unable to download an updated data file.  Ensure your Internet connection is "
    "functioning correctly, and that you have a current version of the program, then try again.";
inline constexpr int kSiteCount = 3;
// A URL of this many characters or fewer cannot name a site.
inline constexpr std::size_t kShortestUsableUrl = 5;
// The whole update, across all its sites.
inline constexpr net::TimeLimit kUpdateTimeLimit = std::chrono::seconds(120);

// "(Site 2 of 3)"
std::string SiteText(int site);

// "Your registry does not contain ... from http://www.kavrin.example/ to keep currency conversions up to date."
std::string RegistryMessage(std::string_view webSiteUrl);

// What the update touches in the preferences window.
class UpdateView {
 public:
  virtual ~UpdateView() = default;

  // The progress panel visible and enabled.
  virtual void ShowProgressPanel() = 0;
  // The panel shows the heading in bold and the site's text beneath it, and is repainted at once.
  virtual void ShowProgress(const std::string& heading, const std::string& site) = 0;
  // The progress panel hidden and disabled.
  virtual void HideProgressPanel() = 0;
  // A plain message box; returns when the user has closed it.
  virtual void ShowMessage(const std::string& text) = 0;
  // The converter's error box: OK and Help, help context 4.
  virtual void ShowErrorBox(const std::string& text) = 0;
  // The application's standard error box, for an error that ended the update.
  virtual void ShowRaisedError(const std::string& message) = 0;
  // The window's date label reads the data file's date again.
  virtual void ReadDate() = 0;
  // The proxy text in effect (CurrentProxy).
  virtual std::string CurrentProxy() const = 0;
  // Called while the network waits: the window paints what is pending (no input is taken meanwhile).
  virtual void KeepPainted() = 0;
};

// Where the update goes. The program takes the build's values (DefaultUpdatePlaces); a test points the
// fallback at a server of its own and the data file into a folder of its own.
struct UpdatePlaces {
  std::string dataFilePath;                     // Windows form; the file the update writes
  std::string fallbackUrl;                      // tried when the settings hold no URL for a site
  std::string webSiteUrl;                       // named in the registry message
  std::string publicKeyPath;                    // Windows form; empty or no file there: files need no signature
  net::TimeLimit timeLimit = kUpdateTimeLimit;  // the whole update's
  std::string dataFileInUse;                    // Windows form; the file read now, when not dataFilePath

  // What an offered file's date is compared with: the file read now. On a system-wide installation an
  // update writes the user's copy, which does not exist yet, while the program folder's file is in use.
  const std::string& DataFileInUse() const { return dataFileInUse.empty() ? dataFilePath : dataFileInUse; }
};

// The data file an update writes (data/data_file.h: the one in use, or the user's copy when the program
// folder is not the user's to write) and the one in use, the program folder's update.pub, and the build's fallback URL
// and web-site address.
UpdatePlaces DefaultUpdatePlaces();

// The whole update, as the preferences window's Download button runs it. The network is the system's unless a
// test hands another.
void RunDataFileUpdate(UpdateView& view, const UpdatePlaces& places);
void RunDataFileUpdate(UpdateView& view, const UpdatePlaces& places, net::Network& network);

}  // namespace kuc::update
