// Variable areas found by fuzzing that once went wrong.
#include <gtest/gtest.h>

#include "fixture/mtx_builder.h"
#include "fixture/variable_area.h"
#include "support/run_capture.h"

namespace brivel::test {
namespace {

TEST(VariableListerFindings, ElementCountOfHugeSizesWrapsWithoutSignedOverflow) {
    // 50176 * 65369 does not fit an int: the count of elements must be
    // taken modulo 65536 in unsigned arithmetic (50176 * 65369 = 0xC3D8C400,
    // so 0xC400 elements, none of which the file holds). clang's
    // UndefinedBehaviorSanitizer reports the int overflow; g++ narrows the
    // product before its sanitizer sees it.
    VariableArea vars;
    vars.numeric_array("B", {50176, 65369}, {});
    RunResult result = run_on_bytes({}, vars.into(MtxBuilder()).trailer({0x55}).mtx());
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.output.find(" DIM B(50176,65369) ("), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("Remaining File Dump:"), std::string::npos);
}

}  // namespace
}  // namespace brivel::test
