// A file's whole contents for a test, read or written in one call: the bytes as they stand (no newline
// translation), for text and binary files alike.
//
//   WriteText(folder / "rates" / "rates.xml", RatesXml(...));  // makes the folder "rates" first
//   EXPECT_EQ(ReadText(folder / "datafile.kcd"), AsText(OldDataFile()));
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace kuc::test {

// Every byte of the file; empty when it does not exist or cannot be read.
std::string ReadText(const std::filesystem::path& file);
std::vector<std::byte> ReadBytes(const std::filesystem::path& file);

// Writes the file anew (its folders made first); a failure throws, which fails the test.
void WriteText(const std::filesystem::path& file, const std::string& text);
void WriteBytes(const std::filesystem::path& file, const std::vector<std::byte>& bytes);

}  // namespace kuc::test
