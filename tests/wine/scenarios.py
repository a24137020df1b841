"""What the real programs must do under Wine, as tables: what the scripted
controller shows in each polling cycle, and which key events must come out in
which cycle; with the console output (Shift-JIS, CRLF) and the exit status.

Notation:
  controller   "b4 b10" buttons held (button n is bit n-1 of dwButtons),
               "x0" the X axis at 0, "x514" at 514 (any value 0 to 65535:
               the platter's position for spintap-analog), and so "y", "z",
               "r", "u" and "v" for the other axes ("z0", "r65535", "u32896"),
               "low" / "high" the Y axis at 0 / 65535, "pov9000" the hat at
               9000 (hundredths of a degree; 65535 is centred), "fail" the
               sample fails; "" nothing pressed, every axis centred (32767)
               and the hat too, as in every cycle no row gives
  key events   "+Z" a press, "-Z" a release, in the order they must come;
               names from KEYS below
"""

import os
from dataclasses import dataclass, field, replace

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
class Learn:
    """A phase of spintap-any's layout learning, after the assignment: the 1P
    controller shows `shows` (as a timeline row writes it) for that many of
    its samples, and the program prints `says` in answer to them (after the
    last phase, the start messages follow). With `player` 2 the same for the
    2P controller, whose layout is learned; with "both", at the question
    whether 2P's is learned too, the two are sampled in turn, 1P first, 1P
    showing `shows` and 2P `shows2`, for that many samples of each."""
    shows: str
    samples: int = 1
    says: str = ""
    player: object = 1
    shows2: str = ""
    # The first phase of 2P's learning: the program raises the timer
    # resolution anew for it (as it does for 1P's learning, at the first
    # phase, and for the question, at its first "both" phase).
    opens: bool = False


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
    end: object                # "pause", the cycle after which a console key is typed,
                               # or ("learning", N): typed at the first sample of
                               # learning phase N (from 0)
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
    learning: list = field(default_factory=list)  # Learn phases (spintap-any)
    # Printed after the start pause where the run ends there (a key typed
    # while learning).
    after_pause: str = ""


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


def delay_lines(turntable, key):
    """The delays in effect, after a blank line: what follows the lines about
    the arguments."""
    return f"\nTurntable Delay = {turntable} ms\nKey Delay       = {key} ms\n"


def assignment_lines(player1, player2=-1):
    """The assignment of 1P to id player1 and of 2P to id player2 (-1: left
    out), each stage's prompts, its acknowledgement and the release prompt."""
    return (SET_UP_1P + f" OK!\n(debug)CntrID={player1}\n\n" + RELEASE_ALL
            + SET_UP_2P + f" OK!\n(debug)CntrID={player2}\n\n" + RELEASE_ALL)


# What joyGetNumDevs answers in most scenarios, as Windows normally does.
IDS = 16


def one_player(player1, press="b1", again=None, present=None):
    """The assignment of a scenario's start, as Scenario's fields: 16 ids,
    controllers answering at `present` (player1's alone unless given), 1P
    assigned to id player1 by a press of `press`, let go for a pass, then 2P
    left out by a press of `again` (press unless given) on the same
    controller, let go."""
    return dict(devs=IDS, present=present or [player1],
                assignment=[Press(player1, press), Release(), Press(player1, again or press),
                            Release()],
                player1=player1, player2=None)


def two_players(player1, player2, press="b1", press2=None, present=None):
    """The same with 2P assigned to id player2 by a press of `press2` (press
    unless given), the controllers answering at both ids unless given."""
    return dict(devs=IDS, present=present or [player1, player2],
                assignment=[Press(player1, press), Release(), Press(player2, press2 or press),
                            Release()],
                player1=player1, player2=player2)


TWO_PLAYERS = Scenario(
    name="spintap-two-players",
    program="spintap",
    args=[],
    devs=IDS,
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
    output=USAGE + delay_lines(0, 0) + assignment_lines(2, 5) + STARTING + "Error\nError\n",
)


COMBO_ONE_PLAYER = Scenario(
    name="spintap-combo-1p-only",
    program="spintap-combo",
    args=["3", "2"],
    # 1P on id 3; in the 2P stage a press on the 1P controller leaves 2P out.
    **one_player(3, "b4", "b2", present=[0, 3]),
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
    output=delay_lines(3, 2) + assignment_lines(3) + STARTING + "Error\nError\n",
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
    output="第1引数の値が不正です。ターンテーブルの遅延なしで実行します。\n" + delay_lines(0, 7)
    + SET_UP_1P + " OK!\n(debug)CntrID=0\n\n" + RELEASE_ALL + RELEASE_ALL + STARTING,
)

# spintap-analog. Its turntable is the platter's position on the X axis. A
# 256-step axis reports step s as s * 257, so its top step reads 65535 and
# the next one round 0: the platter's circle is one step longer than the
# axis's range, 65535 + 257 units, and the step from 65535 to 0 is 257 units
# like any other (the step is the smallest move seen between two successive
# samples, 257 until a smaller one is seen). A motion counts once the platter
# is 512 units or more, the shortest way round, from where the last counted
# motion left it (from the first good sample at the start and after a failed
# one); the key then stays down for 100 cycles without motion and goes up in
# the 101st. A cycle no row gives shows the X axis at its centre, 32767: a
# position like any other.

ANALOG_TWO_PLAYERS = Scenario(
    name="spintap-analog-two-players",
    program="spintap-analog",
    args=[],
    # Any button assigns, also those the conversion ignores (8, 12).
    **two_players(1, 4, "b8", "b12"),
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
    output=USAGE + delay_lines(0, 0) + assignment_lines(1, 4) + STARTING,
)


ANALOG_TURNTABLE = Scenario(
    name="spintap-analog-turntable",
    program="spintap-analog",
    args=[],
    # 1P on id 2; a press on it again in the 2P stage leaves 2P out.
    **one_player(2),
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
        # cycles, each step counting (31 to 61), keeps W down.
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
        # Up across the top: 65021, 65278, 65535 (W), 0, 257, 514, each step
        # the held way keeping W down (the step across the wrap is one like
        # any other).
        ("191-191", "x65278",  "", {}),
        ("192-192", "x65535",  "", {192: "+W"}),
        ("193-193", "x0",      "", {}),
        ("194-194", "x257",    "", {}),
        ("195-195", "x514",    "", {}),
        # Down across it: 257, 0 (Q: two steps down from 514, where the last
        # counted step left the platter), 65535, 65278, 65021 (still down).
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
    output=USAGE + delay_lines(0, 0) + assignment_lines(2) + STARTING + "Error\nError\n",
)


ANALOG_DELAYS = Scenario(
    name="spintap-analog-delays",
    program="spintap-analog",
    args=["3", "2"],
    **one_player(3, "b4", "b2", present=[0, 3]),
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
    output=delay_lines(3, 2) + assignment_lines(3) + STARTING,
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
    **one_player(0, "b4", "b2"),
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
    output=delay_lines(0, 0) + assignment_lines(0) + STARTING + KEYS_REFUSED + KEYS_ACCEPTED,
)


def slow_turn(first, step, way, every, steps):
    """A platter on a 256-step axis turned one step every `every` cycles from
    cycle `first` on, `way` +1 or -1, from step `step` (the X axis reads step
    n as n * 257, and 255 is next to 0): the X axis of each stretch."""
    positions = []
    for n in range(1, steps + 1):
        begin = first + (n - 1) * every
        positions.append((f"{begin}-{begin + every - 1}", f"x{(step + way * n) % 256 * 257}"))
    return positions


# A turn of one step every 45 cycles presses at its second step, and every
# step after it keeps the key down, across the wrap too. 1P turns up
# from step 252, across 255 to 0; 2P turns down from step 3, across 0 to 255.
SLOW_UP = slow_turn(11, 252, +1, 45, 6)
SLOW_DOWN = slow_turn(11, 3, -1, 45, 6)

ANALOG_SLOW_TURN = Scenario(
    name="spintap-analog-slow-turn-across-the-wrap",
    program="spintap-analog",
    args=[],
    **two_players(0, 1),
    timeline=[
        # cycles    1P (id 0)  2P (id 1)  events, by cycle
        ("1-10",    "x64764",  "x771",    {}),
    ] + [
        # 1P 65021, 65278 (W), 65535, 0 (still W), 257, 514 (still W); 2P
        # 514, 257 (O), 0, 65535 (still O), 65278, 65021 (still O).
        (cycles, up, down, {56: "+W +O"} if cycles.startswith("56-") else {})
        for (cycles, up), (_, down) in zip(SLOW_UP, SLOW_DOWN)
    ] + [
        # The last counted step was in cycle 236: up in the 101st after it.
        ("281-340", "x514",    "x65021",  {337: "-W -O"}),
    ],
    end=340,
    at_end="",
    output=USAGE + delay_lines(0, 0) + assignment_lines(0, 1) + STARTING,
)


# spintap-analog with a feel of the player's own, /steps:3 and /hold:150,
# for both players' platters. A press needs three steps (768 units) from
# where the platter last came to rest; it comes to rest, its place the next
# press's start, in the 150th cycle after a move of a step with none after
# it. So a nudge of one step and one of two press only when the second
# comes within 150 cycles of the first, and a key stays down for 150 cycles
# after the held way's last step and goes up in the 151st. With the default
# feel (two steps, 100 cycles) each two-step nudge would press on its own,
# and every key would go up 50 cycles sooner.
def feel_lines(steps, hold):
    """The lines of the platter's feel, right after the delay lines, where
    /steps or /hold was given."""
    return f"Turntable Steps = {steps}\nTurntable Hold  = {hold} ms\n"


def platter(step):
    """The X axis of a 256-step platter at that step (0 to 255)."""
    return f"x{step * 257}"


ANALOG_FEEL_OPTIONS = Scenario(
    name="spintap-analog-feel-options",
    program="spintap-analog",
    args=["0", "0", "/steps:3", "/hold:150"],
    **two_players(1, 3),
    timeline=[
        # cycles     1P (id 1)    2P (id 3)     events, by cycle
        ("1-10",      platter(40), platter(200), {}),
        # Ghost nudge pairs, three steps in all, the second nudge 151
        # cycles after the first: 1P one step up (11), at rest at step 41
        # from 161, two steps more (162); 2P two steps down (31), at rest at
        # 198 from 181, one step more (182). Nothing; at rest again from
        # 312 (1P, step 43) and 332 (2P, step 197).
        ("11-30",     platter(41), platter(200), {}),
        ("31-161",    platter(41), platter(198), {}),
        ("162-181",   platter(43), platter(198), {}),
        ("182-319",   platter(43), platter(197), {}),
        # The same nudges 150 cycles apart: 1P one step (320) and two (470),
        # 2P two (340) and one (490) press; each key goes up in the 151st
        # cycle after its press, where the platter comes to rest.
        ("320-339",   platter(44), platter(197), {}),
        ("340-469",   platter(44), platter(195), {}),
        ("470-489",   platter(46), platter(195), {470: "+W"}),
        ("490-639",   platter(46), platter(194), {490: "+O", 621: "-W"}),
        # Slow scratches, a step every 80 cycles, 1P down from 640 and 2P
        # up from 670: the third step presses (800, 830), and each one after
        # it keeps the key down (two steps take longer than the hold), until
        # the 151st cycle after the last (1120, 1070).
        ("640-669",   platter(45), platter(194), {641: "-O"}),
        ("670-719",   platter(45), platter(195), {}),
        ("720-749",   platter(44), platter(195), {}),
        ("750-799",   platter(44), platter(196), {}),
        ("800-829",   platter(43), platter(196), {800: "+Q"}),
        ("830-879",   platter(43), platter(197), {830: "+P"}),
        ("880-909",   platter(42), platter(197), {}),
        ("910-959",   platter(42), platter(198), {}),
        ("960-989",   platter(41), platter(198), {}),
        ("990-1039",  platter(41), platter(199), {}),
        ("1040-1069", platter(40), platter(199), {}),
        ("1070-1119", platter(40), platter(200), {}),
        ("1120-1280", platter(39), platter(200), {1221: "-P", 1271: "-Q"}),
    ],
    end=1280,
    at_end="",
    output=delay_lines(0, 0) + feel_lines(3, 150) + assignment_lines(1, 3) + STARTING,
)


# ---------------------------------------------------------------------------
# spintap-any: spintap with a layout read from a code on its command line or
# learned from the 1P controller after the assignment.

# The built-in layouts as codes.
SPINTAP_CODE = "4,7,3,8,2,5,x-,10,9,y"
ANALOG_CODE = "1,2,3,4,5,6,7,10,9,x~"


def as_spintap_any(scenario, code, at):
    """The scenario of spintap or spintap-analog run by spintap-any with the
    code of that program's layout put among its arguments at index `at`: the
    same console bytes, the same key events in the same cycles, the same
    joystick calls."""
    args = list(scenario.args)
    return replace(scenario, name="spintap-any-as-" + scenario.name, program="spintap-any",
                   args=args[:at] + [code] + args[at:])


# The programs' scenarios run again by spintap-any, the code first, between
# the arguments and last.
EQUIVALENTS = [
    as_spintap_any(TWO_PLAYERS, SPINTAP_CODE, 0),
    as_spintap_any(PAUSE_KEY_JAPANESE, SPINTAP_CODE, 1),
    as_spintap_any(ANALOG_TWO_PLAYERS, ANALOG_CODE, 0),
    as_spintap_any(ANALOG_TURNTABLE, ANALOG_CODE, 0),
    as_spintap_any(ANALOG_DELAYS, ANALOG_CODE, 2),
    as_spintap_any(ANALOG_SLOW_TURN, ANALOG_CODE, 0),
    # The code between the two options.
    as_spintap_any(ANALOG_FEEL_OPTIONS, ANALOG_CODE, 3),
    as_spintap_any(OWED_RELEASES, SPINTAP_CODE, 2),
]

CODE_INVALID = ("レイアウトコードが正しくありません。"
                "コントローラーからレイアウトを読み取ります。\n")


def learning_prompts():
    """spintap-any's prompts while it learns a layout, from
    tests/learning_prompts.txt (the copy the unit tests have built in): each
    line "NAME: TEXT", as {NAME: TEXT with its line end}."""
    prompts = {}
    path = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        "learning_prompts.txt")
    with open(path, encoding="utf-8") as text:
        for line in text.read().splitlines():
            name, colon, prompt = line.partition(": ")
            if line and not line.startswith("#") and colon:
                prompts[name] = prompt + "\n"
    return prompts


PROMPTS = learning_prompts()
LEARN_HEADER = PROMPTS["header"]
LEARN_INTRO = PROMPTS["intro"]
LEARN_PROMPTS = [PROMPTS[f"input {n}"] for n in range(1, 10)]
LEARN_TURNTABLE = PROMPTS["turntable"]
LEARN_OTHER_WAY = PROMPTS["other way"]
TURN_UNCLEAR = PROMPTS["unclear"]
# Good samples in a row a source reads released before its press counts as
# let go and the next prompt comes.
LET_GO = 10


# The names of the inputs in the line for a press of a source taken already.
INPUT_NAMES = [PROMPTS[f"name {n}"].rstrip("\n") for n in range(1, 10)]


def taken(field_text, name, prompt):
    """The line for a press of a source that another input has, then the
    prompt it answers, shown again."""
    return PROMPTS["taken"].replace("%s", field_text, 1).replace("%s", name, 1) + prompt


CODE_2P_INVALID = ("2Pのレイアウトコードが正しくありません。"
                   "2Pのコントローラーがあれば、そこからレイアウトを読み取ります。\n")
CHOOSE_2P = "\n" + PROMPTS["choose 2P learned"] + PROMPTS["choose 2P same"]
SAME_LAYOUT_2P = PROMPTS["same layout 2P"] + PROMPTS["learn 2P next time"]
# Good samples in a row a button reads pressed to answer the question.
ANSWER_PRESS = 5
KEY_TYPED_ENDS = "このウインドウ上でキーが入力されたため、キー変換を始めずに終了します。\n"
LEARN_HEADER_2P = PROMPTS["header 2P"]
LEARN_PROMPTS_2P = LEARN_PROMPTS[:7] + [PROMPTS["input 8 2P"], PROMPTS["input 9 2P"]]
LEARN_TURNTABLE_2P = PROMPTS["turntable 2P"]
LEARN_OTHER_WAY_2P = PROMPTS["other way 2P"]


def ok(field_text):
    """What the program prints once it has seen an input: the field, and for
    an input left out the words that say so."""
    if field_text == "0":
        field_text = PROMPTS["left out"].rstrip("\n")
    return f" OK! ({field_text})\n"


def learned(code, command_line):
    """The lines after the learning: the code, and how to start with it."""
    return f"Layout = {code}\n" + next_time(command_line, code)


def next_time(command_line, *codes):
    """How to start with the learned layouts next time, 1P's code first."""
    quoted = "".join(f" \"{code}\"" for code in codes)
    return f"{PROMPTS['next time']}.\\spintap-any.exe{command_line}{quoted}\n\n"


def learned_keys(presses, rest="", player=1):
    """The learning of the nine inputs: the controller at rest for its first
    sample, then for each input a press, (what the controller shows, the
    field the program must print), held for two samples and let go for
    LET_GO; the next prompt comes in answer to the let-go, the turntable's
    after the ninth. A Learn among the presses is a phase of its own that the
    program must pass over in silence. Player 2's controller with 2P's
    prompts."""
    prompts = LEARN_PROMPTS_2P if player == 2 else LEARN_PROMPTS
    turntable = LEARN_TURNTABLE_2P if player == 2 else LEARN_TURNTABLE
    phases = [Learn(rest, 1, prompts[0], player, opens=player == 2)]
    n = 0
    for press in presses:
        if isinstance(press, Learn):
            phases.append(press)
            continue
        shows, field_text = press
        n += 1
        then = prompts[n] if n < len(prompts) else turntable
        phases += [Learn(f"{shows} {rest}".strip(), 2, ok(field_text), player),
                   Learn(rest, LET_GO, then, player)]
    return phases


def answered(player, says, rest1="", rest2=""):
    """The answer to the question whether 2P's layout is learned too: both
    controllers at rest for a sample each, then button 1 pressed on the
    player's, which answers once it has read pressed in ANSWER_PRESS
    samples; held for one more of its samples and let go for LET_GO, after
    which the program prints `says`. Meanwhile 1P shows rest1 and 2P
    rest2."""
    rest = rest2 if player == 2 else rest1
    held = f"b1 {rest}".strip()
    pressed = (rest1, held) if player == 2 else (held, rest2)
    return [Learn(rest1, 1, player="both", shows2=rest2),
            Learn(pressed[0], ANSWER_PRESS, player="both", shows2=pressed[1]),
            Learn(held, 1, player=player),
            Learn(rest, LET_GO, says, player)]


def said(phases):
    return "".join(phase.says for phase in phases)


# A code among the delays: `5 CODE 3` is spintap 5 3. Key delay 3: a key
# counts in its 4th sample in a row; turntable delay 5: a turn in its 6th.
CODE_BETWEEN_DELAYS = Scenario(
    name="spintap-any-code-between-delays",
    program="spintap-any",
    args=["5", SPINTAP_CODE, "3"],
    **one_player(3, "b4", "b2", present=[0, 3]),
    timeline=[
        # cycles  1P (id 3)   2P  events, by cycle
        ("1-6",   "b4",       "", {4: "+Z", 7: "-Z"}),
        ("9-11",  "b4",       "", {}),
        ("13-20", "low",      "", {18: "+Q", 21: "-Q"}),
        ("22-27", "high",     "", {27: "+W", 28: "-W"}),
        ("30-34", "x0",       "", {33: "+V", 35: "-V"}),
        # No combination: Enter held with F sends both.
        ("37-41", "b10 b5",   "", {40: "+F +Enter", 42: "-F -Enter"}),
        ("43-50", "high b8",  "", {46: "+D", 48: "+W"}),
    ],
    end=50,
    at_end="-W -D",
    output=delay_lines(5, 3) + assignment_lines(3) + STARTING,
)

# The code first, in upper case with a leading zero: key 7 on the hat's
# left (22500 to 31500, ends included), the Y axis reversed; 2P's code, the
# same layout in lower case. Only the first two arguments with a comma are
# codes: "1,5" is read as the key delay, and is not a number. Turntable
# delay 2: a turn counts in its 3rd sample.
HAT_KEY_REVERSED = Scenario(
    name="spintap-any-hat-key-and-reversed-turntable",
    program="spintap-any",
    args=["04,7,3,8,2,5,HL,10,9,-Y", "2", "4,7,3,8,2,5,hl,10,9,-y", "1,5"],
    **two_players(1, 2, "b3"),
    timeline=[
        # cycles  1P (id 1)            2P (id 2)   events, by cycle
        ("1-3",   "low",               "",         {3: "+W", 4: "-W"}),
        ("6-8",   "high",              "",         {8: "+Q", 9: "-Q"}),
        ("11-13", "",                  "low",      {13: "+P", 14: "-P"}),
        ("16-18", "",                  "high",     {18: "+O", 19: "-O"}),
        ("21-21", "pov27000",          "",         {21: "+V", 22: "-V"}),
        ("23-23", "pov31500",          "",         {23: "+V", 24: "-V"}),
        ("25-25", "pov22500",          "",         {25: "+V", 26: "-V"}),
        # Down, right, up, and just past either end of the left: nothing.
        ("27-27", "pov18000",          "",         {}),
        ("28-28", "pov9000",           "",         {}),
        ("29-29", "pov0",              "",         {}),
        ("30-30", "pov31501",          "",         {}),
        ("31-31", "pov22499",          "",         {}),
        ("33-33", "",                  "pov27000", {33: "+Comma", 34: "-Comma"}),
        # The X axis at 0 is no key here; button 4 ("04") is key 1.
        ("36-36", "x0",                "",         {}),
        ("38-38", "b4",                "",         {38: "+Z", 39: "-Z"}),
        ("41-45", "pov27000 low b10",  "high",     {41: "+V +Enter", 43: "+W +O"}),
    ],
    end=45,
    at_end="-W -O -V -Enter",
    output="第2引数の値が不正です。鍵盤の遅延なしで実行します。\n"
    + delay_lines(2, 0) + assignment_lines(1, 2) + STARTING,
)

# Keys 6 and 7 on the Z axis at 65535 and the R axis at 0, no Backspace
# button, and a two-button turntable reversed: "-13/14" is button 14 low
# (Q) and button 13 high (W); both held or neither is idle.
ANY_INPUTS = [
    ("b1", "Z", "B"), ("b2", "S", "H"), ("b3", "X", "N"), ("b4", "D", "J"),
    ("b5", "C", "M"), ("z65535", "F", "K"), ("r0", "V", "Comma"), ("b10", "Enter", "Tab"),
]

TWO_BUTTON_TURNTABLE = Scenario(
    name="spintap-any-two-button-turntable",
    program="spintap-any",
    args=["1,2,3,4,5,z+,r-,10,0,-13/14"],
    **one_player(4),
    timeline=every_key_rows(1, 1, ANY_INPUTS) + [
        # cycles  1P (id 4)          2P  events, by cycle
        # Button 9, and the other ends of Z and R: nothing.
        ("18-18", "b9 z0 r65535",    "", {}),
        ("20-22", "b13",             "", {20: "+W", 23: "-W"}),
        ("24-25", "b14",             "", {24: "+Q", 26: "-Q"}),
        ("27-28", "b13 b14",         "", {}),
        ("30-31", "b13",             "", {30: "+W"}),
        ("32-33", "b13 b14",         "", {32: "-W"}),
        ("34-35", "b14",             "", {34: "+Q"}),
    ],
    end=35,
    at_end="-Q",
    output=USAGE + delay_lines(0, 0) + assignment_lines(4) + STARTING,
)

# Learning a hat D-pad adapter: the older layout with key 7 on the hat's
# left. The first two samples fail and are passed over; a press of key 2's
# button again at key 3's prompt is answered with a line that names key 2,
# and the prompt waits on; the turntable on the Y axis, turned to its end
# and back, is judged once the axis has been still for 100 samples after it
# came back. A press on 1P at the question gives 2P the same layout.
HAT_DPAD_CODE = "4,7,3,8,2,5,hl,10,9,y"
HAT_DPAD_LEARNING = [Learn("fail", 2)] + learned_keys([
    ("b4", "4"), ("b7", "7"),
    Learn("b7", 2, taken("7", INPUT_NAMES[1], LEARN_PROMPTS[2])), Learn("", 2),
    ("b3", "3"), ("b8", "8"), ("b2", "2"), ("b5", "5"), ("pov27000", "hl"),
    ("b10", "10"), ("b9", "9"),
]) + [
    Learn("high", 30),
    Learn("", 101, ok("y") + f"Layout = {HAT_DPAD_CODE}\n" + CHOOSE_2P),
] + answered(1, SAME_LAYOUT_2P + next_time("", HAT_DPAD_CODE))
HAT_DPAD_INPUTS = [(("pov27000" if source == "x0" else source), key1, key2)
                   for source, key1, key2 in INPUTS]

LEARNS_HAT_DPAD = Scenario(
    name="spintap-any-learns-a-hat-d-pad",
    program="spintap-any",
    args=[],
    **two_players(2, 3),
    learning=HAT_DPAD_LEARNING,
    timeline=every_key_rows(1, 1, HAT_DPAD_INPUTS) + every_key_rows(23, 2, HAT_DPAD_INPUTS) + [
        # cycles  1P (id 2)         2P (id 3)   events, by cycle
        ("45-45", "x0",             "x0",       {}),
        ("47-47", "pov31500",       "pov22500", {47: "+V +Comma", 48: "-V -Comma"}),
        ("50-50", "pov9000",        "pov18000", {}),
        ("52-55", "pov27000 high",  "",         {52: "+W +V"}),
    ],
    end=55,
    at_end="-W -V",
    output=USAGE + delay_lines(0, 0) + assignment_lines(2, 3)
    + LEARN_HEADER + LEARN_INTRO + said(HAT_DPAD_LEARNING) + STARTING,
)

# Learning a digital turntable: keys on buttons 1 to 7 and 10, no
# Backspace button (key 1's button pressed again leaves it out), the
# turntable on button 14 one way and 13 the other. Turntable delay 3, key
# delay 1, as the next start's command line gives them again.
DIGITAL_CODE = "1,2,3,4,5,6,7,10,0,13/14"
DIGITAL_LEARNING = learned_keys([
    ("b1", "1"), ("b2", "2"), ("b3", "3"), ("b4", "4"), ("b5", "5"), ("b6", "6"), ("b7", "7"),
    ("b10", "10"), ("b1", "0"),
]) + [
    Learn("b14", 2, ok("14")),
    Learn("", LET_GO, LEARN_OTHER_WAY),
    Learn("b13", 2, ok("13")),
    Learn("", LET_GO, learned(DIGITAL_CODE, " 3 1")),
]

LEARNS_DIGITAL_TURNTABLE = Scenario(
    name="spintap-any-learns-a-digital-turntable",
    program="spintap-any",
    args=["3", "1"],
    **one_player(0),
    learning=DIGITAL_LEARNING,
    timeline=[
        # cycles  1P (id 0)       2P  events, by cycle
        ("1-4",   "b1",           "", {2: "+Z", 5: "-Z"}),
        ("6-6",   "b1",           "", {}),
        ("8-12",  "b14",          "", {11: "+W", 13: "-W"}),
        ("14-18", "b13",          "", {17: "+Q", 19: "-Q"}),
        # Both turntable buttons: idle; button 9 sends nothing.
        ("20-24", "b13 b14 b9",   "", {}),
        ("26-30", "b14 b10",      "", {27: "+Enter", 29: "+W"}),
        ("31-35", "b13 b10",      "", {31: "-W", 34: "+Q"}),
    ],
    end=35,
    at_end="-Q -Enter",
    output=delay_lines(3, 1) + assignment_lines(0)
    + LEARN_HEADER + LEARN_INTRO + said(DIGITAL_LEARNING) + STARTING,
)

# An invalid code (nine fields) between the delays: its line first, then
# spintap's lines for 5 and 2, and the layout learned. The Z axis rests at
# step 128 (32896) and is a platter: brushed while key 1 is asked for, it
# passes through other values to 65535 and is no key; key 7 is the X axis
# jumping straight to 0. A first turn of two steps (one step is no motion)
# shows too few positions and is asked for again; the second goes down two
# steps at a time through seven more: Z as a platter turned the other way
# round.
PLATTER_CODE = "1,2,3,4,5,6,x-,10,9,-z~"
PLATTER_REST = "z32896"
PLATTER_LEARNING = learned_keys([
    Learn("z33153"), Learn("z33410"), Learn("z65535", 2), Learn(PLATTER_REST, 2),
    ("b1", "1"), ("b2", "2"), ("b3", "3"), ("b4", "4"), ("b5", "5"), ("b6", "6"), ("x0", "x-"),
    ("b10", "10"), ("b9", "9"),
], rest=PLATTER_REST) + [
    Learn("z33153", 3),
    Learn("z33410", 101, TURN_UNCLEAR),
] + [Learn(f"z{33410 - 514 * n}", 3) for n in range(1, 7)] + [
    Learn(f"z{33410 - 514 * 7}", 101, ok("-z~") + learned(PLATTER_CODE, " 5 2")),
]

INVALID_CODE_LEARNS_PLATTER = Scenario(
    name="spintap-any-invalid-code-learns-a-platter",
    program="spintap-any",
    args=["5", "4,7,3,8,2,5,x-,10,9", "2"],
    **one_player(1, "b2"),
    learning=PLATTER_LEARNING,
    timeline=[
        # cycles    1P (id 1)     2P  events, by cycle (turntable delay 5, key delay 2)
        ("1-5",     "z32896 x0",  "", {3: "+V", 6: "-V"}),
        # A step of 257 is no turn; two steps down are W (reversed), let go
        # in the 101st cycle after the motion; two up are Q; two down again:
        # Q up at once, W after the delay.
        ("6-10",    "z32896",     "", {}),
        ("11-20",   "z32639",     "", {}),
        ("21-130",  "z32382",     "", {26: "+W", 122: "-W"}),
        ("131-140", "z32896",     "", {136: "+Q"}),
        ("141-148", "z32382",     "", {141: "-Q", 146: "+W"}),
    ],
    end=148,
    at_end="-W",
    output=CODE_INVALID + delay_lines(5, 2) + assignment_lines(1)
    + LEARN_HEADER + LEARN_INTRO + said(PLATTER_LEARNING) + STARTING,
)

# A console key typed while learning (at key 4's prompt) waits: learning
# goes on to its end, and the run ends right after the start pause, with a
# line that says why after the start messages. Every
# input but key 1 left out, the turntable too. Three arguments are all
# ignored: the next start's command line has no delays.
LEFT_OUT_CODE = "2,0,0,0,0,0,0,0,0,0"
LEFT_OUT_LEARNING = learned_keys([("b2", "2")] + [("b2", "0")] * 8) + [
    Learn("b2", 2, ok("0")),
    Learn("", LET_GO, learned(LEFT_OUT_CODE, "")),
]

KEY_WHILE_LEARNING = Scenario(
    name="spintap-any-key-typed-while-learning",
    program="spintap-any",
    args=["4", "x", "y"],
    **one_player(0),
    learning=LEFT_OUT_LEARNING,
    timeline=[],
    end=("learning", 7),
    at_end="",
    output=delay_lines(0, 0) + assignment_lines(0)
    + LEARN_HEADER + LEARN_INTRO + said(LEFT_OUT_LEARNING) + STARTING + KEY_TYPED_ENDS,
    after_pause=KEY_TYPED_ENDS,
)

# Under code page 932 a full-width digit arrives as two bytes, 0x82 and
# another: a byte that is never part of a valid code, so the code is not
# read and the layout is learned; "２" alone is not a delay. The older
# layout, with its turntable on the hat: right one way, left the other.
HAT_TURNTABLE_CODE = "4,7,3,8,2,5,x-,10,9,hl/hr"
HAT_TURNTABLE_LEARNING = learned_keys([
    ("b4", "4"), ("b7", "7"), ("b3", "3"), ("b8", "8"), ("b2", "2"), ("b5", "5"), ("x0", "x-"),
    ("b10", "10"), ("b9", "9"),
]) + [
    Learn("pov9000", 2, ok("hr")),
    Learn("", LET_GO, LEARN_OTHER_WAY),
    Learn("pov27000", 2, ok("hl")),
    # The delay in effect, 0, given as the one argument it was.
    Learn("", LET_GO, learned(HAT_TURNTABLE_CODE, " 0")),
]

FULL_WIDTH_CODE = Scenario(
    name="spintap-any-full-width-digit-in-the-code",
    program="spintap-any",
    args=["２", "４,7,3,8,2,5,x-,10,9,y"],
    japanese=True,
    **one_player(0),
    learning=HAT_TURNTABLE_LEARNING,
    timeline=[
        # cycles  1P (id 0)        2P  events, by cycle
        ("1-2",   "pov9000",       "", {1: "+W", 3: "-W"}),
        ("4-5",   "pov27000",      "", {4: "+Q", 6: "-Q"}),
        # Up-right is right too; up and down are neither.
        ("7-7",   "pov4500",       "", {7: "+W", 8: "-W"}),
        ("9-9",   "pov0",          "", {}),
        ("10-10", "pov18000",      "", {}),
        ("12-13", "x0 b4",         "", {12: "+Z +V", 14: "-Z -V"}),
        ("15-17", "pov27000 b10",  "", {15: "+Q +Enter"}),
    ],
    end=17,
    at_end="-Q -Enter",
    output=CODE_INVALID + "引数の値が不正です。遅延なしで実行します。\n"
    + delay_lines(0, 0) + assignment_lines(0)
    + LEARN_HEADER + LEARN_INTRO + said(HAT_TURNTABLE_LEARNING) + STARTING,
)

# Codes typed with the input method on: full-width commas ("，" 0x81 0x43
# for 1P's, "、" 0x81 0x41 for 2P's under code page 932) make each a code,
# not valid, never a delay: both codes' lines, then the same run as above
# (2P has no controller, so its code is told and nothing more).
FULL_WIDTH_COMMAS = replace(
    FULL_WIDTH_CODE,
    name="spintap-any-full-width-commas-in-the-codes",
    args=["２", "4，7，3，8，2，5，x-，10，9，y", "4、7、3"],
    output=CODE_INVALID + CODE_2P_INVALID + "引数の値が不正です。遅延なしで実行します。\n"
    + delay_lines(0, 0) + assignment_lines(0)
    + LEARN_HEADER + LEARN_INTRO + said(HAT_TURNTABLE_LEARNING) + STARTING,
)


def learning_phases(samples):
    """Learn phases from the controller sample by sample, (what it shows,
    what the program prints in answer to that sample): a run of samples
    that show the same is one phase."""
    phases = []
    for shows, says in samples:
        if phases and phases[-1].shows == shows:
            phases[-1].samples += 1
            phases[-1].says += says
        else:
            phases.append(Learn(shows, 1, says))
    return phases


def trembling(samples, every, axis, at, off):
    """The samples with an axis that rests at `at` trembling to `off` in every
    other stretch of `every` samples: its token added where no sample gives
    the axis a value of its own."""
    shaken = []
    for n, (shows, says) in enumerate(samples):
        if not any(token.startswith(axis) for token in shows.split()):
            shows = f"{shows} {axis}{off if n // every % 2 else at}".strip()
        shaken.append((shows, says))
    return shaken


def press(shows, held, released, says):
    """A press held for `held` samples, then the controller at rest for
    `released`, the program printing `says` at the first sample held."""
    return [(shows, says)] + [(shows, "")] * (held - 1) + [("", "")] * released


def let_go(then, extra=0):
    """The let-go after a press: LET_GO samples at rest and `extra` more,
    the next prompt printed at the last of the LET_GO."""
    return [("", "")] * (LET_GO - 1) + [("", then)] + [("", "")] * extra


# Learning a controller of today's kind whose switches bounce and whose axes
# tremble, all at once. The Z axis, which nothing uses, trembles by one step
# every sample from the first to the last; the platter, on X, trembles by
# one step (down) where it rests, every third sample, before and after its
# turn. Key 1's button bounces as it is let go, key 3's as it is pressed,
# key 5's is let go for 9 samples and pressed again (still the same press);
# key 2's button pressed again at key 4's prompt is answered, and key 4's
# button pressed before it is let go is taken; key 6's button is held
# before key 5's is let go, and taken once its prompt comes; Backspace's
# press bounces on either side. No bounce is a second press, no tremble a
# key or a turn: the controller's code, learned on the first try.
BOUNCE_TREMBLE_CODE = "1,2,3,4,5,6,7,10,9,x~"
PLATTER_AT = 100 * 257
PLATTER_STOP = 164 * 257
BOUNCE_TREMBLE_KEYS = (
    [("", LEARN_PROMPTS[0])]
    # Key 1: held 3, released 1, held 1, then let go.
    + press("b1", 3, 1, ok("1")) + [("b1", "")] + let_go(LEARN_PROMPTS[1])
    + press("b2", 3, 0, ok("2")) + let_go(LEARN_PROMPTS[2])
    # Key 3: held 1, released 1, then held.
    + press("b3", 1, 1, ok("3")) + [("b3", "")] * 3 + let_go(LEARN_PROMPTS[3], 2)
    # Key 2's button again, then key 4's pressed while it is held.
    + press("b2", 3, 0, taken("2", INPUT_NAMES[1], LEARN_PROMPTS[3])) + [("b2 b4", ok("4"))]
    + [("b4", "")] * 3
    + let_go(LEARN_PROMPTS[4])
    # Key 5: let go for 9 samples, held 2 more; key 6's button pressed
    # before it is let go and held past key 6's prompt.
    + press("b5", 3, LET_GO - 1, ok("5")) + [("b5", "")] * 2 + [("b5 b6", "")] * 2
    + [("b6", "")] * (LET_GO - 1) + [("b6", LEARN_PROMPTS[5]), ("b6", ok("6")), ("b6", "")]
    + let_go(LEARN_PROMPTS[6])
    + press("b7", 3, 0, ok("7")) + let_go(LEARN_PROMPTS[7])
    + press("b10", 3, 0, ok("10")) + let_go(LEARN_PROMPTS[8])
    # Backspace: a bounce on either side of its press.
    + press("b9", 1, 2, ok("9")) + [("b9", "")] * 3 + [("", ""), ("b9", "")]
    + let_go(LEARN_TURNTABLE, 120))
# A quarter turn up, two steps every second sample; 100 samples after its
# last motion (the first at step 164), none since (the tremble is none), it
# is judged.
BOUNCE_TREMBLE_TURN = (
    [(f"x{PLATTER_AT + 514 * n}", "") for n in range(1, 33) for _ in range(2)]
    + [("", "")] * 98 + [("", ok("x~") + learned(BOUNCE_TREMBLE_CODE, ""))])
BOUNCE_TREMBLE_LEARNING = learning_phases(trembling(
    trembling(BOUNCE_TREMBLE_KEYS, 3, "x", PLATTER_AT, PLATTER_AT - 257)
    + trembling(BOUNCE_TREMBLE_TURN, 3, "x", PLATTER_STOP, PLATTER_STOP - 257),
    1, "z", 32767, 33024))

LEARNS_THROUGH_BOUNCE_AND_TREMBLE = Scenario(
    name="spintap-any-learns-through-bounce-and-tremble",
    program="spintap-any",
    args=[],
    **one_player(0),
    learning=BOUNCE_TREMBLE_LEARNING,
    timeline=every_key_rows(1, 1, ANALOG_INPUTS) + [
        # cycles   1P (id 0)  2P  events, by cycle
        # Two steps up: W, let go in the 101st cycle without motion.
        ("30-30",  "x33281",  "", {30: "+W"}),
        ("31-140", "x33281",  "", {131: "-W"}),
    ],
    end=140,
    at_end="",
    output=USAGE + delay_lines(0, 0) + assignment_lines(0)
    + LEARN_HEADER + LEARN_INTRO + said(BOUNCE_TREMBLE_LEARNING) + STARTING,
)

# The older controller through an adapter that reports its D-pad on the stick
# axes, learned by a quick hand: key 7 (the X axis at 0) pressed in the
# sample in which key 6's button is let go, or 5 samples (15 ms) after, and
# held past the end of that let-go, so that the rest is taken with X at 0.
# Key 7 is taken at its prompt all the same, as a button pressed early is,
# and every later input lands in its own place: the code of the first
# programs' layout, and its keys.
def quick_d_pad_learning(after):
    samples = [("", LEARN_PROMPTS[0])]
    for n, (shows, field_text) in enumerate([("b4", "4"), ("b7", "7"), ("b3", "3"), ("b8", "8"),
                                             ("b2", "2")]):
        samples += press(shows, 2, 0, ok(field_text)) + let_go(LEARN_PROMPTS[n + 1])
    samples += press("b5", 2, 0, ok("5"))
    held = 30
    key7 = [("", "")] * after + [("x0", "")] * held
    # Key 7's prompt at the last sample of key 6's let-go; X, held, is taken
    # in the next.
    key7[LET_GO - 1] = (key7[LET_GO - 1][0], LEARN_PROMPTS[6])
    key7[LET_GO] = (key7[LET_GO][0], ok("x-"))
    samples += key7 + let_go(LEARN_PROMPTS[7])
    samples += press("b10", 2, 0, ok("10")) + let_go(LEARN_PROMPTS[8])
    samples += press("b9", 2, 0, ok("9")) + let_go(LEARN_TURNTABLE)
    samples += [("high", "")] * 30 + [("", "")] * 100
    samples += [("", ok("y") + learned(SPINTAP_CODE, ""))]
    return learning_phases(samples)


def quick_d_pad(name, after):
    learning = quick_d_pad_learning(after)
    return Scenario(
        name=name,
        program="spintap-any",
        args=[],
        **one_player(0),
        learning=learning,
        timeline=every_key_rows(1, 1),
        end=23,
        at_end="",
        output=USAGE + delay_lines(0, 0) + assignment_lines(0)
        + LEARN_HEADER + LEARN_INTRO + said(learning) + STARTING,
    )


QUICK_D_PAD_ON_AXES = quick_d_pad("spintap-any-learns-d-pad-on-axes-quickly", 0)
QUICK_D_PAD_ON_AXES_15_MS = quick_d_pad("spintap-any-learns-d-pad-on-axes-15-ms-after", 5)

# Two controllers of two kinds, each learned, then played together: 1P one
# of today's, its platter on the X axis (at rest at the centre, turned up
# three steps of 257 a sample); 2P the older controller through the hat
# D-pad adapter, learned once a press on 2P answers the question. The
# next-time line gives both codes, 1P's first.
TODAY_PLATTER_CODE = "1,2,3,4,5,6,7,10,9,x~"
TURNED_TO = 32767 + 771 * 8
TODAY_PLATTER_PRESSES = [
    ("b1", "1"), ("b2", "2"), ("b3", "3"), ("b4", "4"), ("b5", "5"), ("b6", "6"), ("b7", "7"),
    ("b10", "10"), ("b9", "9"),
]
HAT_DPAD_PRESSES = [
    ("b4", "4"), ("b7", "7"), ("b3", "3"), ("b8", "8"), ("b2", "2"), ("b5", "5"),
    ("pov27000", "hl"), ("b10", "10"), ("b9", "9"),
]
TWO_KINDS_LEARNING = learned_keys(TODAY_PLATTER_PRESSES) + [
    Learn(f"x{32767 + 771 * n}", 2) for n in range(1, 8)] + [
    Learn(f"x{TURNED_TO}", 101, ok("x~") + f"Layout = {TODAY_PLATTER_CODE}\n" + CHOOSE_2P),
] + answered(2, LEARN_HEADER_2P + LEARN_INTRO, rest1=f"x{TURNED_TO}") + learned_keys(
    HAT_DPAD_PRESSES, player=2) + [
    Learn("high", 30, player=2),
    Learn("", 101, ok("y") + f"Layout 2P = {HAT_DPAD_CODE}\n"
          + next_time("", TODAY_PLATTER_CODE, HAT_DPAD_CODE), 2),
]

TWO_KINDS_TIMELINE = [
    # cycles   1P (id 1)    2P (id 2)          events, by cycle
    ("1-2",    "b1",        "b4",              {1: "+Z +B", 3: "-Z -B"}),
    # Each controller's buttons are its own layout's: 1P's button 4 is key
    # 4, 2P's button 1 no key at all.
    ("4-5",    "b4",        "b1",              {4: "+D", 6: "-D"}),
    ("7-8",    "b10",       "b10",             {7: "+Enter +Tab", 9: "-Enter -Tab"}),
    # Both at once: 1P's key 7 and its platter turned up three steps (W,
    # held until the end), 2P's key 7 on the hat and its Y axis at 65535 (P).
    ("10-12",  "b7 x33538", "pov27000 high",   {10: "+W +V +P +Comma", 13: "-V -P -Comma"}),
    ("13-20",  "x33538",    "",                {}),
]

TWO_KINDS_LEARNED = Scenario(
    name="spintap-any-learns-two-kinds-of-controller",
    program="spintap-any",
    args=[],
    **two_players(1, 2),
    learning=TWO_KINDS_LEARNING,
    timeline=TWO_KINDS_TIMELINE,
    end=20,
    at_end="-W",
    output=USAGE + delay_lines(0, 0) + assignment_lines(1, 2)
    + LEARN_HEADER + LEARN_INTRO + said(TWO_KINDS_LEARNING) + STARTING,
)

# Started again with the two codes the next-time line printed: nothing
# learned, the same keys from the same inputs.
TWO_KINDS_BY_CODE = replace(
    TWO_KINDS_LEARNED,
    name="spintap-any-two-codes-printed-started-again",
    args=[TODAY_PLATTER_CODE, HAT_DPAD_CODE],
    learning=[],
    output=USAGE + delay_lines(0, 0) + assignment_lines(1, 2) + STARTING,
)

# The same two controllers with /learn:2p: 2P's layout learned on its own
# controller right after 1P's, with no question (nothing samples both
# controllers); the next-time line gives both codes and not the option.
LEARN_2P_OPTION_LEARNING = learned_keys(TODAY_PLATTER_PRESSES) + [
    Learn(f"x{32767 + 771 * n}", 2) for n in range(1, 8)] + [
    Learn(f"x{TURNED_TO}", 101, ok("x~") + f"Layout = {TODAY_PLATTER_CODE}\n"
          + LEARN_HEADER_2P + LEARN_INTRO),
] + learned_keys(HAT_DPAD_PRESSES, player=2) + [
    Learn("high", 30, player=2),
    Learn("", 101, ok("y") + f"Layout 2P = {HAT_DPAD_CODE}\n"
          + next_time("", TODAY_PLATTER_CODE, HAT_DPAD_CODE), 2),
]

LEARNS_2P_BY_OPTION = replace(
    TWO_KINDS_LEARNED,
    name="spintap-any-learns-2p-by-option",
    args=["/learn:2p"],
    learning=LEARN_2P_OPTION_LEARNING,
    output=USAGE + delay_lines(0, 0) + assignment_lines(1, 2)
    + LEARN_HEADER + LEARN_INTRO + said(LEARN_2P_OPTION_LEARNING) + STARTING,
)

SCENARIOS = [TWO_PLAYERS, COMBO_ONE_PLAYER, PAUSE_KEY_JAPANESE, ANALOG_TWO_PLAYERS,
             ANALOG_TURNTABLE, ANALOG_DELAYS, ANALOG_SLOW_TURN, ANALOG_FEEL_OPTIONS,
             OWED_RELEASES] + EQUIVALENTS + [
    CODE_BETWEEN_DELAYS, HAT_KEY_REVERSED, TWO_BUTTON_TURNTABLE, LEARNS_HAT_DPAD,
    LEARNS_DIGITAL_TURNTABLE, INVALID_CODE_LEARNS_PLATTER, FULL_WIDTH_CODE, FULL_WIDTH_COMMAS,
    KEY_WHILE_LEARNING, LEARNS_THROUGH_BOUNCE_AND_TREMBLE, QUICK_D_PAD_ON_AXES,
    QUICK_D_PAD_ON_AXES_15_MS, TWO_KINDS_LEARNED, TWO_KINDS_BY_CODE, LEARNS_2P_BY_OPTION]
