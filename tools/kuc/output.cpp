#include "tools/kuc/output.h"

#include <cstdio>

#include "tools/kuc/shown_text.h"

namespace kuc::tool {
namespace {

void Write(std::FILE* stream, std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
  std::fputc('\n', stream);
}

// The characters of a UTF-8 text: its bytes other than continuation bytes.
std::size_t Characters(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace

void Output::Answer(std::string_view utf8) const { Write(stdout, utf8); }

void Output::Note(std::string_view cp1252) const {
  if (json_) return;
  std::fflush(stdout);  // a note follows the answer it belongs to, also on one terminal
  Write(stderr, "kuc: " + Shown(cp1252));
}

int Output::Report(const Refusal& refusal, std::string_view question, std::optional<std::size_t> line) const {
  std::fflush(stdout);
  if (json_) {
    std::string json = "{\"error\":" + JsonString(refusal.message) + ",\"status\":" + std::to_string(refusal.status);
    if (line) json += ",\"line\":" + std::to_string(*line);
    if (!question.empty()) json += ",\"question\":" + JsonString(question);
    if (refusal.column) json += ",\"column\":" + std::to_string(*refusal.column);
    if (!refusal.candidates.empty()) json += ",\"candidates\":" + JsonStrings(refusal.candidates);
    Write(stderr, json + "}");
    return refusal.status;
  }
  std::string text = refusal.asItStands && !line ? "" : "kuc: ";
  if (line) text += "line " + std::to_string(*line) + ": ";
  text += Shown(refusal.message);
  for (const std::string& candidate : refusal.candidates) text += "\n  " + Shown(candidate);
  if (refusal.column && !question.empty()) {
    // The question under the message, and a mark under the column: each character of the question is
    // one column, and an escaped one is as wide as its escape.
    const std::size_t at = *refusal.column - 1;
    text += "\n  " + Shown(question) + "\n  " + std::string(Characters(Shown(question.substr(0, at))), ' ') + "^";
  }
  Write(stderr, text);
  return refusal.status;
}

bool Output::Written() const { return std::fflush(stdout) == 0 && !std::ferror(stdout); }

}  // namespace kuc::tool
