// The converter's console texts as a user reads them, in UTF-8. The program
// prints them in code page 932; tests convert these copies with ShiftJis()
// and compare bytes, so a text or an encoding that went wrong shows.
#pragma once

#include "learning_prompts.h"

#include <string>

namespace support {

// No arguments: the four usage lines.
constexpr const char* kNoArgumentsText = "引数がありませんでした。遅延なしで実行します。\n";
constexpr const char* kHowToDelayText =
    "遅延を有効にするには一つないし二つの正の整数を引数として実行してください。\n";
constexpr const char* kUsageTurntableText = "「SPINTAP ターンテーブルの遅延」\n";
constexpr const char* kUsageBothText = "「SPINTAP ターンテーブルの遅延 鍵盤の遅延」\n";

// Invalid delay arguments.
constexpr const char* kInvalidOnlyText = "引数の値が不正です。遅延なしで実行します。\n";
constexpr const char* kInvalidFirstText =
    "第1引数の値が不正です。ターンテーブルの遅延なしで実行します。\n";
constexpr const char* kInvalidSecondText = "第2引数の値が不正です。鍵盤の遅延なしで実行します。\n";

// Controller assignment.
constexpr const char* kSetUp1PText = "1Pの設定を行います。\n";
constexpr const char* kPress1PText = "1Pのキーをどれか押してください...\n";
constexpr const char* kSetUp2PText = "2Pの設定を行います。\n";
constexpr const char* kPress2PText = "2Pのキーをどれか押してください...\n";
constexpr const char* kSkip2PText =
    "2Pが接続されていない場合、省略する場合は1Pのキーをどれか押してください。...\n";
constexpr const char* kReleaseAllText = "キーをすべて放してください\n\n";

// Start of the conversion.
constexpr const char* kStartsInThreeSecondsText = "3秒後にキー変換を開始します。\n";
constexpr const char* kTypeToEndText =
    "このウインドウ上で何か入力をするとプログラムが終了します。\n";

// Key events that Windows refuses: the first line names the program of the
// window in front between the brackets, where it can be read.
constexpr const char* kKeysRefusedOpenText = "キー入力が手前のウインドウ（";
constexpr const char* kKeysRefusedCloseText = "）に届いていません。\n";
constexpr const char* kKeysRefusedText = "キー入力が手前のウインドウに届いていません。\n";
constexpr const char* kRefusedAdviceText =
    "そのウインドウのプログラムが管理者として実行されているときは、"
    "このプログラムも管理者として実行するか、そのウインドウから切り替えてください。\n";
constexpr const char* kKeysAcceptedAgainText = "キー入力が再び届くようになりました。\n";

// spintap-any: a layout code that is not valid, and the learning of a
// layout: its first line (1P's), the intro, a prompt per input index, what
// each press was taken as (the field as the code writes it), the line for a
// press of a source another input has, the turntable's prompts and the
// layout learned with the command line that starts with it next time. The
// lines a player reads while learning come from tests/learning_prompts.txt,
// which the Wine scenarios read too.
constexpr const char* kLayoutCodeInvalidText =
    "レイアウトコードが正しくありません。コントローラーからレイアウトを読み取ります。\n";
inline const std::string kLearnHeaderText = LearningPrompt("header");
inline const std::string kLearnLayoutText = LearningPrompt("intro");
inline const std::string kLearnInputText[9] = {
    LearningPrompt("input 1"), LearningPrompt("input 2"), LearningPrompt("input 3"),
    LearningPrompt("input 4"), LearningPrompt("input 5"), LearningPrompt("input 6"),
    LearningPrompt("input 7"), LearningPrompt("input 8"), LearningPrompt("input 9"),
};
// A learning text without its line end.
inline std::string Unended(const std::string& line) {
    return line.substr(0, line.size() - 1);
}
// Each input's name in the line for a source taken already, then the
// pair's first source's.
inline const std::string kInputNameText[10] = {
    Unended(LearningPrompt("name 1")), Unended(LearningPrompt("name 2")),
    Unended(LearningPrompt("name 3")), Unended(LearningPrompt("name 4")),
    Unended(LearningPrompt("name 5")), Unended(LearningPrompt("name 6")),
    Unended(LearningPrompt("name 7")), Unended(LearningPrompt("name 8")),
    Unended(LearningPrompt("name 9")), Unended(LearningPrompt("name pair")),
};
// The line for a source taken already, "taken" cut at its two %s: the
// field goes between the first two parts, the input's name between the
// last two. The prompt follows it again.
inline std::string TakenPart(int part) {
    const std::string line = LearningPrompt("taken");
    const std::size_t field = line.find("%s");
    const std::size_t name = line.find("%s", field + 2);
    return part == 0   ? line.substr(0, field)
           : part == 1 ? line.substr(field + 2, name - field - 2)
                       : line.substr(name + 2);
}
inline const std::string kSourceTakenText[3] = {TakenPart(0), TakenPart(1), TakenPart(2)};
// What " OK! (...)" holds for an input that key 1 left out.
inline const std::string kLeftOutText = Unended(LearningPrompt("left out"));
inline const std::string kLearnTurntableText = LearningPrompt("turntable");
inline const std::string kLearnTurntableOtherWayText = LearningPrompt("other way");
inline const std::string kTurntableUnclearText = LearningPrompt("unclear");
// 2P's learning where its texts differ from 1P's: the first line, the
// extra buttons' prompts, the turntable's prompts and the names of the
// extra buttons and of the pair's first source.
inline const std::string kLearnHeader2PText = LearningPrompt("header 2P");
inline const std::string kLearnExtraButtons2PText[2] = {LearningPrompt("input 8 2P"),
                                                        LearningPrompt("input 9 2P")};
inline const std::string kLearnTurntable2PText = LearningPrompt("turntable 2P");
inline const std::string kLearnTurntableOtherWay2PText = LearningPrompt("other way 2P");
inline const std::string kInputName2PText[3] = {Unended(LearningPrompt("name 8 2P")),
                                                Unended(LearningPrompt("name 9 2P")),
                                                Unended(LearningPrompt("name pair 2P"))};
// The next-time line up to the delays, which follow as " 5 3", then the
// code in double quotes and an empty line.
inline const std::string kStartNextTimeOpenText =
    LearningPrompt("next time") + ".\\spintap-any.exe";

// spintap-any with a layout per player: 2P's code not valid, the question
// whether 2P's layout is learned too (an empty line, then a line per
// answer), and its answer where 2P takes 1P's, with the line after it. (The
// next-time line with both codes opens as kStartNextTimeOpenText.)
constexpr const char* kLayoutCode2InvalidText =
    "2Pのレイアウトコードが正しくありません。"
    "2Pのコントローラーがあれば、そこからレイアウトを読み取ります。\n";
inline const std::string kChoosePlayer2LayoutText =
    "\n" + LearningPrompt("choose 2P learned") + LearningPrompt("choose 2P same");
inline const std::string kPlayer2SameLayoutText = LearningPrompt("same layout 2P");
inline const std::string kLearnPlayer2NextTimeText = LearningPrompt("learn 2P next time");

// spintap-any after a learning: a key typed in the console ended the run at
// the start pause.
constexpr const char* kKeyTypedEndsText =
    "このウインドウ上でキーが入力されたため、キー変換を始めずに終了します。\n";

} // namespace support
