// spintap-any: spintap for a controller of any layout, given as a code on the
// command line or learned from the controller.
#include "any_converter.h"

int main(int argc, char** argv) {
    return spintap::RunAnyConverter(argc, argv);
}
