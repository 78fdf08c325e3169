/*
 * Builds the palette C++ shares on first use, from the header's defaults.
 */
#include "skin.h"

namespace ledrin::kit {

const Skin& Skin::standard() {
  static const Skin skin;
  return skin;
}

}  // namespace ledrin::kit
