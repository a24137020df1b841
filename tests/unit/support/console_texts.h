// The converter's console texts as a user reads them, in UTF-8. The program
// prints them in code page 932; tests convert these copies with ShiftJis()
// and compare bytes, so a text or an encoding that went wrong shows.
#pragma once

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
// layout learned with the command line that starts with it next time.
constexpr const char* kLayoutCodeInvalidText =
    "レイアウトコードが正しくありません。コントローラーからレイアウトを読み取ります。\n";
constexpr const char* kLearnHeaderText = "1Pのコントローラーのレイアウトを読み取ります。\n";
constexpr const char* kLearnLayoutText =
    "表示される入力を1つずつ押して放してください。"
    "コントローラーにない入力は、鍵盤1を押すと省略できます。\n";
constexpr const char* kLearnInputText[9] = {
    "鍵盤1（いちばん左の鍵盤）を押してください...\n",
    "鍵盤2を押してください...\n",
    "鍵盤3を押してください...\n",
    "鍵盤4を押してください...\n",
    "鍵盤5を押してください...\n",
    "鍵盤6を押してください...\n",
    "鍵盤7（いちばん右の鍵盤）を押してください...\n",
    "Enter を送るボタンを押してください...\n",
    "Backspace を送るボタンを押してください...\n",
};
// Each input's name in the line for a source taken already, then the
// pair's first source's.
constexpr const char* kInputNameText[10] = {
    "鍵盤1",
    "鍵盤2",
    "鍵盤3",
    "鍵盤4",
    "鍵盤5",
    "鍵盤6",
    "鍵盤7",
    "Enter のボタン",
    "Backspace のボタン",
    "ターンテーブルの W の向き",
};
// The line for a source taken already: the field goes between the first
// two parts, the input's name between the last two.
constexpr const char* kSourceTakenText[3] = {"この入力（", "）は、すでに", "に使われています。\n"};
constexpr const char* kLearnTurntableText =
    "W を送りたい向きに、ターンテーブルを4分の1回転ほど回して止めてください...\n";
constexpr const char* kLearnTurntableOtherWayText =
    "今度は反対の向き（Q を送る向き）に回して止めてください...\n";
constexpr const char* kTurntableUnclearText =
    "ターンテーブルの動きがわかりませんでした。もう一度回して止めてください...\n";
// 2P's learning where its texts differ from 1P's: the first line, the
// extra buttons' prompts, the turntable's prompts and the names of the
// extra buttons and of the pair's first source.
constexpr const char* kLearnHeader2PText = "2Pのコントローラーのレイアウトを読み取ります。\n";
constexpr const char* kLearnExtraButtons2PText[2] = {"Tab を送るボタンを押してください...\n",
                                                     "Esc を送るボタンを押してください...\n"};
constexpr const char* kLearnTurntable2PText =
    "P を送りたい向きに、ターンテーブルを4分の1回転ほど回して止めてください...\n";
constexpr const char* kLearnTurntableOtherWay2PText =
    "今度は反対の向き（O を送る向き）に回して止めてください...\n";
constexpr const char* kInputName2PText[3] = {"Tab のボタン", "Esc のボタン",
                                             "ターンテーブルの P の向き"};
// The next-time line up to the delays, which follow as " 5 3", then the
// code in double quotes and an empty line.
constexpr const char* kStartNextTimeOpenText =
    "次回からは次のように起動すれば、この読み取りを省けます：\n.\\spintap-any.exe";

// spintap-any with a layout per player: 2P's code not valid, the question
// whether 2P's layout is learned too, and its answer where 2P takes 1P's.
// (The next-time line with both codes opens as kStartNextTimeOpenText.)
constexpr const char* kLayoutCode2InvalidText =
    "2Pのレイアウトコードが正しくありません。"
    "2Pのコントローラーがあれば、そこからレイアウトを読み取ります。\n";
constexpr const char* kChoosePlayer2LayoutText =
    "2Pのコントローラーのレイアウトも読み取るときは、"
    "2Pのコントローラーのボタンをどれか押してください。"
    "2Pも1Pと同じレイアウトでよいときは、1Pのコントローラーのボタンをどれか押してください...\n";
constexpr const char* kPlayer2SameLayoutText = "2Pは1Pと同じレイアウトを使います。\n";

} // namespace support
