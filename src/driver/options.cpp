#include "driver/options.h"

namespace brivel {

Options options;

}  // namespace brivel
