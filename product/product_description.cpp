/*
 * Supplies the product's fixed names as one value and hands it to the system layer.
 */
#include "product/product_description.h"

namespace kuc::product {

ProductDescription Description() {
  // Designated initializers must follow the order in which ProductDescription declares its fields.
  return {
      .name = "Kavrin Unit Converter",
      .programName = "Kavrin_UC",
      .helpTitle = "Kavrin Unit Converter Help",
      .prefixVariable = "KUC_PREFIX",
      .prefixFolder = "kavrin",
      .menuFilePrefix = "kavrin-",
      .menuKeyPrefix = "X-Kavrin-",
      .helpViewer = "Kavrin_UC.exe",
      .helpViewerOption = "--help-file",
      .temporaryFilePrefix = "kuc-",
      .userAgent = "Kavrin Unit Convertor",
  };
}

void Introduce() { IntroduceProduct(Description()); }

}  // namespace kuc::product
