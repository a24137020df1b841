// spintap-any's learning prompts as tests/learning_prompts.txt gives them,
// the one copy that the unit tests and the Wine scenarios share.
#pragma once

#include <string>

namespace support {

// The text of the file's line "NAME: TEXT", with the line end the program
// prints after it. A name the file lacks ends the test program at once,
// naming it: the prompts are read as the tests start.
std::string LearningPrompt(const std::string& name);

} // namespace support
