/*
 * Keeps one description for the whole process in a function-local static, which IntroduceProduct
 * fills and Product reads.
 */
#include "platform/base/product.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace kuc {
namespace {

std::optional<ProductDescription>& Introduced() {
  static std::optional<ProductDescription> description;
  return description;
}

}  // namespace

// A second call overwrites the same object, so references that Product gave out earlier then show
// the new names.
void IntroduceProduct(ProductDescription description) { Introduced() = std::move(description); }

const ProductDescription& Product() {
  if (!Introduced()) {
    std::fputs("The program did not introduce its product to the system layer (kuc::IntroduceProduct)\n", stderr);
    std::abort();
  }
  return *Introduced();
}

}  // namespace kuc
