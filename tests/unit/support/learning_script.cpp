#include "learning_script.h"

namespace support {
namespace {

constexpr int kPressSamples = 6;
constexpr int kLetGoSamples = 12;
constexpr int kStopSamples = 120; // more than the 100 still samples that end a turn

} // namespace

LearningScript::LearningScript(Reading atRest) : rest(atRest) {
    Still(kPressSamples);
}

LearningScript& LearningScript::Still(int count) {
    samples.insert(samples.end(), static_cast<std::size_t>(count), rest);
    return *this;
}

LearningScript& LearningScript::Press(const Reading& held) {
    samples.insert(samples.end(), kPressSamples, rest + held);
    return Still(kLetGoSamples);
}

LearningScript& LearningScript::Show(const Reading& shown, int count) {
    samples.insert(samples.end(), static_cast<std::size_t>(count), rest + shown);
    return *this;
}

LearningScript& LearningScript::Brush(const Reading& held, spintap::Axis axis,
                                      const std::vector<DWORD>& values) {
    for (const DWORD value : values) {
        AxisOf(rest, axis) = value;
        samples.push_back(rest + held);
    }
    return Still(kLetGoSamples);
}

LearningScript& LearningScript::RestAt(const Reading& atRest) {
    rest = atRest;
    return *this;
}

LearningScript& LearningScript::Fail(int count) {
    samples.insert(samples.end(), static_cast<std::size_t>(count), kFails);
    return *this;
}

LearningScript& LearningScript::Turn(spintap::Axis axis, const std::vector<DWORD>& values,
                                     int each) {
    Reading at = rest;
    for (const DWORD value : values) {
        AxisOf(at, axis) = value;
        samples.insert(samples.end(), static_cast<std::size_t>(each), at);
    }
    rest = at;
    return Still(kStopSamples);
}

void Tremble(std::vector<Reading>& samples, spintap::Axis axis, int every) {
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i].answers && (i / static_cast<std::size_t>(every)) % 2 == 1) {
            DWORD& value = AxisOf(samples[i], axis);
            value = (value + kStep256) % (65535 + kStep256);
        }
    }
}

void Jitter(std::vector<Reading>& samples, spintap::Axis axis, int every, DWORD by,
            std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < samples.size() && i < to; ++i) {
        if (samples[i].answers && ((i - from) / static_cast<std::size_t>(every)) % 2 == 1) {
            DWORD& value = AxisOf(samples[i], axis);
            value = (value + by) % (65535 + kStep256);
        }
    }
}

std::vector<DWORD> Steps256(int from, int by, int count) {
    std::vector<DWORD> values;
    for (int i = 1; i <= count; ++i) {
        values.push_back(static_cast<DWORD>((from + by * i + 256 * count) % 256) * kStep256);
    }
    return values;
}

} // namespace support
