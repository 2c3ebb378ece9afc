#include "platform/menu/key_file.h"

#include <glib.h>

namespace kuc::menu {
namespace {

GKeyFile* Of(const std::unique_ptr<void, KeyFile::Free>& file) { return static_cast<GKeyFile*>(file.get()); }

std::string TakeMessage(GError* error) {
  std::string message = error ? error->message : "unknown error";
  if (error) g_error_free(error);
  return message;
}

}  // namespace

void KeyFile::Free::operator()(void* file) const { g_key_file_free(static_cast<GKeyFile*>(file)); }

KeyFile::KeyFile() : file_(g_key_file_new()) {}

Result<KeyFile, std::string> KeyFile::Load(const std::string& path) {
  KeyFile file;
  GError* error = nullptr;
  if (!g_key_file_load_from_file(Of(file.file_), path.c_str(), G_KEY_FILE_NONE, &error)) {
    return Fail(TakeMessage(error));
  }
  return file;
}

Result<KeyFile, std::string> KeyFile::Parse(std::string_view text) {
  KeyFile file;
  GError* error = nullptr;
  if (!g_key_file_load_from_data(Of(file.file_), text.data(), text.size(), G_KEY_FILE_NONE, &error)) {
    return Fail(TakeMessage(error));
  }
  return file;
}

void KeyFile::Set(const std::string& key, const std::string& value) {
  g_key_file_set_string(Of(file_), kDesktopEntryGroup, key.c_str(), value.c_str());
}

std::optional<std::string> KeyFile::Get(const std::string& key) const {
  GError* error = nullptr;
  gchar* value = g_key_file_get_string(Of(file_), kDesktopEntryGroup, key.c_str(), &error);
  // GLib also reports an escape it does not know ("\q") while it still gives the value, read as best it
  // can: the value is taken as the desktop-entry readers take it, and the report is freed either way.
  if (error) TakeMessage(error);
  if (!value) return std::nullopt;
  std::string text = value;
  g_free(value);
  return text;
}

std::string KeyFile::Text() const {
  gsize length = 0;
  gchar* data = g_key_file_to_data(Of(file_), &length, nullptr);
  std::string text(data, length);
  g_free(data);
  return text;
}

}  // namespace kuc::menu
