// A day's euro reference rates in the bank's XML, the Cube lines given ("<Cube currency='USD' rate='1.25'/>"),
// for the tests that serve them or hand them to the reader:
//
//   RatesXml(cubes)        the file as the bank publishes it, its sender named: the cubes from line 7
//   ShortRatesXml(cubes)   the fewest lines the reader takes: the cubes from line 5
#pragma once

#include <string>

namespace kuc::test {

inline std::string RatesXml(const std::string& cubes, const std::string& day = "2026-12-21") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
         "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">\n"
         "<gesmes:subject>Reference rates</gesmes:subject>\n"
         "<gesmes:Sender><gesmes:name>European Central Bank</gesmes:name></gesmes:Sender>\n"
         "<Cube>\n<Cube time='" +
         day + "'>\n" + cubes + "\n</Cube>\n</Cube>\n</gesmes:Envelope>\n";
}

inline std::string ShortRatesXml(const std::string& cubes, const std::string& day = "2026-12-21") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
         "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">\n"
         "<gesmes:subject>Reference rates</gesmes:subject>\n"
         "<Cube><Cube time='" +
         day + "'>\n" + cubes + "</Cube></Cube></gesmes:Envelope>\n";
}

}  // namespace kuc::test
