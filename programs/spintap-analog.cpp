// spintap-analog: spintap for controllers with the keys on buttons 1 to 7 and
// the turntable on an analog X axis.
#include "controller_layout.h"
#include "entry.h"

int main(int argc, char** argv) {
    return spintap::RunConverter(argc, argv, spintap::kAnalogLayout, nullptr,
                                 spintap::kAnalogOptions);
}
