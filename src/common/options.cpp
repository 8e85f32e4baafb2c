#include "common/options.h"

namespace brivel {

Options options;

}  // namespace brivel
