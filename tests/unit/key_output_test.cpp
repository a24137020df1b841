// What reaches the system's keyboard input for every key of both players:
// the virtual key, scan code, flags and extra info of each record, and the
// platform calls that make one event.
#include "fixture.h"
#include "key_delivery.h"
#include "key_output.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace support;
using standin::CallKind;

// Every key of both players, with the scan code the stand-in's keyboard
// layout gives it (set 1; the comma key has none) and the flags of its
// press; a release adds KEYEVENTF_KEYUP.
struct KeyRow {
    const char* source;
    Reading shows;
    int vk1P;
    WORD scan1P;
    DWORD pressFlags1P;
    int vk2P;
    WORD scan2P;
    DWORD pressFlags2P;
};

const KeyRow kKeys[] = {
    {"input 0", Held({0}), 'Z', 0x2C, 0, 'B', 0x30, 0},
    {"input 1", Held({1}), 'S', 0x1F, 0, 'H', 0x23, 0},
    {"input 2", Held({2}), 'X', 0x2D, 0, 'N', 0x31, 0},
    {"input 3", Held({3}), 'D', 0x20, 0, 'J', 0x24, 0},
    {"input 4", Held({4}), 'C', 0x2E, 0, 'M', 0x32, 0},
    {"input 5", Held({5}), 'F', 0x21, 0, 'K', 0x25, 0},
    {"input 6", Held({6}), 'V', 0x2F, 0, 0xBC /* VK_OEM_COMMA */, 0x00, 0},
    {"input 7", Held({7}), 0x0D /* VK_RETURN */, 0x1C, 0x0001, 0x09 /* VK_TAB */, 0x0F, 0},
    {"input 8", Held({8}), 0x08 /* VK_BACK */, 0x0E, 0, 0x1B /* VK_ESCAPE */, 0x01, 0},
    {"turntable low", kLow, 'Q', 0x10, 0, 'O', 0x18, 0},
    {"turntable high", kHigh, 'W', 0x11, 0, 'P', 0x19, 0},
};

// Each row held by both players for one cycle, then let go for one.
class EveryKey : public ConverterTest {
  protected:
    void SetUp() override {
        ConverterTest::SetUp();
        Scenario s;
        int cycle = 1;
        for (const KeyRow& row : kKeys) {
            s.timeline.push_back({cycle++, row.shows, row.shows});
            s.timeline.push_back({cycle++, kNothing, kNothing});
        }
        s.cycles = cycle - 1;
        run = RunProgram(s);
    }
    RunResult run;
};

TEST_F(EveryKey, SendsTheKeyOfTheTablePressedThenReleased) {
    std::vector<KeyEvent> expected;
    int cycle = 1;
    for (const KeyRow& row : kKeys) {
        expected.push_back({cycle, row.vk1P, Press});
        expected.push_back({cycle, row.vk2P, Press});
        ++cycle;
        expected.push_back({cycle, row.vk1P, Release});
        expected.push_back({cycle, row.vk2P, Release});
        ++cycle;
    }
    EXPECT_TRUE(SameEvents(expected, run.events));
}

TEST_F(EveryKey, CarriesItsScanCodeAndFlags) {
    ASSERT_EQ(std::size(kKeys) * 4, run.records.size());
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        const KeyRow& row = kKeys[i];
        SCOPED_TRACE(row.source);
        const KEYBDINPUT& press1P = run.records[4 * i].record.ki;
        const KEYBDINPUT& press2P = run.records[4 * i + 1].record.ki;
        const KEYBDINPUT& release1P = run.records[4 * i + 2].record.ki;
        const KEYBDINPUT& release2P = run.records[4 * i + 3].record.ki;
        EXPECT_EQ(row.scan1P, press1P.wScan);
        EXPECT_EQ(row.scan1P, release1P.wScan);
        EXPECT_EQ(row.scan2P, press2P.wScan);
        EXPECT_EQ(row.scan2P, release2P.wScan);
        EXPECT_EQ(row.pressFlags1P, press1P.dwFlags);
        EXPECT_EQ(row.pressFlags1P | KEYEVENTF_KEYUP, release1P.dwFlags);
        EXPECT_EQ(row.pressFlags2P, press2P.dwFlags);
        EXPECT_EQ(row.pressFlags2P | KEYEVENTF_KEYUP, release2P.dwFlags);
    }
}

// Each event is its own SendInput of one whole keyboard record, made after
// MapVirtualKeyW for its key and a GetMessageExtraInfo whose value it carries.
TEST_F(EveryKey, IsOneRecordMadeByThreeCallsInOrder) {
    const std::vector<standin::Call>& calls = standin::Calls();
    std::size_t event = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].kind != CallKind::SendInput) {
            continue;
        }
        ASSERT_LT(event, run.records.size());
        const standin::InjectedEvent& sent = run.records[event++];
        SCOPED_TRACE(testing::Message()
                     << "event " << event << ", " << KeyName(sent.record.ki.wVk));
        ASSERT_GE(i, 2u);
        EXPECT_EQ(CallKind::MapVirtualKeyW, calls[i - 2].kind);
        EXPECT_EQ(sent.record.ki.wVk, calls[i - 2].argument);
        EXPECT_EQ(CallKind::GetMessageExtraInfo, calls[i - 1].kind);
        EXPECT_EQ(calls[i - 1].argument, sent.record.ki.dwExtraInfo);
        EXPECT_EQ(INPUT_KEYBOARD, sent.record.type);
        EXPECT_EQ(0u, sent.record.ki.time);
        EXPECT_EQ(1u, sent.count);
        EXPECT_EQ(static_cast<int>(sizeof(INPUT)), sent.size);
    }
    EXPECT_EQ(run.records.size(), event);
    // Two events of one cycle carry two different values.
    EXPECT_NE(run.records[0].record.ki.dwExtraInfo, run.records[1].record.ki.dwExtraInfo);
}

// wScan is the low 16 bits of whatever MapVirtualKeyW gives, no translation
// (0) included; the Enter released at the end is still extended.
TEST_F(ConverterTest, ScanCodeIsTheLow16BitsOfTheTranslation) {
    standin::SetScanCode('Z', 0xABCD1234);
    standin::SetScanCode(VK_RETURN, 0);
    standin::SetScanCode('B', 0x00010000);
    Scenario s;
    s.cycles = 1;
    s.timeline = {{1, Held({0, 7}), Held({0})}};
    const RunResult run = RunProgram(s);

    EXPECT_TRUE(SameEvents({{1, 'Z', Press},
                            {1, VK_RETURN, Press},
                            {1, 'B', Press},
                            {kEnd, 'Z', Release},
                            {kEnd, 'B', Release},
                            {kEnd, VK_RETURN, Release}},
                           run.events));
    ASSERT_EQ(6u, run.records.size());
    const WORD expectedScan[] = {0x1234, 0, 0, 0x1234, 0, 0};
    const DWORD expectedFlags[] = {0, 0x0001, 0, 0x0002, 0x0002, 0x0003};
    for (std::size_t i = 0; i < run.records.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "event " << i + 1);
        EXPECT_EQ(expectedScan[i], run.records[i].record.ki.wScan);
        EXPECT_EQ(expectedFlags[i], run.records[i].record.ki.dwFlags);
    }
}

// SendKeyEvent keeps no account of what is down: it sends what it is asked.
TEST_F(ConverterTest, SendKeyEventSendsAReleaseOfAKeyThatIsNotDown) {
    if (RunsAsSpintapAny()) {
        GTEST_SKIP() << kNotARunOfSpintapOrAnalog;
    }

    spintap::SendKeyEvent('Z', spintap::KeyDirection::Release);
    spintap::SendKeyEvent('Q', spintap::KeyDirection::Press);
    spintap::SendKeyEvent('Q', spintap::KeyDirection::Press);

    const std::vector<standin::InjectedEvent>& sent = standin::InjectedEvents();
    ASSERT_EQ(3u, sent.size());
    const WORD vk[] = {'Z', 'Q', 'Q'};
    const DWORD flags[] = {KEYEVENTF_KEYUP, 0, 0};
    for (std::size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "event " << i + 1);
        EXPECT_EQ(INPUT_KEYBOARD, sent[i].record.type);
        EXPECT_EQ(vk[i], sent[i].record.ki.wVk);
        EXPECT_EQ(flags[i], sent[i].record.ki.dwFlags);
    }
}

} // namespace
