// Every test program is one of the product's: the product is introduced to the system layer before main
// runs, as the product's programs introduce it first thing (product/product_description.h). Linked into
// each test, fuzz target and benchmark through kuc_test_support.
#include "product/product_description.h"

namespace {

struct Introduction {
  Introduction() { kuc::product::Introduce(); }
};

// Before every other object made before main (a test's table of cases may read a file through the system
// layer), whatever the order of the program's files.
[[gnu::init_priority(101)]] const Introduction introduction;

}  // namespace
