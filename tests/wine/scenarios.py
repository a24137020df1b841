"""What the real programs must do under Wine, as tables: what the scripted
controller shows in each polling cycle, and which key events must come out in
which cycle; with the console output (Shift-JIS, CRLF) and the exit status.

Notation:
  controller   "b4 b10" buttons held (button n is bit n-1 of dwButtons),
               "x0" the X axis at 0, "x514" at 514 (any value 0 to 65535:
               the platter's position for spintap-analog), "low" / "high"
               the Y axis at 0 / 65535, "fail" the sample fails; "" nothing
               pressed, axes centred (32767), as in every cycle no row gives
  key events   "+Z" a press, "-Z" a release, in the order they must come;
               names from KEYS below
"""

from dataclasses import dataclass, field

# name: (virtual key, PC scan code, sent as an extended key). Written from the
# Windows virtual-key list and the PC keyboard's set-1 scan codes, not taken
# from the program.
KEYS = {
    "Z": (0x5A, 0x2C, False), "S": (0x53, 0x1F, False), "X": (0x58, 0x2D, False),
    "D": (0x44, 0x20, False), "C": (0x43, 0x2E, False), "F": (0x46, 0x21, False),
    "V": (0x56, 0x2F, False), "Enter": (0x0D, 0x1C, True), "Backspace": (0x08, 0x0E, False),
    "Q": (0x51, 0x10, False), "W": (0x57, 0x11, False),
    "B": (0x42, 0x30, False), "H": (0x48, 0x23, False), "N": (0x4E, 0x31, False),
    "J": (0x4A, 0x24, False), "M": (0x4D, 0x32, False), "K": (0x4B, 0x25, False),
    "Comma": (0xBC, 0x33, False), "Tab": (0x09, 0x0F, False), "Esc": (0x1B, 0x01, False),
    "O": (0x4F, 0x18, False), "P": (0x50, 0x19, False),
}

# Every input of a controller and the key it must give for 1P and for 2P.
INPUTS = [
    ("b4", "Z", "B"), ("b7", "S", "H"), ("b3", "X", "N"), ("b8", "D", "J"),
    ("b2", "C", "M"), ("b5", "F", "K"), ("x0", "V", "Comma"), ("b10", "Enter", "Tab"),
    ("b9", "Backspace", "Esc"), ("low", "Q", "O"), ("high", "W", "P"),
]


@dataclass
class Press:
    """An assignment phase: a controller shows buttons until it has been
    sampled that many times (the scan stops at its first); `also` has other
    controllers pressed at the same time, {id: buttons}."""
    id: int
    buttons: str
    samples: int = 1
    also: dict = field(default_factory=dict)


@dataclass
class Release:
    """An assignment phase: nothing pressed for that many full passes over
    the ids."""
    passes: int = 1


@dataclass
class Scenario:
    name: str
    program: str
    args: list
    devs: int                  # what joyGetNumDevs answers
    present: list              # ids at which a controller answers
    assignment: list           # Press and Release phases, in order
    player1: int               # the ids the assignment must give
    player2: object            # None when 2P is left out or not offered
    timeline: list             # rows: (cycles "a-b", 1P shows, 2P shows, {cycle: events})
    end: object                # "pause", or the cycle after which a console key is typed
    at_end: str                # the releases that must follow the loop
    output: str                # the whole console output, UTF-8 with "\n"
    errors: dict = field(default_factory=dict)   # cycle: "Error" lines printed in it
    told: dict = field(default_factory=dict)     # cycle: the other text printed in it
    # Cycles "a-b" in which SendInput inserts nothing, and in which no window
    # is in front (the scripted joystick answers the program's calls so).
    refused: list = field(default_factory=list)
    no_window: list = field(default_factory=list)
    # The cycles that owe releases and send nothing: they look at the window
    # in front all the same, once.
    idle_looks: list = field(default_factory=list)
    scan_pauses: int = 0       # scan passes that find no press, each followed by 3 ms
    japanese: bool = False     # run under ja_JP.UTF-8 (code page 932)


# The same for spintap-analog: the keys on buttons 1 to 7, the extra buttons
# on 10 and 9; its turntable is the X axis's motion (the scenarios below).
ANALOG_INPUTS = [
    ("b1", "Z", "B"), ("b2", "S", "H"), ("b3", "X", "N"), ("b4", "D", "J"),
    ("b5", "C", "M"), ("b6", "F", "K"), ("b7", "V", "Comma"), ("b10", "Enter", "Tab"),
    ("b9", "Backspace", "Esc"),
]


def every_key_rows(first_cycle, player, inputs=INPUTS):
    """Each input alone for one cycle, then nothing for one: its press, then
    its release in the next cycle."""
    rows = []
    for n, (source, key1, key2) in enumerate(inputs):
        cycle = first_cycle + 2 * n
        key = key1 if player == 1 else key2
        shows = (source, "") if player == 1 else ("", source)
        rows.append((f"{cycle}-{cycle}", *shows, {cycle: f"+{key}", cycle + 1: f"-{key}"}))
    return rows


USAGE = (
    "引数がありませんでした。遅延なしで実行します。\n"
    "遅延を有効にするには一つないし二つの正の整数を引数として実行してください。\n"
    "「SPINTAP ターンテーブルの遅延」\n"
    "「SPINTAP ターンテーブルの遅延 鍵盤の遅延」\n"
)
SET_UP_1P = "1Pの設定を行います。\n1Pのキーをどれか押してください...\n"
SET_UP_2P = (
    "2Pの設定を行います。\n"
    "2Pのキーをどれか押してください...\n"
    "2Pが接続されていない場合、省略する場合は1Pのキーをどれか押してください。...\n"
)
RELEASE_ALL = "キーをすべて放してください\n\n"
STARTING = (
    "3秒後にキー変換を開始します。\n"
    "このウインドウ上で何か入力をするとプログラムが終了します。\n"
)
KEYS_REFUSED = "キー入力が手前のウインドウに届いていません。\n"
KEYS_ACCEPTED = "キー入力が再び届くようになりました。\n"


TWO_PLAYERS = Scenario(
    name="spintap-two-players",
    program="spintap",
    args=[],
    devs=16,
    present=[1, 2, 5, 9],
    # Two empty scan passes; 1P by button 1 on id 2 (a button the conversion
    # ignores still counts here); 2P by ids 5 and 9 pressed together: the
    # lower wins.
    assignment=[Release(passes=2), Press(2, "b1"), Release(), Press(5, "b6", also={9: "b2"}),
                Release()],
    scan_pauses=2,
    player1=2,
    player2=5,
    timeline=every_key_rows(1, 1) + every_key_rows(23, 2) + [
        # cycles  1P (id 2)      2P (id 5)        events, by cycle
        ("45-46", "low",         "",              {45: "+Q"}),
        ("47-47", "high",        "",              {47: "-Q +W"}),
        ("48-48", "low",         "",              {48: "-W +Q", 49: "-Q"}),
        ("50-52", "",            "high",          {50: "+P", 53: "-P"}),
        # Within a cycle: 1P turntable, 1P keys by input index, then 2P.
        ("55-55", "b4 b7 low",   "b3 high",       {55: "+Q +Z +S +P +N"}),
        ("56-56", "",            "",              {56: "-Q -Z -S -P -N"}),
        # spintap has no combination: Enter held with F and V sends all three.
        ("58-59", "b10 b5",      "",              {58: "+F +Enter"}),
        ("60-60", "b10 b5 x0",   "",              {60: "+V", 61: "-F -V -Enter"}),
        # A failed 1P sample: its keys are released and come back; 2P goes on.
        ("63-64", "b4",          "b4",            {63: "+Z +B"}),
        ("65-65", "fail",        "b4",            {65: "-Z"}),
        ("66-67", "b4",          "b4",            {66: "+Z", 68: "-Z -B"}),
        # Held when the console key comes after cycle 75.
        ("70-75", "high b8 b10", "low b4 b8 b9",  {70: "+W +D +Enter +O +B +J +Esc"}),
    ],
    end=75,
    # Turntables 1P then 2P, then the keys by input index, 1P and 2P in turn.
    at_end="-W -O -B -D -J -Enter -Esc",
    errors={65: 2},
    output=USAGE + "\n"
    "Turntable Delay = 0 ms\n"
    "Key Delay       = 0 ms\n"
    + SET_UP_1P + " OK!\n(debug)CntrID=2\n\n" + RELEASE_ALL
    + SET_UP_2P + " OK!\n(debug)CntrID=5\n\n" + RELEASE_ALL
    + STARTING + "Error\nError\n",
)


COMBO_ONE_PLAYER = Scenario(
    name="spintap-combo-1p-only",
    program="spintap-combo",
    args=["3", "2"],
    devs=16,
    present=[0, 3],
    # 1P on id 3; in the 2P stage a press on the 1P controller leaves 2P out.
    assignment=[Press(3, "b4"), Release(), Press(3, "b2"), Release()],
    player1=3,
    player2=None,
    timeline=[
        # cycles  1P (id 3)   2P  events, by cycle (key delay 2, turntable delay 3)
        ("1-5",   "b4",       "", {3: "+Z", 6: "-Z"}),
        # A let-go breaks the count: reported from the third sample after it.
        ("8-9",   "b4",       "", {}),
        ("11-14", "b4",       "", {13: "+Z", 15: "-Z"}),
        ("17-22", "low",      "", {20: "+Q"}),
        # Straight to the other end: a new count, the old key up at once.
        ("23-27", "high",     "", {23: "-Q", 26: "+W", 28: "-W"}),
        # Enter held, F added: the turntable's W in place of F, without the
        # turntable delay; F let go, then Enter.
        ("30-32", "b10",      "", {32: "+Enter"}),
        ("33-36", "b10 b5",   "", {35: "+W", 37: "-W"}),
        ("37-40", "b10",      "", {41: "-Enter"}),
        # F held, then Enter added and let go again while F stays.
        ("43-45", "b5",       "", {45: "+F"}),
        ("46-49", "b5 b10",   "", {48: "+W -F +Enter", 50: "-W +F -Enter"}),
        ("50-52", "b5",       "", {53: "-F"}),
        # Enter with V: the turntable's Q.
        ("55-60", "b10 x0",   "", {57: "+Q +Enter", 61: "-Q -Enter"}),
        # A failed sample lapses the combination; the next one restores it
        # with no new key delay.
        ("63-66", "b10 b5",   "", {65: "+W +Enter"}),
        ("67-67", "fail",     "", {67: "-W -Enter"}),
        ("68-72", "b10 b5",   "", {68: "+W +Enter"}),
    ],
    end=72,
    at_end="-W -Enter",
    errors={67: 2},
    output="\n"
    "Turntable Delay = 3 ms\n"
    "Key Delay       = 2 ms\n"
    + SET_UP_1P + " OK!\n(debug)CntrID=3\n\n" + RELEASE_ALL
    + SET_UP_2P + " OK!\n(debug)CntrID=-1\n\n" + RELEASE_ALL
    + STARTING + "Error\nError\n",
)


PAUSE_KEY_JAPANESE = Scenario(
    name="spintap-key-before-loop",
    program="spintap",
    # Under code page 932 the full-width digit arrives as 0x82 0x54: not a digit.
    args=["５", "7"],
    japanese=True,
    devs=1,
    present=[0],
    # The press is held through four release passes; one id, so no 2P stage
    # and the release prompt twice.
    assignment=[Press(0, "b10", samples=5), Release()],
    player1=0,
    player2=None,
    timeline=[],
    end="pause",
    at_end="",
    output="第1引数の値が不正です。ターンテーブルの遅延なしで実行します。\n"
    "\n"
    "Turntable Delay = 0 ms\n"
    "Key Delay       = 7 ms\n"
    + SET_UP_1P + " OK!\n(debug)CntrID=0\n\n" + RELEASE_ALL + RELEASE_ALL + STARTING,
)

# spintap-analog. Its turntable is the platter's position on the X axis, a
# circle of 65536 units (65535 is next to 0); a step of a 256-step axis is
# 257 units. A motion counts once the platter is 512 units or more, the
# shortest way round, from where the last counted motion left it (from the
# first good sample at the start and after a failed one); the key then stays
# down for 100 cycles without motion and goes up in the 101st. A cycle no row
# gives shows the X axis at its centre, 32767: a position like any other.

ANALOG_TWO_PLAYERS = Scenario(
    name="spintap-analog-two-players",
    program="spintap-analog",
    args=[],
    devs=16,
    present=[1, 4],
    # Any button assigns, also those the conversion ignores (8, 12).
    assignment=[Press(1, "b8"), Release(), Press(4, "b12"), Release()],
    player1=1,
    player2=4,
    timeline=every_key_rows(1, 1, ANALOG_INPUTS) + every_key_rows(19, 2, ANALOG_INPUTS) + [
        # cycles  1P (id 1)         2P (id 4)            events, by cycle
        # Buttons 8, 11 and 12 and the Y axis at either end send nothing.
        ("38-40", "b8 b11 b12 low", "b8 b11 b12 high",   {}),
        # Within a cycle: 1P keys by input index, then 2P.
        ("42-42", "b1 b7 b10",      "b2 b9",             {42: "+Z +V +Enter +H +Esc",
                                                          43: "-Z -V -Enter -H -Esc"}),
        # Each player's platter on its own: 2P two steps up (P), 1P two
        # steps down (Q); each let go in the 101st cycle after its motion.
        ("45-49", "",               "x33281",            {45: "+P"}),
        ("50-160", "x32253",        "x33281",            {50: "+Q", 146: "-P", 151: "-Q"}),
        # Held when the console key comes after cycle 165: 1P up (W), 2P
        # down (O), and a 2P key.
        ("161-165", "x32767",       "x32767 b4",         {161: "+W +O +J"}),
    ],
    end=165,
    # Turntables 1P then 2P, then the keys.
    at_end="-W -O -J",
    output=USAGE + "\n"
    "Turntable Delay = 0 ms\n"
    "Key Delay       = 0 ms\n"
    + SET_UP_1P + " OK!\n(debug)CntrID=1\n\n" + RELEASE_ALL
    + SET_UP_2P + " OK!\n(debug)CntrID=4\n\n" + RELEASE_ALL
    + STARTING,
)


ANALOG_TURNTABLE = Scenario(
    name="spintap-analog-turntable",
    program="spintap-analog",
    args=[],
    devs=16,
    present=[2],
    # 1P on id 2; a press on it again in the 2P stage leaves 2P out.
    assignment=[Press(2, "b1"), Release(), Press(2, "b1"), Release()],
    player1=2,
    player2=None,
    timeline=[
        # cycles    1P (id 2)  2P  events, by cycle
        # The first sample only places the platter; a tremble of one step
        # (257) either way sends nothing.
        ("1-10",    "x1028",   "", {}),
        ("11-11",   "x1285",   "", {}),
        ("12-12",   "x1028",   "", {}),
        ("13-13",   "x771",    "", {}),
        ("14-20",   "x1028",   "", {}),
        # A turn up: two steps press W. Then a slow turn, one step every 10
        # cycles, counts every second step (41, 61) and keeps W down.
        ("21-30",   "x1542",   "", {21: "+W"}),
        ("31-40",   "x1799",   "", {}),
        ("41-50",   "x2056",   "", {}),
        ("51-60",   "x2313",   "", {}),
        # It stops: W stays down 100 cycles after the last motion (61) and
        # goes up in the 101st.
        ("61-161",  "x2570",   "", {}),
        ("162-170", "x2570",   "", {162: "-W"}),
        # Up, then at once down and up again: the keys switch in the cycle.
        ("171-171", "x3084",   "", {171: "+W"}),
        ("172-180", "x2570",   "", {172: "-W +Q"}),
        ("181-185", "x3084",   "", {181: "-Q +W"}),
        # A failed sample lets go at once and forgets the platter: the next
        # good sample, far away, is no motion.
        ("186-186", "fail",    "", {186: "-W"}),
        ("187-190", "x65021",  "", {}),
        # Up across the top: 65021, 65278, 65535 (W), 0, 257, 514 (still
        # up, 515 units from 65535).
        ("191-191", "x65278",  "", {}),
        ("192-192", "x65535",  "", {192: "+W"}),
        ("193-193", "x0",      "", {}),
        ("194-194", "x257",    "", {}),
        ("195-195", "x514",    "", {}),
        # Down across it: 257, 0 (Q), 65535, 65278, 65021 (still down).
        ("196-196", "x257",    "", {}),
        ("197-197", "x0",      "", {197: "-W +Q"}),
        ("198-198", "x65535",  "", {}),
        ("199-199", "x65278",  "", {}),
        ("200-200", "x65021",  "", {}),
        # Up again to 0, where it rests: W for 101 cycles, and the X axis at
        # 0 presses no key (V is button 7 here).
        ("201-201", "x65278",  "", {}),
        ("202-310", "x0",      "", {202: "-Q +W", 303: "-W"}),
        # Held when the console key comes after cycle 315.
        ("311-315", "x65021",  "", {311: "+Q"}),
    ],
    end=315,
    at_end="-Q",
    errors={186: 2},
    output=USAGE + "\n"
    "Turntable Delay = 0 ms\n"
    "Key Delay       = 0 ms\n"
    + SET_UP_1P + " OK!\n(debug)CntrID=2\n\n" + RELEASE_ALL
    + SET_UP_2P + " OK!\n(debug)CntrID=-1\n\n" + RELEASE_ALL
    + STARTING + "Error\nError\n",
)


ANALOG_DELAYS = Scenario(
    name="spintap-analog-delays",
    program="spintap-analog",
    args=["3", "2"],
    devs=16,
    present=[0, 3],
    assignment=[Press(3, "b4"), Release(), Press(3, "b2"), Release()],
    player1=3,
    player2=None,
    timeline=[
        # cycles    1P (id 3)  2P  events, by cycle (turntable delay 3, key delay 2)
        ("1-5",     "b1",      "", {3: "+Z", 6: "-Z"}),
        # The turn is reported 3 cycles after the motion began; the hold
        # still ends in the 101st cycle after it.
        ("11-120",  "x33281",  "", {14: "+W", 112: "-W"}),
        # Up, then down: W up at once, Q down 3 cycles later.
        ("121-124", "x33795",  "", {124: "+W"}),
        ("125-130", "x33281",  "", {125: "-W", 128: "+Q"}),
    ],
    end=130,
    at_end="-Q",
    output="\n"
    "Turntable Delay = 3 ms\n"
    "Key Delay       = 2 ms\n"
    + SET_UP_1P + " OK!\n(debug)CntrID=3\n\n" + RELEASE_ALL
    + SET_UP_2P + " OK!\n(debug)CntrID=-1\n\n" + RELEASE_ALL
    + STARTING,
)

# Releases that may not have got through: refused by SendInput's result
# (cycles 4 and 5) and sent with no window in front (12 to 14, 20 and 21).
# They are owed, and sent again, each before the look of its cycle, in the
# cycle after one whose look found a window in front again; a cycle that owes
# them and sends nothing looks once all the same. No window is judged higher
# under Wine.
OWED_RELEASES = Scenario(
    name="spintap-owed-releases",
    program="spintap",
    args=["0", "0"],
    devs=16,
    present=[0],
    assignment=[Press(0, "b4"), Release(), Press(0, "b2"), Release()],
    player1=0,
    player2=None,
    timeline=[
        # cycles  1P (id 0)  2P  events, by cycle
        # Let go at 4, inserted at neither 4 nor 5: through at 6.
        ("1-3",   "b4",      "", {1: "+Z", 6: "-Z"}),
        # Let go at 12 with no window in front: sent again at 16; the
        # window is back at 15, where the press goes out before the look.
        ("10-11", "b4",      "", {10: "+Z", 12: "-Z", 16: "-Z"}),
        ("15-17", "b3",      "", {15: "+X", 18: "-X"}),
        # The same with nothing sent as the window comes back at 22.
        ("19-19", "b4",      "", {19: "+Z", 20: "-Z", 23: "-Z"}),
    ],
    refused=["4-5"],
    no_window=["12-14", "20-21"],
    idle_looks=[13, 14, 21, 22],
    end=25,
    at_end="",
    told={4: KEYS_REFUSED, 6: KEYS_ACCEPTED},
    output="\n"
    "Turntable Delay = 0 ms\n"
    "Key Delay       = 0 ms\n"
    + SET_UP_1P + " OK!\n(debug)CntrID=0\n\n" + RELEASE_ALL
    + SET_UP_2P + " OK!\n(debug)CntrID=-1\n\n" + RELEASE_ALL
    + STARTING + KEYS_REFUSED + KEYS_ACCEPTED,
)

SCENARIOS = [TWO_PLAYERS, COMBO_ONE_PLAYER, PAUSE_KEY_JAPANESE, ANALOG_TWO_PLAYERS,
             ANALOG_TURNTABLE, ANALOG_DELAYS, OWED_RELEASES]
