// brivel: lists a file saved by the Memotech MTX as text.
#include "driver/run_sequence.h"

int main(int argc, char** argv) { return brivel::run_program(argc, argv); }
