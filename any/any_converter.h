// spintap-any: the converter for a controller whose layout is given as a
// code on the command line or learned from it at start.
#pragma once

namespace spintap {

// The first argument that holds a comma is the layout code; the others are
// read as spintap reads its arguments. Without a valid code the layout is
// learned from the 1P controller after the assignment, and its code printed
// with the command line that starts with it next time.
int RunAnyConverter(int argc, const char* const* argv);

} // namespace spintap
