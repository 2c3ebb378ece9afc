// The product as the system layer knows it (platform/base/product.h): its name, the names of its program
// files, its machine's prefix and its menu files. Every program and tool of the product introduces it at
// start-up:
//
//   int main() {
//     kuc::product::Introduce();
#pragma once

#include "platform/base/product.h"

namespace kuc::product {

ProductDescription Description();

// Hands Description() to the system layer.
void Introduce();

}  // namespace kuc::product
