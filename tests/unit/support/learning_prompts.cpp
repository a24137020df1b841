#include "learning_prompts.h"

// kLearningPromptsFile: the bytes of tests/learning_prompts.txt, which
// tests/CMakeLists.txt writes into the build folder as it configures.
#include "learning_prompts_file.h"

#include <cstdio>
#include <cstdlib>

namespace support {

std::string LearningPrompt(const std::string& name) {
    // Constant data alone: this runs while other files' constants are set up.
    const std::string file(kLearningPromptsFile, sizeof kLearningPromptsFile - 1);
    const std::string opening = name + ": ";
    for (std::size_t at = 0; at < file.size();) {
        std::size_t end = file.find('\n', at);
        if (end == std::string::npos) {
            end = file.size();
        }
        if (file.compare(at, opening.size(), opening) == 0) {
            return file.substr(at + opening.size(), end - at - opening.size()) + "\n";
        }
        at = end + 1;
    }
    std::fprintf(stderr, "tests/learning_prompts.txt has no line \"%s: ...\"\n", name.c_str());
    std::abort();
}

} // namespace support
