// spintap-combo: spintap with the combination turntable on 1P.
#include "combination.h"
#include "entry.h"

int main(int argc, char** argv) {
    return spintap::RunConverter(argc, argv, spintap::kAdapterLayout, spintap::ApplyCombination,
                                 spintap::kNoOptions);
}
