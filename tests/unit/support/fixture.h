// Every test starts from a fresh process: the stand-in back to its defaults
// with nothing recorded, the converter's state as at start-up.
#pragma once

#include "conversion_loop.h"
#include "scenario.h"
#include "standin.h"

#include <gtest/gtest.h>

namespace support {

class ConverterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        standin::Reset();
        spintap::ResetConverterState();
    }
    // The scripts may refer to a finished test's locals; drop them.
    void TearDown() override { standin::script() = standin::Script{}; }
};

// spintap-any's own tests: they run once, not again in the run of the
// tests as spintap-any, which would repeat them unchanged.
class SpintapAnyTest : public ConverterTest {
  protected:
    void SetUp() override {
        ConverterTest::SetUp();
        if (RunsAsSpintapAny()) {
            GTEST_SKIP() << "a test of spintap-any's own: it runs as spintap-any already";
        }
    }
};

} // namespace support
