#include "shift_jis.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <vector>

namespace support {

std::string ShiftJis(const std::string& utf8) {
    const std::string failed = "<not convertible to CP932: " + utf8 + ">";
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "iconv_open(CP932, UTF-8): " << std::strerror(errno);
        return failed;
    }
    std::vector<char> in(utf8.begin(), utf8.end());
    std::vector<char> out(utf8.size() * 2 + 16); // CP932 never takes more bytes than UTF-8
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    const int error = errno;
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) {
        ADD_FAILURE() << "iconv to CP932 of \"" << utf8 << "\": " << std::strerror(error);
        return failed;
    }
    return std::string(out.data(), out.size() - outLeft);
}

} // namespace support
