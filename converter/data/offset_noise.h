// How far a unit value may lie from the true one, so that a value within that distance of 0 is shown
// as 0.
//
// Offsets are stored as 32-bit floats, so each may differ from the offset meant by up to half a unit in
// its last bit; and shown numbers keep 15 significant digits, so each term of the arithmetic carries up
// to half a unit in its fifteenth digit. For a quantity q in a source unit (factor fs, offset os) shown in
// a unit (factor fu, offset ou), the value q x fs / fu - os x fs / fu + ou may therefore be off by
//   (half-bit(os) + 5e-15 x (|q| + |os|)) x |fs / fu|  +  half-bit(ou) + 5e-15 x (|s / fu| + |ou|).
// Example: 32 degrees Fahrenheit (offset 32.0000457763671875 as stored, half a bit 1.9e-6, factor 5/9)
// computes -1.0172526e-6 degrees Celsius, within the 1.06e-6 that the Fahrenheit offset alone allows:
// it is 0. A value that is small but real has no offset to blame: 1 mm in light years stays 1.057E-19.
#pragma once

namespace kuc::data {

// The error bound of the standard number (q - os) x fs.
long double StandardNoise(double quantity, double sourceFactor, float sourceOffset);

// The error bound of the unit value s / fu + ou, given the error bound of s.
long double ValueNoise(long double standardNoise, long double standardNumber, double factor, float offset);

// 0 for a value within the bound (never -0), else the value unchanged.
long double NoiseAsZero(long double value, long double noise);

}  // namespace kuc::data
