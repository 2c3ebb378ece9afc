// Whether a whole conversion data file is one the converter can convert with, beyond its layout: the
// check a downloaded data file passes before it replaces datafile.kcd, and the one the data tools apply
// before they write a file.
//
// Every factor is a positive number from 1e-300 to 1e300, so that neither a quantity times a factor nor
// a standard number divided by one runs off to infinity or to nothing for any everyday quantity; every
// offset is a finite number; every category holds at least one unit and there is at least one category,
// so every list the user picks from has something in it; the update date is a day of the years 1 to 9999,
// so the preferences window can show it. No category name, unit name or pattern holds a C0 control
// character or DEL: the names and lines are shown in the windows, copied to the clipboard as one line and
// written to terminals, where an ESC, a carriage return or a line feed would forge what is shown (a data
// file that the converter reads from its own folder is still read, whatever its names hold).
//
//   CheckConvertible(image)  // true, or "category \"Length\", unit \"metre\": the factor 1e+308 is not
//                            //           a positive number from 1e-300 to 1e+300", or
//                            //           "category \"Len\x1B[2Jgth\": its name holds the control
//                            //           character \x1B" (the name's control characters escaped)
#pragma once

#include <string>

#include "converter/data/data_file.h"
#include "platform/base/result.h"

namespace kuc::data {

inline constexpr double kSmallestFactor = 1e-300;
inline constexpr double kLargestFactor = 1e300;

// A factor within the range above (a NaN is not).
bool IsConvertibleFactor(double factor);

// True, or the first thing that is wrong, in plain words (Windows-1252, as the names in the file).
Result<bool, std::string> CheckConvertible(const DataFileImage& image);

}  // namespace kuc::data
