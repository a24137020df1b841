// Written here in UTF-8; compiled with -fexec-charset=CP932.
#include "messages.h"

namespace spintap {

const char kNoArguments[] = "引数がありませんでした。遅延なしで実行します。\n";
const char kHowToDelay[] =
    "遅延を有効にするには一つないし二つの正の整数を引数として実行してください。\n";
const char kUsageTurntable[] = "「SPINTAP ターンテーブルの遅延」\n";
const char kUsageBoth[] = "「SPINTAP ターンテーブルの遅延 鍵盤の遅延」\n";

const char kInvalidOnlyArgument[] = "引数の値が不正です。遅延なしで実行します。\n";
const char kInvalidFirstArgument[] =
    "第1引数の値が不正です。ターンテーブルの遅延なしで実行します。\n";
const char kInvalidSecondArgument[] = "第2引数の値が不正です。鍵盤の遅延なしで実行します。\n";

const char kSetUpPlayer1[] = "1Pの設定を行います。\n";
const char kPressPlayer1[] = "1Pのキーをどれか押してください...\n";
const char kSetUpPlayer2[] = "2Pの設定を行います。\n";
const char kPressPlayer2[] = "2Pのキーをどれか押してください...\n";
const char kSkipPlayer2[] =
    "2Pが接続されていない場合、省略する場合は1Pのキーをどれか押してください。...\n";
const char kReleaseAllKeys[] = "キーをすべて放してください\n\n";

const char kStartsInThreeSeconds[] = "3秒後にキー変換を開始します。\n";
const char kTypeToEnd[] = "このウインドウ上で何か入力をするとプログラムが終了します。\n";

const char kKeysRefusedBy[] = "キー入力が手前のウインドウ（%s）に届いていません。\n";
const char kKeysRefused[] = "キー入力が手前のウインドウに届いていません。\n";
const char kRefusedAdvice[] =
    "そのウインドウのプログラムが管理者として実行されているときは、"
    "このプログラムも管理者として実行するか、そのウインドウから切り替えてください。\n";
const char kKeysAcceptedAgain[] = "キー入力が再び届くようになりました。\n";

const char kLayoutCodeInvalid[] =
    "レイアウトコードが正しくありません。コントローラーからレイアウトを読み取ります。\n";
const char kLearnLayout[] = "表示される入力を1つずつ押して放してください。"
                            "コントローラーにない入力は、鍵盤1を押すと省略できます。\n";
const char kLearnedSource[] = " OK! (%s)\n";
const char kSourceTaken[] = "この入力（%s）は、すでに%sに使われています。\n";
const char kTurntableUnclear[] =
    "ターンテーブルの動きがわかりませんでした。もう一度回して止めてください...\n";
const char kLearnedLayout[] = "Layout = %s\n";
const char kStartNextTime[] = "次回からは次のように起動すれば、この読み取りを省けます：\n"
                              ".\\spintap-any.exe%s \"%s\"\n\n";

const LearningTexts kLearningTexts[kPlayerCount] = {
    {
        "1Pのコントローラーのレイアウトを読み取ります。\n",
        {
            "鍵盤1（いちばん左の鍵盤）を押してください...\n",
            "鍵盤2を押してください...\n",
            "鍵盤3を押してください...\n",
            "鍵盤4を押してください...\n",
            "鍵盤5を押してください...\n",
            "鍵盤6を押してください...\n",
            "鍵盤7（いちばん右の鍵盤）を押してください...\n",
            "Enter を送るボタンを押してください...\n",
            "Backspace を送るボタンを押してください...\n",
        },
        {"鍵盤1", "鍵盤2", "鍵盤3", "鍵盤4", "鍵盤5", "鍵盤6", "鍵盤7", "Enter のボタン",
         "Backspace のボタン"},
        "W を送りたい向きに、ターンテーブルを4分の1回転ほど回して止めてください...\n",
        "今度は反対の向き（Q を送る向き）に回して止めてください...\n",
        "ターンテーブルの W の向き",
    },
    {
        "2Pのコントローラーのレイアウトを読み取ります。\n",
        {
            "鍵盤1（いちばん左の鍵盤）を押してください...\n",
            "鍵盤2を押してください...\n",
            "鍵盤3を押してください...\n",
            "鍵盤4を押してください...\n",
            "鍵盤5を押してください...\n",
            "鍵盤6を押してください...\n",
            "鍵盤7（いちばん右の鍵盤）を押してください...\n",
            "Tab を送るボタンを押してください...\n",
            "Esc を送るボタンを押してください...\n",
        },
        {"鍵盤1", "鍵盤2", "鍵盤3", "鍵盤4", "鍵盤5", "鍵盤6", "鍵盤7", "Tab のボタン",
         "Esc のボタン"},
        "P を送りたい向きに、ターンテーブルを4分の1回転ほど回して止めてください...\n",
        "今度は反対の向き（O を送る向き）に回して止めてください...\n",
        "ターンテーブルの P の向き",
    },
};

} // namespace spintap
