// spintap: a seven-key rhythm-game controller as keyboard input.
#include "entry.h"

int main(int argc, char** argv) {
    return spintap::RunConverter(argc, argv, spintap::kAdapterLayout, nullptr, spintap::kNoOptions);
}
