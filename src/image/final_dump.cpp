#include "image/final_dump.h"

#include "common/hex_dump.h"

namespace brivel {

void list_final_dump(ImageWalk& image) {
    image.address = 0;
    dump_rest_of_file(image.file);
}

}  // namespace brivel
