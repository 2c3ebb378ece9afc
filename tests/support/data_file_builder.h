// Small conversion data files for tests, built record by record.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "converter/data/data_file.h"

namespace kuc::test {

// A unit with the given name, factor and offset, the simple pattern "@" and no limits.
data::UnitRecord Unit(std::string name, double factor = 1, float offset = 0, std::string pattern = "@");

// The bytes of a data file holding the categories; aborts the test program on a layout error.
std::vector<std::byte> DataFileBytes(const std::vector<data::CategoryRecord>& categories);

// A data file with its Updated value (days since 30 December 1899) set to another day.
std::vector<std::byte> Dated(std::vector<std::byte> dataFile, double updated);

// The record position of unit u of category c in a file built from these categories.
std::uint32_t UnitPosition(const std::vector<data::CategoryRecord>& categories, std::size_t c, std::size_t u);

// Writes bytes to a new file in the test's temporary folder and returns its Linux path.
std::string WriteTemporaryFile(const std::string& name, const std::vector<std::byte>& bytes);

}  // namespace kuc::test
